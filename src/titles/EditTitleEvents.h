#pragma once

#include "timecode/TimeCode.h"

#include <QString>

#include <optional>

// What the title-list editor raises to its window, and the menu items it
// enables. A window that does not handle an event leaves the default, the
// empty answer of its type.
class EditTitleEvents {
public:
    virtual ~EditTitleEvents() = default;

    // A key reached the editor; true consumes it.
    virtual bool Keydown(const QString &key) { Q_UNUSED(key); return false; }
    // The movie is asked to go to the timecode (always when force is set,
    // else only while the editor has the keyboard focus).
    virtual void CurrentTC(const TimeCode &timecode, bool force) { Q_UNUSED(timecode); Q_UNUSED(force); }
    virtual void LostFocus() {}
    virtual void GotFocus() {}
    // The frame-to-title map was rebuilt, or a title's reading speed changed.
    virtual void BuildTitleMapEvent() {}
    // The text changed (after the editor processed it).
    virtual void TextChangeEvent() {}
    // An undo or a redo put back a text and its caret, however it was asked for.
    virtual void UndoRedoEvent() {}
    // The movie position plus the movie offset; nothing without a movie side.
    virtual std::optional<TimeCode> GetCurrentTC() { return std::nullopt; }
    // Whether a click in the editor follows the movie.
    virtual bool SyncEnabled() { return false; }

    // Enables the menu bar's item of that name ("EditUndo", "EditRedo",
    // "EditSelectAll", "EditSelectTitle").
    virtual void EnableMenuItem(const QString &name) { Q_UNUSED(name); }
};

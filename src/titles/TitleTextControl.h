#pragma once

#include "platform/Text.h"
#include "titles/ChangedSpan.h"

#include <QString>

// The multi-line text control that holds a title list, as the editor's
// logic sees it. Text uses the title-list line end (CR); positions and
// lengths count characters. Setting the text or the selection from code
// raises the control's text-change and selection-change events at once,
// the text change first.
class TitleTextControl {
public:
    virtual ~TitleTextControl() = default;

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    // The text's length in characters.
    virtual int length() const { return Text::length(text()); }

    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    // Selects from start (kept within the text) for length characters.
    virtual void setSelection(int start, int length) = 0;
    // Replaces the selection by text, leaving the caret after it.
    virtual void replaceSelection(const QString &text) = 0;
    // Replaces `removed` UTF-16 units of text() at the unit index `position`
    // by text; the selection stays where the edit leaves it. An edit of a
    // long text costs what it changes, not the text.
    virtual void replaceRange(qsizetype position, qsizetype removed, const QString &text) = 0;
    // The character position of a UTF-16 unit index of text().
    virtual int characterPosition(qsizetype unit) const { return Text::charPosition(text(), int(unit)); }

    // Line number (from 0) of the line that holds a character position.
    virtual int lineAt(int position) const = 0;
    // Character position under a point of the control.
    virtual int positionAt(int x, int y) const = 0;
    // The first visible line (from 0) and the control's height in pixels.
    virtual int topLine() const = 0;
    virtual void setTopLine(int line) = 0;
    virtual int heightPixels() const = 0;
    // Height of one line of the control's font; 0 when it cannot be measured.
    virtual int lineHeight() const = 0;

    virtual void takeFocus() = 0;

    // Whether an input method is composing: what it shows is not yet in the
    // text, though the selection it replaces may be gone from it already.
    virtual bool composing() const { return false; }

    // Where the text may have changed since the last call (everywhere, for a
    // control that does not follow its edits); the next call starts afresh.
    virtual ChangedSpan takeChanged() { return ChangedSpan::everywhere(); }
};

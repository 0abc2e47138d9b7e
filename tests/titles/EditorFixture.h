#pragma once

#include "platform/Text.h"
#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/EditTitleEvents.h"
#include "titles/OneTitle.h"
#include "titles/StringTitleControl.h"
#include "titles/TitleListEditor.h"
#include "titles/TitlePreviewCanvas.h"
#include "titles/TitlePreviewLabel.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

// The headless title list, with what the tests need of a widget: a point
// that lies at a chosen position, a record of the focus, and the user's typing.
class FakeTextControl : public StringTitleControl {
public:
    int pointPosition = 0;
    bool focused = false;
    int textsSet = 0; // whole texts set, as a load does

    void setText(const QString &text) override
    {
        ++textsSet;
        StringTitleControl::setText(text);
    }

    int positionAt(int, int) const override { return pointPosition; }
    void takeFocus() override { focused = true; }

    // What the user does.
    void type(const QString &text) { replaceSelection(text); }
    void moveCaret(int position) { setSelection(position, 0); }
    // The Delete key: the character after the caret goes, the caret stays.
    void deleteForward()
    {
        const int from = Text::utf16Index(text(), selStart());
        replaceRange(from, Text::utf16Index(text(), selStart() + 1) - from, QString());
    }
    // An input method, as a widget runs one: the selection goes when it
    // starts composing, and what it composes comes in at the commit.
    void compose()
    {
        composing_ = true;
        type(QString());
    }
    void commit(const QString &text)
    {
        composing_ = false;
        type(text);
    }
    bool composing() const override { return composing_; }

private:
    bool composing_ = false;
};

// Records what the editor raises to its window.
class RecordingEvents : public EditTitleEvents {
public:
    struct MovieRequest {
        int frames;
        bool force;
    };
    QList<MovieRequest> movieRequests;
    int mapEvents = 0;
    int textEvents = 0;
    QStringList enabled;
    std::optional<TimeCode> currentTC;
    bool sync = false;

    void CurrentTC(const TimeCode &timecode, bool force) override { movieRequests.append({timecode.GetFrames(), force}); }
    void BuildTitleMapEvent() override { ++mapEvents; }
    void TextChangeEvent() override { ++textEvents; }
    std::optional<TimeCode> GetCurrentTC() override { return currentTC; }
    bool SyncEnabled() override { return sync; }
    void EnableMenuItem(const QString &name) override { enabled << name; }
};

class RecordingCanvas : public TitlePreviewCanvas {
public:
    Face face;
    QString text;
    int draws = 0;
    void showTitle(const Face &f, const QString &t) override
    {
        face = f;
        text = t;
        ++draws;
    }
};

class RecordingLabel : public TitlePreviewLabel {
public:
    QString value;
    int sets = 0;
    QString text() const override { return value; }
    void setText(const QString &text) override
    {
        value = text;
        ++sets;
    }
};

// An editor on a fake control, wired to recording window parts, at 25
// frames a second.
class EditorFixture : public ::testing::Test {
protected:
    EditorFixture()
        : editor(control)
    {
        style->framerate = QStringLiteral("25");
        control.setEditor(&editor);
        editor.setEvents(&events);
        editor.Edittitle(&canvas, &label, style, std::make_shared<OneTitle>(style));
    }

    // Loads a list as a document does: the text, then a fresh history.
    void load(const QString &text)
    {
        control.setText(text);
        editor.resetundo();
    }

    TimeCode frames(int n) const
    {
        TimeCode timecode = style->GetTimeCode();
        timecode.SetFrames(n);
        return timecode;
    }

    TimeCode at(const QString &text) const
    {
        TimeCode timecode = style->GetTimeCode();
        timecode.SetText(text);
        return timecode;
    }

    std::shared_ptr<Subtitle> style = std::make_shared<Subtitle>();
    FakeTextControl control;
    RecordingEvents events;
    RecordingCanvas canvas;
    RecordingLabel label;
    TitleListEditor editor;
};

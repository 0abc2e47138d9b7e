#pragma once

#include "style/Subtitle.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"
#include "titles/PlainTextLabel.h"

#include "EditorFixture.h"
#include "WidgetText.h"

#include <QLabel>
#include <QTextDocument>

#include <memory>

// The editor widget shown at 25 frames a second, wired to the given window parts.
inline void showEditTitle(EditTitle &edit, EditTitleEvents &events, TitlePreviewCanvas &canvas,
                          TitlePreviewLabel &label, const std::shared_ptr<Subtitle> &style)
{
    style->framerate = QStringLiteral("25");
    edit.setEvents(&events);
    edit.Edittitle(&canvas, &label, style, std::make_shared<OneTitle>(style));
    edit.resize(300, 200);
    edit.show();
}

// The editor widget shown, with the window parts it is wired to.
struct ShownEditTitle {
    ShownEditTitle()
        : label(qlabel)
    {
        showEditTitle(edit, events, canvas, label, style);
    }

    std::shared_ptr<Subtitle> style = std::make_shared<Subtitle>();
    RecordingEvents events;
    RecordingCanvas canvas;
    QLabel qlabel;
    PlainTextLabel label;
    EditTitle edit;
};

// The widget's text read afresh, as the list's text.
inline QString shownText(const EditTitle &edit)
{
    return widgetText(edit);
}

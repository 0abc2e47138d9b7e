#pragma once

#include "style/Subtitle.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"

#include "WidgetText.h"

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

// The widget's text read afresh, as the list's text.
inline QString shownText(const EditTitle &edit)
{
    return widgetText(edit, dynamic_cast<const PlainTextControl &>(edit.textControl()).breaks());
}

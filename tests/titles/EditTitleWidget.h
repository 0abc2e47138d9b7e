#pragma once

#include "style/Subtitle.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"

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

// The widget's text with its blocks joined by the list's line end.
inline QString shownText(const EditTitle &edit)
{
    return edit.document()->toRawText().replace(QChar::ParagraphSeparator, u'\r');
}

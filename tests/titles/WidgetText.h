#pragma once

#include "titles/SoftBreaks.h"

#include <QPlainTextEdit>
#include <QTextDocument>

// A text control's widget read afresh: each paragraph or line break a line
// end of the list, except the breaks between the pieces of a long line.
inline QString widgetText(const QPlainTextEdit &edit, const SoftBreaks &breaks)
{
    const QString raw = edit.document()->toRawText();
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QChar::ParagraphSeparator && raw[i] != QChar::LineSeparator)
            text += raw[i];
        else if (!breaks.isBreak(i))
            text += u'\r';
    }
    return text;
}

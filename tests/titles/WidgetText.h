#pragma once

#include "titles/BlockRecord.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

// A text control's widget read afresh from its blocks: each paragraph break
// a line end of the list, except before a block that continues the line.
inline QString widgetText(const QPlainTextEdit &edit)
{
    QString text;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        if (block != edit.document()->begin() && !BlockRecord::continues(block))
            text += u'\r';
        text += block.text();
    }
    return text.replace(QChar::LineSeparator, u'\r');
}

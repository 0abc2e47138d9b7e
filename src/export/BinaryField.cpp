/*
 * Fills a read-only text area with either a hex dump or plain text. SetBinary has PreviewText
 * build the dump, passing its progress on as the Progress signal, and hands it to ShowDump;
 * SetText shows text instead. Both ways set the wrap mode anew, since the same field may have
 * shown the other kind before.
 */
#include "export/BinaryField.h"

#include "export/PreviewText.h"

#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

BinaryField::BinaryField(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTabChangesFocus(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void BinaryField::SetBinary(const QByteArray &data)
{
    ShowDump(PreviewText::hexDump(data, [this](int value) { emit Progress(value); }));
}

void BinaryField::ShowDump(const QString &dump)
{
    stepsize = 16;
    // Wrapped lines would break the columns.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setPlainText(dump);
    emit Progress(100);
}

QString BinaryField::Hexformat(qint32 value, const QString &pattern)
{
    return PreviewText::Hexformat(value, pattern);
}

void BinaryField::SetText(const QString &text)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setPlainText(PreviewText::shown(text));
}

int BinaryField::widthForWidestLine() const
{
    // A dump's lines are alike but for a shorter last one; a text wraps.
    int widest = 0;
    int lines = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid() && lines < 2; block = block.next(), ++lines)
        widest = std::max(widest, fontMetrics().horizontalAdvance(block.text()));
    // Margin and frame count on both sides: margin 4, frame 1 and cursor 1 give 8 + 2 + 1 = 11
    // pixels.
    const int margins = 2 * int(document()->documentMargin()) + 2 * frameWidth() + cursorWidth();
    return widest + margins + verticalScrollBar()->sizeHint().width();
}

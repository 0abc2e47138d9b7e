#include "export/BinaryField.h"

#include "export/PreviewText.h"

BinaryField::BinaryField(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTabChangesFocus(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void BinaryField::SetBinary(const QByteArray &data)
{
    stepsize = 16;
    // Wrapped lines would break the columns.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setPlainText(PreviewText::hexDump(data, [this](int value) { emit Progress(value); }));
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

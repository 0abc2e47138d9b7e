/*
 * Forwards text to and from a QLabel that must outlive it.
 */
#include "titles/PlainTextLabel.h"

#include <QLabel>

PlainTextLabel::PlainTextLabel(QLabel &label)
    : label_(label)
{
    // Under Qt's default, AutoText, text resembling HTML would render as markup.
    label_.setTextFormat(Qt::PlainText);
}

QString PlainTextLabel::text() const
{
    return label_.text();
}

void PlainTextLabel::setText(const QString &text)
{
    label_.setText(text);
}

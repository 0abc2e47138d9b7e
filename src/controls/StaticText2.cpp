#include "controls/StaticText2.h"

StaticText2::StaticText2(QWidget *parent) : StaticText2(QString(), parent) {}

StaticText2::StaticText2(const QString &text, QWidget *parent) : QLabel(parent)
{
    // Labels carry file names and other outside text: never read it as markup.
    setTextFormat(Qt::PlainText);
    setText(text);
}

void StaticText2::settext(const QString &text)
{
    // Exactly: paths and font names differ by case alone.
    if (text != this->text())
        setText(text);
    repaint();
}

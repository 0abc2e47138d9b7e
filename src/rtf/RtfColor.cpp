/*
 * Keeps colours in the order of an RTF colour table, reads them from a stream, looks them up by
 * index or by colour, and writes them out again. Index 0 is a placeholder, so count() is one less
 * than the list's length.
 */
#include "rtf/RtfColor.h"

#include "platform/Text.h"
#include "rtf/RtfModule.h"
#include "support/RAMstream.h"

RtfColor::RtfColor()
{
    c.append(Color::rgb(0, 0, 0));
}

Color RtfColor::getcolor(qint32 index) const
{
    if (index >= 1 && index <= count())
        return c.at(index);
    return Color::rgb(0, 0, 0);
}

bool RtfColor::parse(RAMstream &input)
{
    // The constructor's black goes too, because the leading ";" of a group stores black as index 0
    // again.
    c.clear();
    // The components carry over from entry to entry.
    qint32 red = 0, green = 0, blue = 0;
    QString word;
    qint32 number = 0;
    while (!input.EOF_()) {
        const char ch = char(input.ReadByte());
        if (ch == '{') {
            RtfModule::RtfIgnoreGroup(input);
        } else if (ch == ';') {
            c.append(Color::rgb(red, green, blue));
        } else if (ch == '}') {
            // The brace stores the current components as well: after the leading ";", "\red255;}"
            // leaves red at both index 1 and index 2, and getid finds the first.
            c.append(Color::rgb(red, green, blue));
            return true;
        } else if (ch == '\\') {
            RtfModule::RtfParseCommand(input, word, number);
            if (Text::equalsIgnoreCase(word, QLatin1String("red")))
                red = number;
            else if (Text::equalsIgnoreCase(word, QLatin1String("green")))
                green = number;
            else if (Text::equalsIgnoreCase(word, QLatin1String("blue")))
                blue = number;
        }
    }
    return true;
}

qint32 RtfColor::getid(Color colour) const
{
    for (qint32 i = 1; i <= count(); ++i)
        if (c.at(i) == colour)
            return i;
    return 0;
}

void RtfColor::addcolor(Color colour)
{
    c.append(colour);
}

QString RtfColor::getstring() const
{
    QString s = QStringLiteral("{\\colortbl;");
    for (qint32 i = 1; i <= count(); ++i)
        s += QStringLiteral("\\red%1\\green%2\\blue%3;")
                 .arg(c.at(i).red()).arg(c.at(i).green()).arg(c.at(i).blue());
    return s + QLatin1Char('}');
}

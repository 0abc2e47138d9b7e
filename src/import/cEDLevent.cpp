/*
 * Lays one event out as a line of fixed columns, and turns text into ASCII bytes.
 */
#include "import/cEDLevent.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

QString cEDLevent::dump() const
{
    // The number has three places, so event 1007 is written as 007. The blanks added to tracks and
    // transition fill short values up to their width.
    QString line = Text::format(Numbers::mod(eventnr, 1000), QStringLiteral("000"))
        + QStringLiteral("  ") + Text::format(tape, QStringLiteral("0000")) + QStringLiteral("     ")
        + Text::left(tracks + QStringLiteral("      "), 6)
        + Text::left(transition + QStringLiteral("         "), 9)
        + Text::left(sourcein, 11) + QLatin1Char(' ') + Text::left(sourceout, 11) + QLatin1Char(' ')
        + Text::left(recordin, 11) + QLatin1Char(' ') + Text::left(recordout, 11) + newline;
    if (!comment.isEmpty()) {
        line += QStringLiteral("* FROM CLIP NAME:  ") + filename + QStringLiteral(".TIF") + newline;
        line += QStringLiteral("* FROM CLIP IS A STILL") + newline;
    }
    return line;
}

QByteArray cEDLevent::asciiconvert(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    for (char &c : bytes) {
        if (uchar(c) > 127)
            c = '?';
    }
    bytes.append('\0');
    return bytes;
}

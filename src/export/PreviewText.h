#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What the export window's preview field shows of a format's output: a
// binary file as a hex dump, a text as text that shows every character.
namespace PreviewText {

// The value's upper-case hexadecimal digits behind pattern, cut to the
// pattern's length from the end: "00" gives a byte's two digits, "000000"
// an offset's last six.
QString Hexformat(qint32 value, const QString &pattern);

// One line per 16 bytes, each ended by "\n": the six-digit offset, a blank,
// the bytes' digit pairs with a blank after every byte at an odd offset, a
// blank, and the bytes as ASCII characters (32 to 126; "." for the rest).
// A short last line is not padded. progress gets off × 80 ÷ n at every
// tenth line from the first; the caller reports 100 once it shows the dump.
QString hexDump(const QByteArray &data, const std::function<void(int)> &progress = {});

// The text with every tab shown as "➝" and its line ends (CR, CR LF) as
// the text area's line feed.
QString shown(const QString &text);

} // namespace PreviewText

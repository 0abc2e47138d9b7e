#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit character code of PAC subtitle lines: ASCII with national
// letters in a few positions, single bytes from 0x80, accent prefixes before
// their letter, italic controls and an escape into code page 936. A byte
// without a mapping stays visible as a marker ("<!", its hex digits, ">").
namespace PACTextDecoding {

// One line's bytes as text, italic runs as "<i>" and "</i>", trimmed; the
// same bytes always give the same text.
QString decode(const QByteArray &line);

} // namespace PACTextDecoding

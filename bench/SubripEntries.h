#pragma once

#include <QString>

#include <functional>

// The SubRip text the import benchmarks read.
namespace BenchSubrip {

inline QString srtTime(qint64 milliseconds)
{
    return QString::asprintf("%02lld:%02lld:%02lld,%03lld", milliseconds / 3600000, milliseconds / 60000 % 60,
                             milliseconds / 1000 % 60, milliseconds % 1000);
}

// count entries of two text lines with Windows line ends, as SubRip files
// have them: entry i from inAt(i) milliseconds on, length milliseconds long.
inline QString entries(int count, const std::function<qint64(int)> &inAt, qint64 length)
{
    QString srt;
    for (int i = 0; i < count; ++i) {
        const qint64 in = inAt(i);
        srt += QStringLiteral("%1\r\n%2 --> %3\r\nEntry number %1 has a first line\r\n<i>and a second one</i>\r\n\r\n")
                   .arg(i + 1)
                   .arg(srtTime(in), srtTime(in + length));
    }
    return srt;
}

} // namespace BenchSubrip

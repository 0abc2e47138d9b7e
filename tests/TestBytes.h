#pragma once

#include <QByteArray>

#include <iconv.h>

#include <initializer_list>
#include <optional>

// Byte strings for the tests of byte formats.
namespace TestBytes {

// The bytes of the given values (0 to 255).
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out += char(v);
    return out;
}

// What glibc's converter makes of input, from one encoding to another;
// nothing when it refuses any of it.
inline std::optional<QByteArray> iconvBytes(const char *to, const char *from, const QByteArray &input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray in = input;
    QByteArray out(in.size() * 4 + 16, '\0');
    char *inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == size_t(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace TestBytes

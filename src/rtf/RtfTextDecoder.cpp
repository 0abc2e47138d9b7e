/*
 * Joins bytes and Unicode units that arrive one at a time into whole characters, each call
 * returning the text that has just become complete. Only one kind of input is held at a time:
 * AddByte gives up a held surrogate first and AddUnicode flushes held bytes first, so the text
 * keeps its order. The caller must end with Flush, or what is still held is lost.
 */
#include "rtf/RtfTextDecoder.h"

#include "rtf/RtfState.h"

namespace {
constexpr char16_t replacement = 0xFFFD;
// No code page of RTF needs more bytes for one character.
constexpr qsizetype longestCharacter = 4;
} // namespace

QString RtfTextDecoder::AddByte(uchar byte, const RtfState &state)
{
    QString out;
    if (highSurrogate_) {
        out += QChar(replacement);
        highSurrogate_ = 0;
    }
    // Held bytes can't be joined with one of another encoding, so they are decoded in their own
    // before it.
    if (!bytes_.isEmpty() && state.encoding != bytesEncoding_)
        out += flushBytes();
    if (state.encoding.isNull() || state.encoding == TextEncoding::utf8())
        return out + state.Decode(byte);
    bytes_.append(char(byte));
    bytesEncoding_ = state.encoding;
    // In code page 932, 0x82 is held and a following 0xA0 completes U+3042. At four bytes the text
    // goes out even if it is still incomplete.
    if (bytes_.size() < longestCharacter && bytesEncoding_.isIncomplete(bytes_))
        return out;
    return out + flushBytes();
}

QString RtfTextDecoder::AddUnicode(const QString &decoded)
{
    QString out = flushBytes();
    // Only a single UTF-16 unit can be half of a pair; 0 fails both surrogate tests, so longer or
    // empty text goes to the end of the method.
    const char16_t unit = decoded.size() == 1 ? decoded.at(0).unicode() : 0;
    if (QChar::isHighSurrogate(unit)) {
        if (highSurrogate_)
            out += QChar(replacement);
        highSurrogate_ = unit;
        return out;
    }
    // D83D held and then DE00 gives U+1F600.
    if (QChar::isLowSurrogate(unit)) {
        if (highSurrogate_) {
            out += QChar(highSurrogate_);
            out += QChar(unit);
        } else {
            out += QChar(replacement);
        }
        highSurrogate_ = 0;
        return out;
    }
    if (highSurrogate_) {
        out += QChar(replacement);
        highSurrogate_ = 0;
    }
    return out + decoded;
}

QString RtfTextDecoder::Flush()
{
    QString out = flushBytes();
    if (highSurrogate_) {
        out += QChar(replacement);
        highSurrogate_ = 0;
    }
    return out;
}

QString RtfTextDecoder::flushBytes()
{
    if (bytes_.isEmpty())
        return QString();
    const QString text = bytesEncoding_.decode(bytes_);
    bytes_.clear();
    return text;
}

#include "export/TextOutput.h"

#include "export/ExportError.h"

#include <QIODevice>
#include <QStringTokenizer>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace {

// Characters gathered before a piece is encoded: large enough that the
// encoder's set-up is paid rarely, small enough that its working copies
// stay small.
constexpr qsizetype pieceSize = 1 << 15;
// Bytes gathered before they go on to the device: few writes, and a buffer
// that stays in the processor's caches' reach.
constexpr qsizetype writeSize = 1 << 20;

} // namespace

TextOutput::TextOutput(QString lineEnd, Encode encode, Pieces pieces, QByteArray start)
    : lineEnd_(std::move(lineEnd)), encode_(std::move(encode)), pieces_(pieces), start_(std::move(start)), bytes_(start_)
{
    if (pieces_ == Pieces::Lines)
        pending_.reserve(2 * pieceSize);
}

TextOutput TextOutput::utf8(QString lineEnd)
{
    return TextOutput(std::move(lineEnd), [](const QString &piece, QByteArray &bytes) { appendUtf8(bytes, piece); });
}

void TextOutput::appendUtf8(QByteArray &bytes, QStringView text)
{
    const qsizetype at = bytes.size();
    // Three bytes at most for a code unit (four for a pair of two).
    const qsizetype most = at + 3 * text.size();
    // Doubled at least, so that a long file is moved seldom.
    if (bytes.capacity() < most)
        bytes.reserve(std::max(most, 2 * bytes.capacity()));
    bytes.resize(most);
    auto *out = reinterpret_cast<unsigned char *>(bytes.data() + at);
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    while (in < end) {
        const char16_t u = *in++;
        if (u < 0x80) {
            *out++ = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = static_cast<unsigned char>(0xE0 | (u >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && in < end && QChar::isLowSurrogate(*in)) {
            const char32_t c = QChar::surrogateToUcs4(u, *in++);
            *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            *out++ = '?'; // half a pair, as toUtf8 writes it
        }
    }
    bytes.truncate(reinterpret_cast<char *>(out) - bytes.constData());
}

TextOutput &TextOutput::line(QStringView text)
{
    if (!std::exchange(firstLine_, false))
        pending_ += lineEnd_;
    return *this << text;
}

TextOutput &TextOutput::textLines(QStringView text)
{
    return eachTextLine(text, true);
}

TextOutput &TextOutput::filledTextLines(QStringView text, qsizetype *leftOut)
{
    return eachTextLine(text, false, leftOut);
}

namespace {

bool blank(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' '; });
}

} // namespace

QList<QStringView> TextOutput::blankLines(QStringView text)
{
    QList<QStringView> lines;
    for (const QStringView one : QStringTokenizer(text, u'\r')) {
        if (!one.isEmpty() && blank(one))
            lines << one;
    }
    return lines;
}

TextOutput &TextOutput::eachTextLine(QStringView text, bool emptyToo, qsizetype *leftOut)
{
    if (text.isEmpty())
        return *this;
    for (const QStringView one : QStringTokenizer(text, u'\r')) {
        if (emptyToo || !blank(one))
            line(one);
        else if (leftOut && !one.isEmpty())
            ++*leftOut;
    }
    return *this;
}

TextOutput &TextOutput::number(qint64 value)
{
    char digits[24];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    return *this << QLatin1StringView(digits, written.ptr - digits);
}

TextOutput &TextOutput::operator<<(QStringView text)
{
    pending_ += text;
    written();
    return *this;
}

TextOutput &TextOutput::operator<<(QLatin1StringView text)
{
    pending_ += text;
    written();
    return *this;
}

TextOutput &TextOutput::operator<<(QChar c)
{
    pending_ += c;
    written();
    return *this;
}

void TextOutput::written()
{
    if (pieces_ == Pieces::Whole || pending_.size() < pieceSize)
        return;
    // Up to the last line end: the encodings keep nothing from one line to
    // the next, so the bytes are those of the whole text encoded at once.
    // What was looked at before is not looked at again.
    for (qsizetype at = pending_.size(); at > scanned_; --at) {
        if (pending_[at - 1] == u'\r' || pending_[at - 1] == u'\n') {
            afterLineEnd_ = at;
            break;
        }
    }
    scanned_ = pending_.size();
    if (afterLineEnd_ > 0)
        encode(afterLineEnd_);
}

void TextOutput::encode(qsizetype count)
{
    if (count == pending_.size()) {
        encode_(pending_, bytes_);
        pending_.resize(0); // keeps its room for the next piece
    } else {
        encode_(pending_.first(count), bytes_);
        // What is left moved to the front by hand: removed from the front,
        // it would leave its room there, and the next piece would move the
        // whole text to make room again.
        const qsizetype left = pending_.size() - count;
        QChar *const front = pending_.data();
        std::copy(front + count, front + count + left, front);
        pending_.resize(left);
    }
    // What is left holds no line end.
    scanned_ = pending_.size();
    afterLineEnd_ = 0;
    if (device_ && bytes_.size() >= writeSize)
        writeOut();
}

void TextOutput::writeOut()
{
    // A file whose bytes the device did not take whole is lost: the run
    // stops here rather than make the rest for nothing.
    if (device_->write(bytes_) != bytes_.size())
        throw ExportError(device_->errorString());
    bytes_.resize(0); // keeps its room for the next bytes
}

QByteArray TextOutput::take()
{
    // A whole form wraps even no text in its document.
    if (!pending_.isEmpty() || pieces_ == Pieces::Whole)
        encode(pending_.size());
    pending_ = QString();
    firstLine_ = true;
    if (device_) {
        writeOut();
        bytes_ = QByteArray();
    }
    return std::exchange(bytes_, start_);
}

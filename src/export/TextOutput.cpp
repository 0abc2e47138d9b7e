#include "export/TextOutput.h"

#include "platform/Text.h"

#include <QStringEncoder>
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

} // namespace

TextOutput::TextOutput(QString lineEnd, Encode encode, Pieces pieces)
    : lineEnd_(std::move(lineEnd)), encode_(std::move(encode)), pieces_(pieces)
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
    // toUtf8 writes half a surrogate pair as "?", the encoder otherwise: text
    // with surrogates, which is rare, goes the long way.
    if (Text::hasSurrogates(text)) {
        bytes += text.toUtf8();
        return;
    }
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype at = bytes.size();
    const qsizetype most = at + encoder.requiredSpace(text.size());
    // Doubled at least, so that a long file is moved seldom.
    if (bytes.capacity() < most)
        bytes.reserve(std::max(most, 2 * bytes.capacity()));
    bytes.resize(most);
    const char *const end = encoder.appendToBuffer(bytes.data() + at, text);
    bytes.truncate(end - bytes.constData());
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

TextOutput &TextOutput::filledTextLines(QStringView text)
{
    return eachTextLine(text, false);
}

TextOutput &TextOutput::eachTextLine(QStringView text, bool emptyToo)
{
    if (text.isEmpty())
        return *this;
    for (const QStringView one : QStringTokenizer(text, u'\r')) {
        if (emptyToo || !one.isEmpty())
            line(one);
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
        pending_.remove(0, count);
    }
    // What is left holds no line end.
    scanned_ = pending_.size();
    afterLineEnd_ = 0;
}

QByteArray TextOutput::take()
{
    // A whole form wraps even no text in its document.
    if (!pending_.isEmpty() || pieces_ == Pieces::Whole)
        encode(pending_.size());
    pending_ = QString();
    firstLine_ = true;
    return std::exchange(bytes_, QByteArray());
}

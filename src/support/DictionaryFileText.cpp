#include "support/DictionaryFileText.h"

#include "platform/Text.h"
#include "platform/Xml.h"

#include <QLatin1StringView>
#include <QStringDecoder>

#include <algorithm>

namespace {

// No character takes more than four bytes.
constexpr qsizetype kLongestSequence = 4;

// The bytes in which "<?xml" is looked for.
constexpr qsizetype kReachBytes = DictionaryFileText::declarationReach * kLongestSequence + 4;

// Bytes of a file looked at for its declaration before any is read: the
// reach, after a byte-order mark.
constexpr qsizetype kHeadBytes = kReachBytes + 3;

// Where "<?xml" begins in the bytes, when that is within the first
// declarationReach characters; -1 otherwise.
qsizetype declarationIn(QByteArrayView bytes)
{
    const QByteArrayView reach = bytes.first(std::min<qsizetype>(bytes.size(), kReachBytes));
    const qsizetype at = QLatin1StringView(reach).indexOf(QLatin1StringView("<?xml"), 0, Qt::CaseInsensitive);
    if (at < 0 || Text::length(QString::fromUtf8(reach.first(at))) >= DictionaryFileText::declarationReach)
        return -1;
    return at;
}

bool isContinuation(uchar b)
{
    return (b & 0xC0) == 0x80;
}

// The bytes a sequence that starts with b takes; 1 for a byte that starts
// none (ASCII, or one that is never UTF-8).
qsizetype sequenceLength(uchar b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 1;
}

// Where the bytes can be cut so that what comes later cannot change the
// text of what stands before: before the start of a sequence that has not
// all its bytes yet, else at the end. Only the last few bytes are looked at.
qsizetype wholeSequencesEnd(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype at = size - 1; at >= 0 && at >= size - kLongestSequence; --at) {
        const auto b = uchar(bytes[at]);
        if (isContinuation(b))
            continue;
        return size - at < sequenceLength(b) ? at : size;
    }
    // Only continuation bytes at the end, which no sequence can take.
    return size;
}

} // namespace

QString DictionaryFileText::take(QByteArrayView bytes)
{
    bytes_ += bytes;
    if (state_ == State::Head && bytes_.size() >= kHeadBytes)
        findDeclaration();
    if (state_ != State::Text)
        return {};
    return decode(wholeSequencesEnd(bytes_));
}

QString DictionaryFileText::rest()
{
    if (state_ == State::Head)
        findDeclaration();
    return state_ == State::Text ? decode(bytes_.size()) : QString();
}

void DictionaryFileText::findDeclaration()
{
    if (bytes_.startsWith("\xEF\xBB\xBF"))
        bytes_.remove(0, 3);
    const qsizetype at = declarationIn(bytes_);
    state_ = at < 0 ? State::NoDeclaration : State::Text;
    bytes_.remove(0, std::max<qsizetype>(at, 0));
}

QString DictionaryFileText::decode(qsizetype end)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8(QByteArrayView(bytes_).first(end));
    bytes_.remove(0, end);
    return unfit_ == Unfit::Marked ? Xml::markedIllegalCharacters(text) : Xml::legalCharacters(text);
}

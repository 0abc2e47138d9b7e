#include "import/EBUConverter.h"

#include "support/ByteReader.h"
#include "support/Labels.h"
#include "titles/EbuTextCoding.h"

#include <algorithm>
#include <optional>

namespace {

using namespace EbuTextCoding;

constexpr quint8 undefinedTime = 0xFF;

// A GSI field of ASCII digits as a number. Writers pad with blanks (or NUL
// bytes) on either side; a field that holds anything else holds no number.
std::optional<qint32> numberField(ByteReader &gsi, qsizetype offset, qsizetype width)
{
    gsi.seek(offset);
    const QByteArray digits = gsi.bytes(width).replace('\0', ' ').trimmed();
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    return digits.toInt();
}

// Whether hours, minutes or seconds of TTI time code bytes are undefined.
bool isUndefined(const QByteArray &timecode)
{
    return timecode.left(3).contains(char(undefinedTime));
}

QString twoDigits(quint8 value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// The justification word of a TTI JC: left and right; centred and the rest none.
QString justificationWord(quint8 code)
{
    return code == 1 ? QStringLiteral(" left") : code == 3 ? QStringLiteral(" right") : QString();
}

bool isFabMarker(const QByteArray &textField)
{
    return textField.left(5).toLower() == "fabst";
}

} // namespace

EBUConverter::EBUConverter()
{
    label = QStringLiteral("EBU (STL Binary)");
    binaryfile = true;
}

void EBUConverter::DoConvertBinary(const QByteArray &bytes)
{
    unknownTableShown = false;
    if (bytes.size() < gsiSize) {
        ShowMessage(Labels::text("importebutooshort",
                                 "^1 is not an EBU STL file: it is shorter than the 1024 bytes of its header.",
                                 {documentname}));
        return;
    }
    if (bytes.size() < gsiSize + ttiSize)
        return;

    ByteReader gsi(bytes);
    const qint32 codePageNumber = numberField(gsi, 0, 3).value_or(0);
    const qint32 characterCodeTable = numberField(gsi, 12, 2).value_or(0);
    // What TNB promises is only an upper bound: a short file has fewer
    // blocks. A TNB that says nothing (no number, or none at all while
    // blocks follow) leaves every complete block to be read.
    const qint32 present = qint32((bytes.size() - gsiSize) / ttiSize);
    const qint32 totalBlocks = numberField(gsi, 238, 5).value_or(0);
    const qint32 blocks = totalBlocks > 0 ? qMin(totalBlocks, present) : present;

    for (qint32 k = 0; k < blocks; ++k) {
        cTitle title;
        if (!readBlock(bytes, k, characterCodeTable, codePageNumber, title))
            continue;
        titlelist.titles.append(title);
        if (k >= 1)
            ProgressStep(k, blocks);
        if (UserCancelled())
            break;
    }
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}

bool EBUConverter::readBlock(const QByteArray &bytes, qint32 block, qint32 characterCodeTable,
                             qint32 codePageNumber, cTitle &title)
{
    ByteReader tti(bytes, gsiSize + qsizetype(ttiSize) * block);
    tti.skip(1);                                  // SGN
    const quint16 subtitleNumber = tti.u16le();   // SN
    tti.skip(2);                                  // EBN, CS
    const QByteArray tci = tti.bytes(4);
    const QByteArray tco = tti.bytes(4);
    const QString in = EBUtoTCtext(tci);
    const QString out = EBUtoTCtext(tco);
    const quint8 verticalPosition = tti.u8();     // VP
    const quint8 justification = tti.u8();        // JC
    const quint8 commentFlag = tti.u8();          // CF
    const QByteArray textField = tti.bytes(textFieldSize);
    if (tti.failed())
        return false;

    const QString vertical =
        ShowVertical() ? QStringLiteral(" vertical(%1)").arg((qint32(verticalPosition) - 23) * 20) : QString();
    // A title may start at 00:00:00:00; an unused block ends there.
    if (isFabMarker(textField) || isUndefined(tci) || out == QStringLiteral("00:00:00:00"))
        return false;

    title.eventnr = subtitleNumber;
    title.start = in;
    title.ende = out;
    // Rows part at the row break only: a double-height code (0x0D) inside a
    // row is not a line end.
    for (const QByteArray &row : textField.split(lineBreak)) {
        QString line = EBUTextFilter(EBUControlFilter(row), characterCodeTable, codePageNumber).trimmed();
        if (commentFlag == 1)
            line.prepend(u'/');
        if (!line.isEmpty())
            title.lines.append(line);
    }
    const QString style = DetectComments(EBUControlFilter(textField)) + justificationWord(justification) + vertical;
    if (!style.trimmed().isEmpty())
        title.lines.prepend(QStringLiteral("/style") + style);
    return true;
}

QString EBUConverter::EBUtoTCtext(const QByteArray &timecode) const
{
    ByteReader time(timecode);
    const quint8 hours = time.u8();
    const quint8 minutes = time.u8();
    const quint8 seconds = time.u8();
    const quint8 frames = time.u8();
    if (hours == undefinedTime || minutes == undefinedTime || seconds == undefinedTime)
        return QStringLiteral("00:00:00:00");
    return twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds) + u':' + twoDigits(frames);
}

QString EBUConverter::EBUTextFilter(const QByteArray &text, qint32 characterCodeTable, qint32)
{
    const QByteArray filtered = EBUControlFilter(text);
    if (characterCodeTable == 0)
        return EbuTextCoding::decodeLatin(filtered);
    const TextEncoding alphabet =
        EbuTextCoding::isoAlphabet(QString::number(characterCodeTable).rightJustified(2, u'0'));
    if (!alphabet.isNull()) {
        QString decoded = alphabet.decode(filtered);
        if (characterCodeTable == 3)
            decoded.remove(QChar(0x00B4)).remove(QChar(0x0384)).remove(QChar(0x0385));
        return decoded;
    }
    if (!unknownTableShown) {
        unknownTableShown = true;
        ShowMessage(Labels::text("importunknownebuencoding", "Unknown EBU encoding ^1\n\nPlease contact developer",
                                 {QString::number(characterCodeTable)}));
    }
    return QString::fromLatin1(filtered);
}

QByteArray EBUConverter::EBUControlFilter(const QByteArray &text) const
{
    QByteArray filtered;
    filtered.reserve(text.size() + 8);
    for (const char b : text) {
        switch (b) {
        case alphaWhite:
        case unusedSpace:
            break;
        case italicsOn:
            filtered += "<i>";
            break;
        case italicsOff:
            filtered += "</i>";
            break;
        case underlineOn:
            filtered += "<u>";
            break;
        case underlineOff:
            filtered += "</u>";
            break;
        case lineBreak:
            filtered += '\r';
            break;
        default:
            filtered += b;
        }
    }
    return filtered;
}

QString EBUConverter::DetectComments(const QByteArray &)
{
    return {};
}

bool EBUConverter::ShowVertical()
{
    return false;
}

#include "import/EBUConverter.h"

#include "import/ConverterTime.h"
#include "import/UnusableTimes.h"
#include "platform/Numbers.h"
#include "support/ByteReader.h"
#include "platform/Labels.h"
#include "timecode/ClockTime.h"
#include "titles/EbuTextCoding.h"

#include <algorithm>
#include <optional>

namespace {

using namespace EbuTextCoding;

// Extension block numbers: a subtitle's blocks are numbered from 0x00 up to
// at most 0xEF, its last block is 0xFF; 0xFE is a block of user data and
// 0xF0 to 0xFD are reserved: neither holds text.
constexpr quint8 lastExtension = 0xEF;
constexpr quint8 lastBlock = 0xFF;
// A time code byte of hours, minutes or seconds that leaves the time undefined.
constexpr quint8 undefinedTime = 0xFF;
constexpr quint8 commentBlock = 1;
// Where a TTI block's text field begins.
constexpr qsizetype textFieldStart = 16;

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

// The GSI's disk format code as it may be shown: blanks and NUL bytes
// around it dropped, any other byte beyond printable ASCII as "?".
QString diskFormatText(const QByteArray &field)
{
    QString text;
    for (const char c : QByteArray(field).replace('\0', ' ').trimmed())
        text += c >= 0x20 && c < 0x7F ? QChar(c) : QChar(u'?');
    return text;
}

// Frames a second of a disk format code; 0 for one the format does not know.
qint32 rateOfDiskFormat(const QString &code)
{
    static const struct {
        const char *code;
        qint32 rate;
    } codes[] = {{"STL24.01", 24}, {"STL25.01", 25}, {"STL30.01", 30}, {"STL50.01", 50}};
    for (const auto &c : codes)
        if (code == QLatin1String(c.code))
            return c.rate;
    return 0;
}

// Whether all four TTI time code bytes are 0: the out time of an unused block.
bool isZero(const QByteArray &timecode)
{
    return std::all_of(timecode.begin(), timecode.end(), [](char b) { return b == 0; });
}

// A field of a label: at least two digits.
void appendField(QString &label, qint32 value)
{
    if (value >= 100) {
        label += QString::number(value);
        return;
    }
    label += QChar(u'0' + value / 10);
    label += QChar(u'0' + value % 10);
}

// Hours, minutes, seconds and frames as "HH:MM:SS:FF", each field of at
// least two digits, in one allocation: every title's two times are written.
QString labelOf(qint32 hours, qint32 minutes, qint32 seconds, qint32 frames)
{
    QString label;
    label.reserve(16);
    appendField(label, hours);
    label += u':';
    appendField(label, minutes);
    label += u':';
    appendField(label, seconds);
    label += u':';
    appendField(label, frames);
    return label;
}

// The justification word of a TTI JC: left and right; centred and the rest none.
QString justificationWord(quint8 code)
{
    return code == 1 ? QStringLiteral(" left") : code == 3 ? QStringLiteral(" right") : QString();
}

bool isFabMarker(const QByteArray &text)
{
    return text.left(5).toLower() == "fabst";
}

// Whether a text byte shows on screen: no teletext control code (below
// 0x20), nor a code that turns italics, underline or boxing on or off.
bool shows(quint8 b)
{
    return b >= 0x20 && (b < 0x80 || b >= 0xA0);
}

// A row with each run of teletext control codes (colours, flash, steady,
// boxing, double height ...) as the one blank it leaves between words; none
// at the row's ends or beside a blank of the text. The codes that show
// nothing stay where they are, after that blank.
QByteArray controlsAsBlanks(const QByteArray &row)
{
    QByteArray spaced;
    spaced.reserve(row.size());
    QByteArray held; // codes that show nothing, after a blank not yet written
    bool shown = false;
    bool blank = false;
    bool pending = false;
    for (const char c : row) {
        const quint8 b = quint8(c);
        if (b < 0x20) {
            pending = pending || (shown && !blank);
        } else if (!shows(b)) {
            (pending ? held : spaced) += c;
        } else {
            if (pending && b != ' ')
                spaced += ' ';
            spaced += held;
            held.clear();
            pending = false;
            spaced += c;
            shown = true;
            blank = b == ' ';
        }
    }
    return spaced + held;
}

// The text without the face codes at the start of a row after the first
// that turn on a face already on: a teletext row opens its faces again, the
// title list carries them on over its lines.
QByteArray withoutFacesOpenedAgain(const QByteArray &text)
{
    QByteArray kept;
    kept.reserve(text.size());
    bool italic = false;
    bool underline = false;
    bool rowStart = false; // among the codes a row after the first begins with
    for (const char c : text) {
        const quint8 b = quint8(c);
        if (rowStart && ((c == italicsOn && italic) || (c == underlineOn && underline)))
            continue;
        if (c == italicsOn || c == italicsOff)
            italic = c == italicsOn;
        else if (c == underlineOn || c == underlineOff)
            underline = c == underlineOn;
        rowStart = c == lineBreak || (rowStart && (b < 0x20 || (b >= 0x80 && b <= 0x83)));
        kept += c;
    }
    return kept;
}

} // namespace

// One TTI block, its text field up to its first unused-space byte.
struct EBUConverter::Block {
    quint16 subtitleNumber = 0;  // SN
    quint8 extension = 0;        // EBN
    QByteArray in, out;          // TCI, TCO
    quint8 verticalPosition = 0; // VP
    quint8 justification = 0;    // JC
    quint8 commentFlag = 0;      // CF
    QByteArray text;             // TF
};

namespace ImportFormats {
extern const ImportFormat ebu; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat ebu; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::ebu = {
    .label = "EBU (STL Binary)",
    .converter = makeConverter<EBUConverter>,
    .binary = true,
    .exportRow = &ExportFormats::ebu,
};

EBUConverter::EBUConverter() : EBUConverter(ImportFormats::ebu) {}

EBUConverter::EBUConverter(const ImportFormat &format) : cTitlelistConverter(format) {}

void EBUConverter::DoConvertBinary(const QByteArray &bytes)
{
    unknownTableShown = false;
    if (bytes.size() < gsiSize)
        Refuse(Labels::text("importebutooshort",
                            "^1 is not an EBU STL file: it is shorter than the 1024 bytes of its header.",
                            {documentname}));
    if (bytes.size() == gsiSize)
        return;

    ByteReader gsi(bytes);
    const qint32 codePageNumber = numberField(gsi, 0, 3).value_or(0);
    const qint32 characterCodeTable = numberField(gsi, 12, 2).value_or(0);
    gsi.seek(3);
    const QString diskFormat = diskFormatText(gsi.bytes(8));
    fileRate = rateOfDiskFormat(diskFormat);
    if (fileRate == 0)
        ShowMessage(Labels::text("importebuunknownrate",
                                 "^1 names the disk format code \"^2\", which is no frame rate of EBU STL; its times "
                                 "were read at the import's rate, ^3 frames per second.",
                                 {documentname, diskFormat, QString::number(framerate)}));
    // Every block the file holds is read, to its end: a header that counts
    // fewer loses titles a reader of the whole file shows. A last block the
    // file ends inside is read where its text is all there.
    const qint32 whole = qint32((bytes.size() - gsiSize) / ttiSize);
    qint32 cut = qint32((bytes.size() - gsiSize) % ttiSize);
    // Unused space after the last whole block, as a writer may pad a file
    // to its end, holds no block: it is said once, and nothing of it read.
    const QByteArrayView rest = QByteArrayView(bytes).sliced(bytes.size() - cut);
    if (cut > 0 && std::all_of(rest.begin(), rest.end(), [](char b) { return b == unusedSpace; })) {
        ShowMessage(cutBlockText("importebupadding",
                                 "^1 ends in ^2 bytes of unused space after its last text block; they hold no block "
                                 "and were left out.",
                                 cut));
        cut = 0;
    }
    const qint32 blocks = whole + (cut > 0 ? 1 : 0);
    // The header is held against the blocks read: a cut block that is
    // dropped is none of them. A header that counts it agrees too: what is
    // said of the cut block tells the rest.
    const bool cutRead = cut > 0 && textIsWhole(bytes.mid(gsiSize + qsizetype(ttiSize) * whole));
    const qint32 read = whole + (cutRead ? 1 : 0);
    // A TNB that says nothing (no number) disagrees with nothing.
    const std::optional<qint32> totalBlocks = numberField(gsi, 238, 5);
    if (totalBlocks && *totalBlocks != read && *totalBlocks != blocks)
        ShowMessage(blockCountText(*totalBlocks, read));

    // The blocks of the subtitle being read, in file order.
    QList<Block> subtitle;
    for (qint32 k = 0; k < blocks; ++k) {
        const qsizetype at = gsiSize + qsizetype(ttiSize) * k;
        const bool isCut = k == whole;
        if (isCut && !cutRead) {
            noteCutBlock(bytes.mid(at), subtitle, characterCodeTable, codePageNumber);
            break;
        }
        if (isCut)
            ShowMessage(cutBlockText("importebucutblockread",
                                     "^1 ends inside its last text block, with ^2 of its 128 bytes; the block's text is "
                                     "all there and was read.",
                                     bytes.size() - at));
        // A whole block is read where it lies in the file.
        Block block = isCut ? readBlock(bytes.mid(at).leftJustified(ttiSize, unusedSpace), 0) : readBlock(bytes, at);
        if ((block.extension > lastExtension && block.extension != lastBlock) || block.commentFlag == commentBlock)
            continue;
        // A subtitle whose last block is missing ends where another begins.
        bool added = false;
        if (!subtitle.isEmpty() && (subtitle.first().subtitleNumber != block.subtitleNumber || holds(subtitle, block.extension)))
            added = appendTitle(subtitle, characterCodeTable, codePageNumber);
        const bool last = block.extension > lastExtension;
        subtitle.append(std::move(block));
        if (last)
            added = appendTitle(subtitle, characterCodeTable, codePageNumber) || added;
        if (!added)
            continue;
        if (k >= 1)
            ProgressStep(k, blocks);
        if (UserCancelled())
            break;
    }
    appendTitle(subtitle, characterCodeTable, codePageNumber);
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}

QString EBUConverter::blockCountText(qint32 counted, qint32 read) const
{
    const QString count = QString::number(counted);
    // None read: the file holds one cut block, which a header of one counts.
    if (read == 0)
        return Labels::text("importebublockcountnone",
                            "^1: its header counts ^2 text blocks, but the file ends inside the first.",
                            {documentname, count});
    if (read == 1)
        return Labels::text("importebublockcountreadone",
                            "^1: its header counts ^2 text blocks, but 1 follows it, which was read.",
                            {documentname, count});
    if (counted == 1)
        return Labels::text("importebublockcountone",
                            "^1: its header counts 1 text block, but ^2 follow it; all that follow were read.",
                            {documentname, QString::number(read)});
    return Labels::text("importebublockcount",
                        "^1: its header counts ^2 text blocks, but ^3 follow it; all that follow were read.",
                        {documentname, count, QString::number(read)});
}

bool EBUConverter::holds(const QList<Block> &subtitle, quint8 extension)
{
    return std::any_of(subtitle.begin(), subtitle.end(), [extension](const Block &b) { return b.extension == extension; });
}

bool EBUConverter::textIsWhole(const QByteArray &tti)
{
    return tti.size() > textFieldStart && tti.indexOf(unusedSpace, textFieldStart) >= 0;
}

QString EBUConverter::cutBlockText(const char *key, const char *english, qsizetype present) const
{
    return Labels::text(key, english, {documentname, QString::number(present)});
}

void EBUConverter::noteCutBlock(const QByteArray &tti, QList<Block> &subtitle, qint32 characterCodeTable,
                                qint32 codePageNumber)
{
    // A block that goes on with the subtitle being read: its number, and an
    // extension number it has not had yet.
    constexpr qsizetype numbered = 4;
    ByteReader head(tti);
    head.skip(1);
    const quint16 number = head.u16le();
    const quint8 extension = head.u8();
    const bool goesOn = tti.size() >= numbered && !subtitle.isEmpty() && subtitle.first().subtitleNumber == number
                     && !holds(subtitle, extension);
    if (goesOn && appendTitle(subtitle, characterCodeTable, codePageNumber)) {
        ShowMessage(Labels::text("importebucutextension",
                                 "^1 ends inside its last text block, with ^2 of its 128 bytes, which goes on with the "
                                 "text of title ^3, \u201c^4\u201d; the title was read without it.",
                                 {documentname, QString::number(tti.size()), QString::number(titlelist.titles.size()),
                                  UnusableTimes::quoted(titlelist.titles.last())}));
        return;
    }
    ShowMessage(cutBlockText("importebucutblockdropped",
                             "^1 ends inside its last text block, with ^2 of its 128 bytes; the block was dropped: its "
                             "text is cut off.",
                             tti.size()));
}

EBUConverter::Block EBUConverter::readBlock(const QByteArray &bytes, qsizetype at)
{
    ByteReader tti(bytes, at);
    Block read;
    tti.skip(1); // SGN
    read.subtitleNumber = tti.u16le();
    read.extension = tti.u8();
    tti.skip(1); // CS
    read.in = tti.bytes(4);
    read.out = tti.bytes(4);
    read.verticalPosition = tti.u8();
    read.justification = tti.u8();
    read.commentFlag = tti.u8();
    const QByteArray field = tti.bytes(textFieldSize);
    const qsizetype end = field.indexOf(unusedSpace);
    read.text = end < 0 ? field : field.left(end);
    return read;
}

bool EBUConverter::appendTitle(QList<Block> &blocks, qint32 characterCodeTable, qint32 codePageNumber)
{
    if (blocks.isEmpty())
        return false;
    const Block first = blocks.first();
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block &a, const Block &b) { return a.extension < b.extension; });
    QByteArray text;
    for (const Block &block : blocks)
        text += block.text;
    blocks.clear();
    text = withoutFacesOpenedAgain(text);
    // A title may start at 00:00:00:00; an unused block ends there.
    if (isFabMarker(text) || isZero(first.out))
        return false;

    cTitle title;
    title.eventnr = first.subtitleNumber;
    title.start = pointOf(title, first.in);
    title.ende = pointOf(title, first.out);
    // Rows part at the row break only: a double-height code (0x0D) inside a
    // row is not a line end.
    for (const QByteArray &row : text.split(lineBreak)) {
        const QString line = EBUTextFilter(row, characterCodeTable, codePageNumber).trimmed();
        if (!line.isEmpty())
            title.lines.append(line);
    }
    const QString vertical = ShowVertical()
                                 ? QStringLiteral(" vertical(%1)").arg((qint32(first.verticalPosition) - 23) * 20)
                                 : QString();
    const QString style = DetectComments(EBUControlFilter(text)) + justificationWord(first.justification) + vertical;
    if (!title.unreadabletime())
        notePastRange(title, first);
    if (!style.trimmed().isEmpty())
        title.prependBlockLine(QStringLiteral("/style") + style);
    titlelist.titles.append(title);
    return true;
}

qint32 EBUConverter::labelsOfFile() const
{
    // Where the file names no rate, its labels count the import's.
    return fileRate > 0 ? fileRate : Numbers::roundToInt32(framerate);
}

void EBUConverter::notePastRange(const cTitle &title, const Block &block)
{
    const qint32 labels = labelsOfFile();
    for (const QByteArray *timecode : {&block.in, &block.out}) {
        // Hours past the day skip the title; the other fields run on.
        const quint8 minutes = quint8(timecode->at(1));
        const quint8 seconds = quint8(timecode->at(2));
        const quint8 frames = quint8(timecode->at(3));
        if (labels > 0 && frames >= labels)
            NoteRunOn(title, RunOnTimes::Field::Frames, EBUtoTCtext(*timecode), labels);
        if (seconds >= 60)
            NoteRunOn(title, RunOnTimes::Field::Seconds, EBUtoTCtext(*timecode), 0);
        if (minutes >= 60)
            NoteRunOn(title, RunOnTimes::Field::Minutes, EBUtoTCtext(*timecode), 0);
    }
}

QString EBUConverter::pointOf(cTitle &title, const QByteArray &timecode) const
{
    std::optional<QString> label = timeText(timecode);
    if (label)
        return *std::move(label);
    // The time as the file writes it only names a title that has to be skipped.
    return ConverterTime::pointOf(title, std::nullopt, EBUtoTCtext(timecode));
}

std::optional<QString> EBUConverter::timeText(const QByteArray &timecode) const
{
    ByteReader time(timecode);
    const qint64 hours = time.u8();
    const qint64 minutes = time.u8();
    const qint64 seconds = time.u8();
    const qint64 frames = time.u8();
    // A byte of 255 in hours, minutes or seconds leaves the time undefined.
    if (hours == undefinedTime || minutes == undefinedTime || seconds == undefinedTime)
        return std::nullopt;
    // Each field past its range runs on into the next.
    const qint64 clock = (hours * 60 + minutes) * 60 + seconds;
    // The labels stand as they are where both rates count the same labels a
    // second (30 for 29.97 drop frame, 24 for 23.98), or the file names none:
    // a day of labels counted as frames, which ends at the label 24:00:00:00.
    const qint32 labels = labelsOfFile();
    if (fileRate == 0 || fileRate == Numbers::roundToInt32(framerate) || framerate <= 0) {
        if (labels <= 0)
            return EBUtoTCtext(timecode);
        const std::optional<qint32> count =
            ClockTime::frameOfDay(double(clock * labels + frames), {labels, 1},
                                  Numbers::clampToInt32(qint64(24 * 3600) * labels), labels);
        if (!count)
            return std::nullopt;
        const qint32 second = *count / labels;
        return labelOf(second / 3600, second / 60 % 60, second % 60, *count % labels);
    }
    return ConverterTime::fromSeconds(Tc(), double(clock), double(frames), fileRate);
}

QString EBUConverter::EBUtoTCtext(const QByteArray &timecode) const
{
    ByteReader time(timecode);
    const quint8 hours = time.u8();
    const quint8 minutes = time.u8();
    const quint8 seconds = time.u8();
    const quint8 frames = time.u8();
    return labelOf(hours, minutes, seconds, frames);
}

QString EBUConverter::EBUTextFilter(const QByteArray &text, qint32 characterCodeTable, qint32)
{
    const QByteArray filtered = EBUControlFilter(controlsAsBlanks(text));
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

#include "export/EBUExporterQV.h"

#include "export/StandIns.h"
#include "export/TitleNumbers.h"
#include "platform/Date.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"
#include "support/RAMstream.h"
#include "titles/CharacterConversions.h"
#include "titles/EbuTextCoding.h"
#include "titles/OneTitle.h"
#include "titles/TitleBlock.h"

#include <algorithm>

namespace ExportFormats {
extern const ExportFormat ebu; // listed in ExportRegistry.cpp
}

constinit const ExportFormat ExportFormats::ebu = {
    .label = "EBU (stl binary)",
    .make = makeExporter<EBUExporterQV>,
    .extension = ".stl",
    .options = EBUExporterQV::options,
    .mostTitles = EBUExporterQV::mostSubtitles,
};

namespace {

using namespace EbuTextCoding;
using TitleNumbers::listed;

// TNB, the count of all blocks, has five digits.
constexpr qint32 maxBlocks = 99999;
// The extension blocks of a subtitle are numbered 0x00 up to at most 0xEF,
// then comes its last block, 0xFF.
constexpr qint32 lastExtension = 0xEF;
constexpr char lastBlock = char(0xFF);
// A block ends early rather than between a diacritic byte and its letter or
// inside a run of control codes (a row break and its row's start codes), by
// at most this many bytes: a longer run is parted all the same.
constexpr qsizetype mostHeldBack = 8;
// A title's text has at most TitleBlock::maxTextLength characters, each at
// most eight bytes (a teletext row break: two breaks, four row codes and the
// faces opened again), and the style's italics and underline codes around
// it: every subtitle fits the extension block numbers.
static_assert((8 * TitleBlock::maxTextLength + 8 + textFieldSize - mostHeldBack - 1) / (textFieldSize - mostHeldBack)
              <= lastExtension + 2);

// The title-list tags the text field can say, and those it cannot (bold),
// which are left out; either letter case.
constexpr struct {
    const char *tag;
    const char *code;
} tagCodes[] = {
    {"<i>", "\x80"}, {"</i>", "\x81"}, {"<u>", "\x82"}, {"</u>", "\x83"}, {"<b>", ""}, {"</b>", ""},
};

struct CodeTable {
    const char *encoding;
    const char *code;
};

// The "textencoding" names, in menu order, and their GSI character code tables.
constexpr CodeTable codeTables[] = {
    {"Latin", "00"}, {"LatinCyrillic", "01"}, {"LatinArabic", "02"}, {"LatinGreek", "03"}, {"LatinHebrew", "04"},
};

// The disk format code of a frame rate; empty for a rate the format cannot carry.
QString diskFormatCode(const QString &framerate)
{
    static const struct {
        const char *rate;
        const char *code;
    } codes[] = {
        {"24", "STL24.01"}, {"25", "STL25.01"}, {"29.97 DF", "STL30.01"}, {"29.97 NDF", "STL30.01"}, {"30", "STL30.01"},
    };
    for (const auto &c : codes) {
        if (Text::equalsIgnoreCase(framerate, QLatin1String(c.rate)))
            return QLatin1String(c.code);
    }
    return {};
}

// The text as 7-bit ASCII: accents dropped, compatibility forms spelled out,
// anything else beyond ASCII or below the space as "?".
QString asciiText(const QString &text)
{
    QString ascii;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing || c.isLowSurrogate())
            continue;
        ascii += c.unicode() >= 0x20 && c.unicode() < 0x7F ? c : u'?';
    }
    return ascii;
}

// An ASCII field of the GSI: the text cut to width, then spaces.
QByteArray field(const QString &text, qint32 width)
{
    return asciiText(text).left(width).leftJustified(width, u' ').toLatin1();
}

bool isControlCode(quint8 b)
{
    return b < 0x20 || (b >= 0x80 && b < 0xA0);
}

// Italics or underline on or off.
bool isFaceCode(quint8 b)
{
    return b >= 0x80 && b <= 0x83;
}

// Where the block of text that starts at `from` ends: as late as its text
// field allows, but not after a diacritic byte of the Latin table (a reader
// that decodes each block on its own would part the accent from its letter)
// nor between two control codes.
qsizetype blockEnd(const QByteArray &text, qsizetype from, bool latin)
{
    const qsizetype most = std::min(text.size(), from + textFieldSize);
    if (most == text.size())
        return most;
    for (qsizetype end = most; end > from && end >= most - mostHeldBack; --end) {
        const quint8 before = quint8(text[end - 1]);
        const quint8 after = quint8(text[end]);
        if (!(latin && before >= 0xC1 && before <= 0xCF) && !(isControlCode(before) && isControlCode(after)))
            return end;
    }
    return most;
}

// The text field with every row that shows text opening the faces still on
// again after its start codes (the control codes it begins with), as a row
// of a display whose rows start from default attributes needs. The faces a
// row's start opens stand after its start codes; a closing code stays where
// it is.
QByteArray facesOpenedPerRow(const QByteArray &field)
{
    QByteArray opened;
    opened.reserve(field.size() + 16);
    bool italic = false;
    bool underline = false;
    const auto follow = [&italic, &underline](char c) {
        if (c == italicsOn || c == italicsOff)
            italic = c == italicsOn;
        else if (c == underlineOn || c == underlineOff)
            underline = c == underlineOn;
    };
    for (qsizetype from = 0;;) {
        const qsizetype found = field.indexOf(lineBreak, from);
        const qsizetype end = found < 0 ? field.size() : found;
        // The faces on before the row, and those its start opens, in order.
        const bool italicBefore = italic;
        const bool underlineBefore = underline;
        QByteArray opens;
        qsizetype at = from;
        for (; at < end && (quint8(field[at]) < 0x20 || isFaceCode(quint8(field[at]))); ++at) {
            const char c = field[at];
            (c == italicsOn || c == underlineOn ? opens : opened) += c;
            follow(c);
        }
        if (at < end) {
            if (italicBefore && italic && !opens.contains(italicsOn))
                opened += italicsOn;
            if (underlineBefore && underline && !opens.contains(underlineOn))
                opened += underlineOn;
        }
        opened += opens;
        for (; at < end; ++at) {
            follow(field[at]);
            opened += field[at];
        }
        if (found < 0)
            return opened;
        opened += lineBreak;
        from = end + 1;
    }
}

// Appends where each block of a text field ends; the last is the field's end.
void appendBlockEnds(QList<qsizetype> &ends, const QByteArray &text, bool latin)
{
    qsizetype end = 0;
    do {
        end = blockEnd(text, end, latin);
        ends.append(end);
    } while (end < text.size());
}

// A count below 100000 as five digits, zero-padded.
QByteArray fiveDigits(qint32 count)
{
    return QByteArray::number(count).rightJustified(5, '0');
}

// Two digits each of hours, minutes, seconds and frames.
QByteArray digitsOf(const std::array<char, 4> &timecodeBytes)
{
    QByteArray digits;
    for (const char b : timecodeBytes)
        digits += QByteArray::number(quint8(b)).rightJustified(2, '0').right(2);
    return digits;
}

// TTI JC of a horizontal alignment: left 1, right 3, centred (and the rest) 2.
qint32 justificationOf(qint32 halign)
{
    return halign == 0 ? 1 : halign == 2 ? 3 : 2;
}

} // namespace

EBUExporterQV::EBUExporterQV() : EBUExporterQV(ExportFormats::ebu) {}

EBUExporterQV::EBUExporterQV(const ExportFormat &format)
    : TitleExporterQV(format), MaximumNumberOfDisplayableRows(QStringLiteral("99")),
      VerticalPosition(2), JustificationCode(2), DisplayStandardCode(QStringLiteral("0"))
{
}

QString EBUExporterQV::GetTextEncodingListEvent() const
{
    QStringList names;
    for (const CodeTable &table : codeTables)
        names << QLatin1String(table.encoding);
    return names.join(u';');
}

QString EBUExporterQV::GetCreatorEvent() const
{
    return QStringLiteral("EBUS");
}

QString EBUExporterQV::GetTypeEvent() const
{
    return QStringLiteral("EBUS");
}

bool EBUExporterQV::IsBinaryEvent() const
{
    return true;
}

QString EBUExporterQV::GetEBUCharacterCode() const
{
    QString name;
    DictionaryExtensions::GetString(dict, QStringLiteral("textencoding"), name);
    for (const CodeTable &table : codeTables) {
        if (Text::equalsIgnoreCase(name, QLatin1String(table.encoding)))
            return QLatin1String(table.code);
    }
    return QStringLiteral("00");
}

std::array<char, 4> EBUExporterQV::tc2ebu(const TimeCode &timecode) const
{
    // The label's digit pairs HH MM SS FF, as its text would give them,
    // without writing the text.
    const qint32 label = timecode.GetTC();
    if (label < 0 || label > 99999999) {
        const QByteArray bytes = CharacterConversions::tc2ebu(timecode.GetText());
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
    return {char(label / 1000000), char(label / 10000 % 100), char(label / 100 % 100), char(label % 100)};
}

QByteArray EBUExporterQV::UTF82LatinEBU(const QString &text, QList<char32_t> *uncoded)
{
    return EbuTextCoding::encodeLatin(text, [this](RAMstream &out) { AddFormatEvent(out); }, uncoded);
}

QString EBUExporterQV::simplifiedFor(const QString &text, const QString &characterCodeTable)
{
    if (SimplifyText(text) == text)
        return text;
    QString simple;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        simple += EbuTextCoding::holds(characterCodeTable, c) ? one : SimplifyText(one);
    }
    return simple;
}

QByteArray EBUExporterQV::textField(const OneTitle &title, const QString &text, const QString &characterCodeTable,
                                    const TextEncoding &alphabet)
{
    if (text.isEmpty())
        return {};
    const QString simple = simplifiedFor(text, characterCodeTable);
    QByteArray bytes;
    QList<char32_t> uncoded;
    if (alphabet.isNull()) {
        bytes = UTF82LatinEBU(simple, &uncoded);
    } else {
        bytes = alphabet.encode(simple, TextEncoding::Bom::None, &uncoded);
        bytes.replace("\r\n", QByteArray(1, lineBreak));
        bytes.replace('\n', lineBreak);
        bytes.replace('\r', lineBreak);
    }
    uncodable.add(uncoded);
    const Subtitle &titleStyle = title.outputStyle();
    if (titleStyle.underline)
        bytes = underlineOn + bytes + underlineOff;
    if (titleStyle.italic)
        bytes = italicsOn + bytes + italicsOff;
    for (const auto &tag : tagCodes) {
        if (!bytes.contains('<'))
            break;
        bytes.replace(tag.tag, tag.code);
        bytes.replace(QByteArray(tag.tag).toUpper(), tag.code);
    }
    return RowsStartPlain ? facesOpenedPerRow(bytes) : bytes;
}

void EBUExporterQV::warnUncoded(const QString &characterCodeTable)
{
    if (uncodable.isEmpty())
        return;
    QString chosen;
    QStringList holdAll, holdSome;
    for (const CodeTable &table : codeTables) {
        const QString name = u'"' + QLatin1String(table.encoding) + u'"';
        if (characterCodeTable == QLatin1String(table.code)) {
            chosen = name;
            continue;
        }
        qsizetype held = 0;
        for (const char32_t c : uncodable.characters())
            held += EbuTextCoding::holds(QLatin1String(table.code), c) ? 1 : 0;
        if (held == uncodable.characters().size())
            holdAll << name;
        else if (held > 0)
            holdSome << name;
    }
    const bool one = uncodable.count() == 1;
    // Where the characters could go: one whole sentence per form, as the
    // languages bend "table", "hold" and "it" differently.
    QString where;
    if (holdAll.size() == 1)
        where = one ? Labels::text("ebutableholdsit", "the code table ^1 holds it.", {holdAll[0]})
                    : Labels::text("ebutableholdsthem", "the code table ^1 holds them.", {holdAll[0]});
    else if (!holdAll.isEmpty())
        where = one ? Labels::text("ebutablesholdit", "the code tables ^1 hold it.", {listed(holdAll)})
                    : Labels::text("ebutablesholdthem", "the code tables ^1 hold them.", {listed(holdAll)});
    else if (holdSome.size() == 1)
        where = Labels::text("ebutableholdssome", "the code table ^1 holds some of them.", {holdSome[0]});
    else if (!holdSome.isEmpty())
        where = Labels::text("ebutablesholdsome", "the code tables ^1 each hold some of them.", {listed(holdSome)});
    else
        where = one ? Labels::text("ebunotableholdsit", "none of the format's code tables holds it.")
                    : Labels::text("ebunotableholdsthem", "none of the format's code tables holds them.");
    const QStringList values{uncodable.summary(titles), chosen, where};
    if (EbuTextCoding::isoAlphabet(characterCodeTable).isNull())
        Warn(one ? Labels::text("ebuuncodedoneleftout", "^1 cannot be coded in the code table ^2 and was left out; ^3", values)
                 : Labels::text("ebuuncodedmanyleftout", "^1 cannot be coded in the code table ^2 and were left out; ^3",
                                values));
    else
        Warn(one ? Labels::text("ebuuncodedonequestion",
                                "^1 cannot be coded in the code table ^2 and was written as \"?\"; ^3", values)
                 : Labels::text("ebuuncodedmanyquestion",
                                "^1 cannot be coded in the code table ^2 and were written as \"?\"; ^3", values));
}

void EBUExporterQV::warnUnshown(const QList<qint32> &titleNumbers)
{
    if (titleNumbers.isEmpty())
        return;
    Warn(titleNumbers.size() == 1
             ? Labels::text("ebutoomanyrowsone",
                            "Teletext rows 1 to 23 cannot hold all the rows of ^1: its last rows will not be shown.",
                            {TitleNumbers::named(titleNumbers)})
             : Labels::text("ebutoomanyrowsmany",
                            "Teletext rows 1 to 23 cannot hold all the rows of ^1: their last rows will not be shown.",
                            {TitleNumbers::named(titleNumbers)}));
}

bool EBUExporterQV::WritesTitleEvent(const OneTitle &title) const
{
    return IsTimed(title) && !title.GetText().isEmpty();
}

EBUExporterQV::Placement EBUExporterQV::placementOf(const QByteArray &) const
{
    return {VerticalPosition, true};
}

void EBUExporterQV::refuseUnnumberable() const
{
    // Only a longer list can hold too many; its titles are counted from
    // their blocks, without making them.
    if (titles.size() <= mostSubtitles)
        return;
    qsizetype numbered = 0;
    titles.forEachSource([&numbered](QStringView block) {
        const TitleBlock::LineViews lines = TitleBlock::lineViews(block);
        // The text is empty unless a text line is, or two of them are.
        qsizetype textLines = 0;
        bool text = false;
        for (const QStringView line : lines) {
            if (TitleBlock::kind(line) != TitleBlock::LineKind::Command)
                text = text || !line.isEmpty() || ++textLines > 1;
        }
        if (!text)
            return;
        const TitleBlock::Timing timing = TitleBlock::timingOf(lines);
        if (!timing.in.isEmpty() && !timing.out.isEmpty())
            ++numbered;
    });
    if (numbered > mostSubtitles)
        throw ExportError(Labels::text("ebutoomanysubtitles", "An EBU STL file numbers at most ^1 subtitles; this document has ^2.",
                                       {QString::number(mostSubtitles), QString::number(numbered)}));
}

void EBUExporterQV::writeGeneralInformation(RAMstream &stream, const QString &dfc, const QString &cct,
                                            qint32 blocks, qint32 subtitles, const std::array<char, 4> &firstCue) const
{
    const QString date = Date::now().sqlDateTime();
    const QString yymmdd = date.mid(2, 2) + date.mid(5, 2) + date.mid(8, 2);
    const QString tcd = QStringLiteral("Quoravista Corantine ") + application.shortVersion;
    stream.Write(QByteArray("850"));                        // CPN
    stream.Write(dfc);                                      // DFC
    stream.Write(field(DisplayStandardCode, 1));            // DSC
    stream.Write(cct);                                      // CCT
    stream.Write(QByteArray("00"));                         // LC
    stream.Write(field(documentname, 32));                  // OPT
    stream.Write(field({}, 32));                            // OET
    stream.Write(field(documentname, 32));                  // TPT
    stream.Write(field({}, 32));                            // TET
    stream.Write(field({}, 32));                            // TN
    stream.Write(field(tcd, 32));                           // TCD
    stream.Write(field({}, 16));                            // SLR
    stream.Write(field(yymmdd, 6));                         // CD
    stream.Write(field(yymmdd, 6));                         // RD
    stream.Write(QByteArray("00"));                         // RN
    stream.Write(fiveDigits(blocks));                       // TNB
    stream.Write(fiveDigits(subtitles));                    // TNS
    stream.Write(QByteArray("001"));                        // TNG
    stream.Write(QByteArray("99"));                         // MNC
    stream.Write(field(MaximumNumberOfDisplayableRows, 2)); // MNR
    stream.Write(QByteArray("1"));                          // TCS
    stream.Write(digitsOf(firstCue));                       // TCP
    stream.Write(digitsOf(firstCue));                       // TCF
    stream.Write(QByteArray("11SUI"));                      // TND, DSN, CO
    stream.Write(field({}, gsiSize - stream.Position()));
}

QByteArray EBUExporterQV::ExportEvent()
{
    TimeCode timecode = GetTimeCode();
    const QString dfc = diskFormatCode(style->framerate);
    if (dfc.isEmpty())
        throw ExportError(Labels::text("ebuunsupportedrate",
                                       "EBU STL files are written at 24, 25, 29.97 or 30 frames per second; this "
                                       "document's rate is ^1.",
                                       {style->framerate}));
    refuseUnnumberable();
    const QString cct = GetEBUCharacterCode();
    const TextEncoding alphabet = EbuTextCoding::isoAlphabet(cct);
    const bool latin = alphabet.isNull();
    uncodable.clear();

    // Every subtitle is coded before anything is written, so that a list
    // the format cannot hold is refused whole.
    struct Numbered {
        std::array<char, 4> in, out;
        QByteArray text;
        qint32 justification;
        qint32 verticalPosition;
    };
    QList<Numbered> subtitles;
    QList<qint32> unshown;
    // Every subtitle's block ends, one after the other: counted for the
    // header and walked again by the writing.
    QList<qsizetype> blockEnds;
    std::array<char, 4> firstCue{};
    bool firstCueSeen = false;
    const qint32 count = qint32(titles.size());
    subtitles.reserve(std::min(count, mostSubtitles));
    TitleTally textless = TitleTally::textlessLeftOut();
    StandIns standIns;
    ForEachTitle([&](OneTitle &title, qint32 index) {
        if (IsTimed(title)) {
            JustificationCode = justificationOf(title.outputStyle().halign);
            timecode.SetText(title.GetInPoint());
            const std::array<char, 4> in = tc2ebu(timecode);
            timecode.SetText(title.GetOutPoint());
            const std::array<char, 4> out = tc2ebu(timecode);
            if (!firstCueSeen) {
                firstCueSeen = true;
                firstCue = in;
            }
            if (title.GetText().isEmpty())
                textless.add(index + 1);
            // A row of blanks is none to the format's readers.
            QByteArray text =
                textField(title, standIns.withoutBlankLines(title.GetText(), index + 1), cct, alphabet);
            if (!text.isEmpty()) {
                const Placement placement = placementOf(text);
                if (!placement.whole)
                    unshown << index + 1;
                appendBlockEnds(blockEnds, text, latin);
                subtitles.append({in, out, std::move(text), JustificationCode, placement.verticalPosition});
            }
        }
        // With one title or none the step has no scale: nothing to report.
        const qsizetype numbered = subtitles.size();
        if (numbered % 10 == 0 && count > 1)
            Progress(qint32(10 + 40 * qint64(numbered) / (count - 1)));
    });
    const qsizetype blocks = blockEnds.size();
    if (blocks > maxBlocks)
        throw ExportError(Labels::text("ebutoomanyblocks",
                                       "An EBU STL file holds at most ^1 text blocks; the titles of this document "
                                       "need ^2.",
                                       {QString::number(maxBlocks), QString::number(blocks)}));

    RAMstream stream(0, gsiSize + ttiSize * qint32(blocks));
    stream.littleendian(true);
    writeGeneralInformation(stream, dfc, cct, qint32(blocks), qint32(subtitles.size()), firstCue);
    // Each block is put together whole and written at once; the blocks of
    // a subtitle share all but their extension number and their text.
    char tti[ttiSize];
    constexpr qsizetype textAt = ttiSize - textFieldSize;
    qint32 number = 0;
    qsizetype nextEnd = 0;
    for (const Numbered &subtitle : subtitles) {
        ++number;
        tti[0] = char(SubtitleGroupNumber);
        tti[1] = char(number & 0xFF); // SN, little-endian
        tti[2] = char(number >> 8 & 0xFF);
        tti[4] = 0; // CS
        std::copy(subtitle.in.begin(), subtitle.in.end(), tti + 5);
        std::copy(subtitle.out.begin(), subtitle.out.end(), tti + 9);
        tti[13] = char(subtitle.verticalPosition);
        tti[14] = char(subtitle.justification);
        tti[15] = 0; // CF
        qsizetype from = 0;
        // A subtitle's text is never empty: it has one block at least.
        for (qint32 part = 0; from < subtitle.text.size(); ++part) {
            const qsizetype end = blockEnds[nextEnd++];
            tti[3] = end == subtitle.text.size() ? lastBlock : char(part); // EBN
            std::copy(subtitle.text.constData() + from, subtitle.text.constData() + end, tti + textAt);
            std::fill(tti + textAt + (end - from), tti + ttiSize, unusedSpace);
            stream.Write(QByteArray::fromRawData(tti, ttiSize));
            from = end;
        }
    }
    Warn(textless.message());
    Warn(standIns.message());
    warnUncoded(cct);
    warnUnshown(unshown);
    return stream.ReadAll();
}

#include "export/EBUExporterQV.h"

#include "export/ExportFormats.h"
#include "platform/Date.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "support/Labels.h"
#include "support/RAMstream.h"
#include "titles/CharacterConversions.h"
#include "titles/EbuTextCoding.h"
#include "titles/OneTitle.h"

#include <algorithm>

constinit const ExportFormat ExportFormats::ebu = {
    .label = "EBU (stl binary)",
    .make = makeExporter<EBUExporterQV>,
    .extension = ".stl",
    .options = EBUExporterQV::options,
};

namespace {

using namespace EbuTextCoding;

// At least one byte of the text field is unused space.
constexpr qint32 maxTextBytes = textFieldSize - 1;
// Subtitle numbers are 16 bits and start at 1 (TNB's five digits would allow more).
constexpr qint32 maxSubtitles = 65535;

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

// "A", "A and B", "A, B and C".
QString listed(const QStringList &names)
{
    if (names.size() < 2)
        return names.join(QString());
    return Labels::text("listand", "^1 and ^2",
                        {names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last()});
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

QByteArray EBUExporterQV::textField(const OneTitle &title, const QString &characterCodeTable,
                                    const TextEncoding &alphabet)
{
    const QString text = title.GetText();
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
    return bytes;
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

void EBUExporterQV::writeGeneralInformation(RAMstream &stream, const QString &dfc, const QString &cct,
                                            qint32 blocks, const std::array<char, 4> &firstCue) const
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
    stream.Write(fiveDigits(blocks));                       // TNS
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
    ExportEventPrepareEvent();
    TimeCode timecode = GetTimeCode();
    const QString dfc = diskFormatCode(style->framerate);
    if (dfc.isEmpty())
        throw ExportError(Labels::text("ebuunsupportedrate", "EditTitle:dumpEBUfile unsupported framerate ^1", {style->framerate}));
    const QString cct = GetEBUCharacterCode();
    const TextEncoding alphabet = EbuTextCoding::isoAlphabet(cct);
    uncodable.clear();

    // Every block is coded before anything is written, so that a list the
    // format cannot number is refused whole; past the most it can number,
    // blocks are only counted.
    struct Block {
        std::array<char, 4> in, out;
        QByteArray text;
        qint32 justification;
    };
    QList<Block> blocks;
    qsizetype subtitles = 0;
    std::array<char, 4> firstCue{};
    bool firstCueSeen = false;
    const qint32 count = qint32(titles.size());
    blocks.reserve(std::min(count, maxSubtitles));
    ForEachTitle([&](OneTitle &title) {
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
            const QByteArray text = textField(title, cct, alphabet);
            if (!text.isEmpty() && ++subtitles <= maxSubtitles)
                blocks.append({in, out, text.left(maxTextBytes), JustificationCode});
        }
        // With one title or none the step has no scale: nothing to report.
        if (subtitles % 10 == 0 && count > 1)
            Progress(qint32(10 + 40 * qint64(subtitles) / (count - 1)));
    });
    if (subtitles > maxSubtitles)
        throw ExportError(Labels::text("ebutoomanysubtitles", "An EBU STL file numbers at most ^1 subtitles; this document has ^2.",
                                       {QString::number(maxSubtitles), QString::number(subtitles)}));

    RAMstream stream(0, gsiSize + ttiSize * qint32(blocks.size()));
    stream.littleendian(true);
    writeGeneralInformation(stream, dfc, cct, qint32(blocks.size()), firstCue);
    // Each block is put together whole and written at once.
    char tti[ttiSize];
    qint32 number = 0;
    for (const Block &block : blocks) {
        ++number;
        tti[0] = char(SubtitleGroupNumber);
        tti[1] = char(number & 0xFF); // SN, little-endian
        tti[2] = char(number >> 8 & 0xFF);
        tti[3] = char(0xFF); // EBN: no extension blocks
        tti[4] = 0;          // CS
        std::copy(block.in.begin(), block.in.end(), tti + 5);
        std::copy(block.out.begin(), block.out.end(), tti + 9);
        tti[13] = char(VerticalPosition);
        tti[14] = char(block.justification);
        tti[15] = 0; // CF
        constexpr qsizetype textAt = ttiSize - textFieldSize;
        std::copy(block.text.begin(), block.text.end(), tti + textAt);
        std::fill(tti + textAt + block.text.size(), tti + ttiSize, unusedSpace);
        stream.Write(QByteArray::fromRawData(tti, ttiSize));
    }
    warnUncoded(cct);
    return stream.ReadAll();
}

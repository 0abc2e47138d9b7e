#include "export/EBUExporterQV.h"

#include "platform/Date.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "support/RAMstream.h"
#include "titles/CharacterConversions.h"
#include "titles/EbuTextCoding.h"
#include "titles/OneTitle.h"

#include <algorithm>
#include <limits>

namespace {

using namespace EbuTextCoding;

// At least one byte of the text field is unused space.
constexpr qint32 maxTextBytes = textFieldSize - 1;
constexpr qint32 tnbPosition = 238;
constexpr qint32 tnsPosition = 243;
constexpr qint32 tcpPosition = 256;
constexpr qint32 tcfPosition = 264;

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

// A count as five digits: its last five, zero-padded.
QByteArray fiveDigits(qint32 count)
{
    return QByteArray::number(count % 100000).rightJustified(5, '0');
}

// Two digits each of hours, minutes, seconds and frames.
QByteArray digitsOf(const QByteArray &timecodeBytes)
{
    QByteArray digits;
    for (const char b : timecodeBytes)
        digits += QByteArray::number(quint8(b)).rightJustified(2, '0').right(2);
    return digits;
}

ExportError tooLarge()
{
    return ExportError(QStringLiteral("The EBU STL file is too large to be built in memory"));
}

// TTI JC of a horizontal alignment: left 1, right 3, centred (and the rest) 2.
qint32 justificationOf(qint32 halign)
{
    return halign == 0 ? 1 : halign == 2 ? 3 : 2;
}

} // namespace

EBUExporterQV::EBUExporterQV()
    : mylabel(QStringLiteral("EBU (stl binary)")), MaximumNumberOfDisplayableRows(QStringLiteral("99")),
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

std::optional<Dictionary> EBUExporterQV::GetDefaultDictEvent() const
{
    Dictionary defaults;
    defaults.setValue(QStringLiteral("textencoding"), QStringLiteral("Latin"));
    return defaults;
}

QString EBUExporterQV::GetCreatorEvent() const
{
    return QStringLiteral("EBUS");
}

QString EBUExporterQV::GetTypeEvent() const
{
    return QStringLiteral("EBUS");
}

QString EBUExporterQV::GetLabelEvent() const
{
    return mylabel;
}

QString EBUExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".stl");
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

QByteArray EBUExporterQV::tc2ebu(const TimeCode &timecode) const
{
    return CharacterConversions::tc2ebu(timecode.GetText());
}

QByteArray EBUExporterQV::UTF82LatinEBU(const QString &text)
{
    return EbuTextCoding::encodeLatin(text, [this](RAMstream &out) { AddFormatEvent(out); });
}

const Subtitle &EBUExporterQV::styleOf(const OneTitle &title) const
{
    return title.style() ? *title.style() : *style;
}

QByteArray EBUExporterQV::textField(const OneTitle &title, const QString &characterCodeTable)
{
    const QString text = title.GetText();
    if (text.isEmpty())
        return {};
    const QString simple = SimplifyText(text);
    QByteArray bytes;
    const TextEncoding alphabet = EbuTextCoding::isoAlphabet(characterCodeTable);
    if (alphabet.isNull()) {
        bytes = UTF82LatinEBU(simple);
    } else {
        bytes = alphabet.encode(simple);
        bytes.replace("\r\n", QByteArray(1, lineBreak));
        bytes.replace('\n', lineBreak);
        bytes.replace('\r', lineBreak);
    }
    if (styleOf(title).italic)
        bytes = italicsOn + bytes + italicsOff;
    bytes.replace("<i>", QByteArray(1, italicsOn));
    bytes.replace("</i>", QByteArray(1, italicsOff));
    return bytes;
}

void EBUExporterQV::writeGeneralInformation(RAMstream &stream, const QString &dfc, const QString &cct) const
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
    stream.Write(fiveDigits(0));                            // TNB
    stream.Write(fiveDigits(0));                            // TNS
    stream.Write(QByteArray("001"));                        // TNG
    stream.Write(QByteArray("99"));                         // MNC
    stream.Write(field(MaximumNumberOfDisplayableRows, 2)); // MNR
    stream.Write(QByteArray("1"));                          // TCS
    stream.Write(QByteArray("00000000"));                   // TCP
    stream.Write(QByteArray("00000000"));                   // TCF
    stream.Write(QByteArray("11SUI"));                      // TND, DSN, CO
    stream.Write(field({}, gsiSize - stream.Position()));
}

QByteArray EBUExporterQV::ExportEvent()
{
    ExportEventPrepareEvent();
    TimeCode timecode = GetTimeCode();
    const QString dfc = diskFormatCode(style->framerate);
    if (dfc.isEmpty())
        throw ExportError(QStringLiteral("EditTitle:dumpEBUfile unsupported framerate ") + style->framerate);
    const QString cct = GetEBUCharacterCode();

    // Room for a block per title in one step: the stream never grows while
    // the blocks are written, and its length is exactly what was written.
    const qint64 room = gsiSize + qint64(ttiSize) * titles.size();
    RAMstream stream(0, qint32(std::min<qint64>(room, std::numeric_limits<qint32>::max())));
    stream.littleendian(true);

    writeGeneralInformation(stream, dfc, cct);

    const qint32 count = qint32(titles.size());
    qint32 blocks = 0;
    bool firstCue = true;
    ForEachTitle([&](OneTitle &title) {
        if (IsTimed(title)) {
            JustificationCode = justificationOf(styleOf(title).halign);
            timecode.SetText(title.GetInPoint());
            const QByteArray in = tc2ebu(timecode);
            timecode.SetText(title.GetOutPoint());
            const QByteArray out = tc2ebu(timecode);
            if (firstCue) {
                firstCue = false;
                stream.Position(tcpPosition);
                stream.Write(digitsOf(in));
                stream.Position(tcfPosition);
                stream.Write(digitsOf(in));
                stream.Position(stream.Length());
            }
            const QByteArray text = textField(title, cct);
            if (!text.isEmpty()) {
                ++blocks;
                stream.WriteByte(SubtitleGroupNumber);
                stream.WriteShort(blocks);
                stream.WriteByte(0xFF); // EBN: no extension blocks
                stream.WriteByte(0);    // CS
                stream.Write(in);
                stream.Write(out);
                stream.WriteByte(VerticalPosition);
                stream.WriteByte(JustificationCode);
                stream.WriteByte(0); // CF
                stream.Write(text.left(maxTextBytes));
                if (stream.Error())
                    throw tooLarge();
                stream.Write(QByteArray(gsiSize + qint64(ttiSize) * blocks - stream.Position(), unusedSpace));
            }
        }
        // With one title or none the step has no scale: nothing to report.
        if (blocks % 10 == 0 && count > 1)
            Progress(qint32(10 + 40 * qint64(blocks) / (count - 1)));
    });

    stream.Position(tnbPosition);
    stream.Write(fiveDigits(blocks));
    stream.Position(tnsPosition);
    stream.Write(fiveDigits(blocks));
    if (stream.Error())
        throw tooLarge();
    return stream.ReadAll();
}

#include "import/CapMakerPlusConverter.h"

#include "import/CaptionMakerTitles.h"
#include "import/ImportReading.h"
#include "platform/Text.h"
#include "rtf/RTFTextTagged.h"
#include "rtf/RtfParser.h"
#include "support/ByteReader.h"
#include "timecode/TimecodeDigits.h"

namespace {

constexpr quint8 recordMarker = 0x0B;
constexpr qsizetype timecodeLength = 11;
constexpr qsizetype skippedValues = 12;
constexpr quint8 longLength = 0xFF;

// A caption's RTF may stand behind up to 14 stray characters.
constexpr qsizetype strayCharacters = 14;

// HH:MM:SS:FF with any of ":", ";" and "." between the pairs, whatever the
// values, and not the zero timecode: a record's in point that the rate may
// not hold. Stray bytes hardly ever take this shape behind a marker.
bool hasRecordShape(const QString &in)
{
    if (in.size() != timecodeLength)
        return false;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        const bool ok = i % 3 == 2 ? (c == u':' || c == u';' || c == u'.') : (c >= u'0' && c <= u'9');
        if (!ok)
            return false;
    }
    return TimecodeDigits::read(in) != 0;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat capMakerPlus; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::capMakerPlus = {
    .label = "CapMaker Plus (.cap)",
    .converter = makeConverter<CapMakerPlusConverter>,
    .binary = true,
};

CapMakerPlusConverter::CapMakerPlusConverter()
    : CaptionMakerConverter(ImportFormats::capMakerPlus, QByteArrayLiteral("CapMaker Plus"), QStringLiteral("CapMaker Plus"))
{
}

QString CapMakerPlusConverter::CleanText(const QByteArray &text) const
{
    const QByteArray trimmed = text.trimmed();
    // Where the RTF starts: 0 for RTF, 1 to 14 behind stray characters, -1 for plain text.
    const qsizetype at = ImportReading::rtfStart(trimmed, strayCharacters);
    if (at < 0)
        return CaptionText(text);
    // Characters in front of the RTF are not caption text: the RTF is read from its group on.
    RtfParser parser;
    parser.SetCancelToken(cancel);
    RTFTextTagged target;
    parser.Parse(trimmed.mid(at), target);
    return Text::toCR(target.Text());
}

void CapMakerPlusConverter::ReadRecords(const QByteArray &bytes, CaptionMakerTitles &titles, bool &cutShort)
{
    const qsizetype size = bytes.size();
    qsizetype p = 0;
    while (p < size) {
        // One scan step; a record that is not all there or not valid ends it where it stands.
        ByteReader reader(bytes, p);
        if (reader.u8() != recordMarker) {
            p = reader.position();
        } else if (!reader.has(timecodeLength)) {
            cutShort = true;
            p = reader.position();
        } else {
            const QString in = QString::fromLatin1(reader.bytes(timecodeLength));
            p = reader.position();
            const bool timecode = titles.isTimecode(in);
            if (timecode || hasRecordShape(in)) {
                reader.skip(skippedValues);
                qsizetype length = reader.u8();
                if (!reader.failed() && length == longLength)
                    length = reader.u16le(); // unsigned: up to 65535
                if (!reader.failed())
                    p = reader.position(); // the scan goes on through the caption's own bytes
                const QByteArray caption = reader.bytes(length);
                if (reader.failed())
                    cutShort = true;
                else if (timecode)
                    titles.add(in, CleanText(caption));
                else
                    titles.skip(in, CleanText(caption));
            }
        }
        if (StepDone(p, size))
            break;
    }
}

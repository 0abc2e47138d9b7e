#include "import/CapMakerPlusConverter.h"

#include "import/CaptionMakerTitles.h"
#include "import/ImportReading.h"
#include "platform/Text.h"
#include "rtf/RTFTextTagged.h"
#include "rtf/RtfParser.h"
#include "support/ByteReader.h"

namespace {

constexpr quint8 recordMarker = 0x0B;
constexpr qsizetype timecodeLength = 11;
constexpr qsizetype skippedValues = 12;
constexpr quint8 longLength = 0xFF;

// A caption's RTF may stand behind up to 14 stray characters.
constexpr qsizetype strayCharacters = 14;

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
            if (titles.isTimecode(in)) {
                reader.skip(skippedValues);
                qsizetype length = reader.u8();
                if (!reader.failed() && length == longLength)
                    length = reader.u16le(); // unsigned: up to 65535
                if (!reader.failed())
                    p = reader.position(); // the scan goes on through the caption's own bytes
                const QByteArray caption = reader.bytes(length);
                if (reader.failed())
                    cutShort = true;
                else
                    titles.add(in, CleanText(caption));
            }
        }
        if (StepDone(p, size))
            break;
    }
}

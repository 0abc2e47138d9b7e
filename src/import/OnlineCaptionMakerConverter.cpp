#include "import/OnlineCaptionMakerConverter.h"

#include "import/CaptionMakerTitles.h"
#include "support/ByteReader.h"

namespace {

constexpr qsizetype fileHeader = 54;
constexpr qsizetype timecodeLength = 11;

bool isControlCode(quint8 byte)
{
    return byte == 0x14 || byte == 0x17;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat onlineCaptionMaker; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::onlineCaptionMaker = {
    .label = "Online CaptionMaker (.onl)",
    .converter = makeConverter<OnlineCaptionMakerConverter>,
    .binary = true,
};

OnlineCaptionMakerConverter::OnlineCaptionMakerConverter()
    : CaptionMakerConverter(ImportFormats::onlineCaptionMaker, QByteArrayLiteral("Online CaptionMaker"), QStringLiteral("Online CaptionMaker"))
{
}

QString OnlineCaptionMakerConverter::CleanCaption(const QByteArray &caption) const
{
    QByteArray kept;
    bool textSinceBreak = false;
    ByteReader reader(caption);
    // The caption's last byte is never text: it is read, but not kept.
    while (reader.remaining() > 1) {
        const quint8 b = reader.u8();
        if (isControlCode(b)) {
            if (textSinceBreak)
                kept += '\r';
            textSinceBreak = false;
            reader.skip(1); // the code's second byte; it may be the dropped last one
        } else {
            textSinceBreak = true;
            if (b != 0xB3 && b != 0x00)
                kept += char(b);
        }
    }
    return CaptionText(kept);
}

void OnlineCaptionMakerConverter::ReadRecords(const QByteArray &bytes, CaptionMakerTitles &titles, bool &cutShort)
{
    const qsizetype size = bytes.size();
    qsizetype p = fileHeader;
    // Fewer than 12 bytes left hold no record: the reading ends there.
    while (p + timecodeLength < size) {
        ByteReader reader(bytes, p);
        const QString in = QString::fromLatin1(reader.bytes(timecodeLength));
        const qsizetype captionStart = reader.position();
        qsizetype end = bytes.indexOf('\0', captionStart);
        if (end < 0) { // no 0x00 before the end: the caption is what is there
            cutShort = true;
            end = size;
        }
        const QByteArray caption = reader.bytes(end - captionStart);
        p = end + 1;
        titles.add(in, caption.isEmpty() ? QString() : CleanCaption(caption));
        if (StepDone(p, size))
            break;
    }
}

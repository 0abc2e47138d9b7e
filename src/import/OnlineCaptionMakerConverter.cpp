#include "import/OnlineCaptionMakerConverter.h"

#include "import/BinaryImport.h"
#include "import/CaptionMakerTitles.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "support/ByteReader.h"
#include "timecode/TimeCodeOld.h"

namespace {

constexpr qsizetype fileHeader = 54;
constexpr qsizetype timecodeLength = 11;

bool isControlCode(quint8 byte)
{
    return byte == 0x14 || byte == 0x17;
}

} // namespace

OnlineCaptionMakerConverter::OnlineCaptionMakerConverter()
{
    label = QStringLiteral("Online CaptionMaker (.onl)");
    binaryfile = true;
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
    const TextEncoding encoding = userencoding.isNull() ? TextEncoding::isoLatin1() : userencoding;
    return Text::toCR(encoding.decode(kept));
}

void OnlineCaptionMakerConverter::DoConvertBinary(const QByteArray &bytes)
{
    if (!CaptionMakerTitles::hasMagic(bytes, QByteArrayLiteral("Online CaptionMaker"))) {
        ShowMessage(CaptionMakerTitles::magicMessage(QStringLiteral("Online CaptionMaker")));
        return;
    }
    const qsizetype size = bytes.size();
    CaptionMakerTitles titles(titlelist, Tc().Fps(), splitdistance);
    bool cutShort = false;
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
        if (Numbers::mod64(p, 10) == 0)
            Progress(Numbers::toInt32(66.0 * double(p) / double(size) + 33));
        if (UserCancelled())
            break;
    }
    titles.finish();
    if (titlelist.titles.isEmpty() && cutShort)
        ShowMessage(BinaryImport::damagedMessage(documentname));
    CreateEDL(documentname, 0, qint32(titlelist.titles.size()) - 1);
}

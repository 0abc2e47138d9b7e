/*
 * Reads a binary subtitle file block by block into titles. DoConvertBinary walks the blocks after
 * the file header, cuts the two text fields out of each and passes them to CleanText, which turns
 * the character code into text with the help of the two tables. Number and times come from fixed
 * places in the same block, and a block without usable content adds no title. After the last block
 * an edit list is made over the titles that were kept.
 */
#include "import/c890Converter.h"

#include "import/BinaryImport.h"
#include "import/ConverterTime.h"
#include "support/ByteReader.h"
#include "timecode/TimeCodeOld.h"

namespace {

constexpr qsizetype fileHeader = 384;
constexpr qsizetype blockSize = 128;
constexpr qsizetype blockHeader = 12; // through the out-time
constexpr qsizetype firstField = 20;
constexpr qsizetype secondField = 77;
constexpr char fieldEnd = 0x7F;

struct Low {
    quint8 byte;
    char16_t character;
};
// Bytes below 0x80 that are not listed stand for their own code, so 0x41 is "A". 0x5B, 0x5D and
// 0x7E are letters here, not the ASCII brackets and tilde.
const Low lowBytes[] = {
    {0x01, u'\u00E7'}, {0x06, u'\u015F'}, {0x11, u'\u00C7'}, {0x14, u'\u00B2'}, {0x16, u'\u015E'},
    {0x1B, u'\u00E6'}, {0x1C, u'\u00F8'}, {0x1D, u'\u00E5'}, {0x5B, u'\u0130'}, {0x5D, u'\u00C5'},
    {0x7E, u'\u0131'},
};

struct AccentRow {
    quint8 prefix;
    const char16_t *row; // aligned with the letter key "aceinouyACEINOUY"
};
// A row has one character for each of the sixteen key letters, and a letter that does not take the
// accent stands plain to keep the places aligned. After 0x81 an "e", third in the key, gives the
// third character, e with a grave accent.
const AccentRow accentRows[] = {
    {0x81, u"\u00E0c\u00E8\u00ECn\u00F2\u00F9y\u00C0C\u00C8\u00CCN\u00D2\u00D9Y"},
    {0x82, u"\u00E1c\u00E9\u00EDn\u00F3\u00FAy\u00C1C\u00C9\u00CDN\u00D3\u00DAY"},
    {0x83, u"\u00E2c\u00EA\u00EEn\u00F4\u00FBy\u00C2C\u00CA\u00CEN\u00D4\u00DBY"},
    {0x85, u"\u00E3cei\u00F1\u00F5uy\u00C3CEI\u00D1\u00D5UY"},
    {0x86, u"\u00E4c\u00EB\u00EFn\u00F6\u00FC\u00FF\u00C4C\u00CB\u00CFN\u00D6\u00DC\u0178"},
    {0x87, u"a\u00E7einouyA\u00C7EINOUY"},
    {0x8C, u"\u00E5ceinouy\u00C5CEINOUY"},
};

// Null tells CleanText that the byte is no accent prefix, and it goes on to test the other codes.
const char16_t *accentRow(quint8 prefix)
{
    for (const AccentRow &r : accentRows) {
        if (r.prefix == prefix)
            return r.row;
    }
    return nullptr;
}

QChar lowCharacter(quint8 byte)
{
    for (const Low &l : lowBytes) {
        if (l.byte == byte)
            return QChar(l.character);
    }
    return QChar(byte);
}

// The field from `offset` of the block up to its first 0x7F, or to the block's end.
QByteArray field(const QByteArray &block, qsizetype offset)
{
    // Required by the call but not used: DoConvertBinary judges a short block by its size. The
    // qMax below keeps the length from going negative where a cut block ends before the field
    // starts.
    bool missing = false;
    QByteArray bytes = BinaryImport::bytesAt(block, offset, qMax<qsizetype>(block.size() - offset, 0), missing);
    const qsizetype end = bytes.indexOf(fieldEnd);
    return end < 0 ? bytes : bytes.left(end);
}

} // namespace

namespace ImportFormats {
extern const ImportFormat cavena890; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::cavena890 = {
    .label = "Cavena (.890)",
    .converter = makeConverter<c890Converter>,
    .binary = true,
};

c890Converter::c890Converter() : cTitlelistConverter(ImportFormats::cavena890) {}

QString c890Converter::CleanText(const QByteArray &s) const
{
    QString text;
    bool italic = false;
    ByteReader reader(s);
    while (!reader.atEnd()) {
        const quint8 b = reader.u8();
        if (b < 0x80) {
            text += lowCharacter(b);
        } else if (const char16_t *row = accentRow(b)) {
            // A prefix before no key letter keeps both bytes visible.
            if (!reader.has(1)) {
                text += BinaryImport::marker(b);
                continue;
            }
            const quint8 letter = reader.u8();
            const QString character = BinaryImport::accented(row, letter);
            text += character.isEmpty() ? BinaryImport::marker(b, letter) : character;
        } else if (b == 0x89) {
            // A second reader looks at the next byte without taking it. Only a G is then skipped;
            // any other byte is left for the next pass, which reads it as usual.
            ByteReader next(s, reader.position());
            const quint8 letter = next.u8();
            if (letter == 'G' || letter == 'g') {
                text += letter == 'G' ? QChar(0x011E) : QChar(0x011F);
                reader.skip(1);
            }
        } else if (b == 0x88) {
            text += QStringLiteral("<i>");
            italic = true;
        } else if (b == 0x98) {
            text += QStringLiteral("</i>");
            italic = false;
        } else if (b == 0xBE) {
            text += QLatin1Char('-');
        } else {
            text += BinaryImport::marker(b);
        }
    }
    if (italic)
        text += QStringLiteral("</i>");
    return text;
}

void c890Converter::DoConvertBinary(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    bool cutShort = false;
    TimeCodeOld &tc = Tc();
    // The end itself is let in, and the empty block found there ends the loop: a file of 512 bytes
    // gives one block at 384 and stops at 512.
    for (qsizetype off = fileHeader; off <= size; off += blockSize) {
        bool missing = false;
        const QByteArray block = BinaryImport::bytesAt(bytes, off, qMin(blockSize, size - off), missing);
        if (block.isEmpty()) // the data ends at a block boundary
            break;
        if (block.size() < blockHeader) { // no number and times to read: a cut-off file
            cutShort = true;
            break;
        }
        // A last block of 12 to 127 bytes still has its number and times, so it is read with
        // whatever text is left.
        cutShort = cutShort || block.size() < blockSize;
        cTitle title;
        for (const qsizetype offset : {firstField, secondField}) {
            const QString line = CleanText(field(block, offset));
            if (!line.isEmpty())
                title.lines << line;
        }
        ByteReader reader(block, 4);
        const quint32 number = reader.u16be();
        const quint32 in = reader.u24be();
        const quint32 out = reader.u24be();
        // The number counts in sixteenths of an event: 32 is event 2, while 35 is event 2 with 3
        // over and gets the line "/ event 35", which keeps the full number.
        title.eventnr = qint32(number / 16);
        // A text line, which the block writes "// event" as it escapes it.
        if (number % 16 != 0)
            title.lines << QStringLiteral("/ event ") + QString::number(number);
        // A count of a day's frames or more (the field holds up to 16,777,215)
        // is past the day: the title is skipped and named, not wrapped.
        const auto point = [&](quint32 frames) {
            return ConverterTime::pointOf(title, ConverterTime::fromFrameCount(tc, frames), QString::number(frames));
        };
        title.start = point(in);
        title.ende = point(out);
        // The event line counts as a line too: a block without text is kept at number 35 but
        // dropped at 32.
        if ((in > 0 || out > 0 || number > 0) && !title.lines.isEmpty())
            titlelist.titles << title;
    }
    // A cut-off file that still gave titles is imported without this message.
    if (titlelist.titles.isEmpty() && cutShort)
        ShowMessage(BinaryImport::damagedMessage(documentname));
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}

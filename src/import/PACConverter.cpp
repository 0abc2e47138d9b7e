/*
 * Turns a binary subtitle file into titles by walking its records one after another from byte 21.
 * For each record DoConvertBinary reads the fixed fields, gets both times from PACTimeCode, has
 * scan cut the text area into raw lines and decodes each of them. scan also tells where the next
 * record begins, so the walk depends on it. One slash flag lives through the whole walk, since a
 * slash code in one record can mark a line of a later one.
 */
#include "import/PACConverter.h"

#include "import/BinaryImport.h"
#include "import/ConverterTime.h"
#include "import/PACTextDecoding.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "support/ByteReader.h"

namespace {

constexpr qsizetype fileHeader = 21;

constexpr quint8 styleCode = 0xFE;
constexpr quint8 recordEnd = 0x00;
constexpr quint8 slashCode = 0x1F;
constexpr quint8 lineBreak = 0xFF;

struct StyleWord {
    quint8 alignment;
    const char *word;
};
const StyleWord styleWords[] = {
    {0, "right"}, {1, "left"}, {2, "center"}, {4, "right italic"}, {5, "left italic"}, {6, "center italic"},
};

// Adds the words of a style code's alignment and colour bytes, each once.
void addStyleWords(QString &style, quint8 alignment, quint8 colour)
{
    // The search gives 0 for a phrase not there yet, so after "left italic " an alignment of 1
    // finds "left" and adds nothing. A value without a row, such as 3, adds no word.
    for (const StyleWord &w : styleWords) {
        const QString word = QString::fromLatin1(w.word);
        if (w.alignment == alignment && Text::indexOfIgnoreCase(style, word) == 0)
            style += word + QLatin1Char(' ');
    }
    // The first colour of a record stays: once 3 has added its words, a later 6 changes nothing.
    if (Text::indexOfIgnoreCase(style, QStringLiteral("color")) != 0)
        return;
    if (colour == 3)
        style += QStringLiteral("color(235,235,16) ");
    else if (colour == 6)
        style += QStringLiteral("color(16,235,235) ");
}

// The text area of one record, from its start up to and including its 0x00.
struct TextArea {
    QString style;
    QList<QByteArray> lines;
    QList<bool> slashLines; // whether each of lines is a slash line, "/ " before its bytes
    qsizetype end = 0;     // the position after the record
    bool cutShort = false; // the data ended inside the record
};

// Cuts the lines of a text area. The slash flag carries over from record
// to record: a 0x1F marks the next line actually closed.
TextArea scan(const QByteArray &bytes, qsizetype p, bool &slash)
{
    TextArea area;
    const qsizetype size = bytes.size();
    qsizetype lineStart = p;
    qsizetype lineEnd = p;
    bool collecting = false;
    bool ended = false;
    // lineEnd is not moved when a line closes, so it lies before the next lineStart until another
    // ordinary byte is collected. Two breaks in a row therefore close one line, and no empty line
    // is kept.
    auto close = [&](bool bySlashRule) {
        if (lineStart >= lineEnd)
            return;
        QByteArray raw = BinaryImport::bytesAt(bytes, lineStart, lineEnd - lineStart, area.cutShort);
        const bool slashLine = bySlashRule && slash;
        if (slashLine) {
            raw.prepend("/ ");
            slash = false;
        }
        area.lines << raw;
        area.slashLines << slashLine;
    };
    while (p < size) {
        const quint8 b = BinaryImport::byteAt(bytes, p, area.cutShort);
        if (b == styleCode) {
            collecting = true;
            if (p + 3 >= size) { // the code is not all there: the record ends, its open line dropped
                area.cutShort = true;
                p = size;
                break;
            }
            const quint8 alignment = BinaryImport::byteAt(bytes, p + 1, area.cutShort);
            const quint8 colour = BinaryImport::byteAt(bytes, p + 3, area.cutShort);
            addStyleWords(area.style, alignment, colour);
            // Only a colour of 3 or 6 makes the fourth byte part of the code. In FE 02 00 41 the
            // 0x41 is no colour, so p moves by 3 and that byte is read again as the line's first
            // letter.
            p += (colour == 3 || colour == 6) ? 4 : 3;
            if (alignment <= 16) {
                // Passing false leaves a pending slash flag for a line closed later.
                close(false);
                lineStart = p;
            }
        } else if (b == recordEnd) {
            ++p;
            close(true);
            ended = true;
            break;
        } else if (b == slashCode) {
            close(true);
            p += 2;
            lineStart = p;
            slash = true;
        } else if (b == lineBreak) {
            close(true);
            ++p;
            lineStart = p;
        } else {
            ++p;
            if (collecting)
                lineEnd = p;
        }
    }
    area.end = p;
    // Only a 0x00 ends a record whole; where the data runs out first, the open line is not added.
    area.cutShort = area.cutShort || !ended;
    return area;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat pac; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::pac = {
    .label = "PAC",
    .converter = makeConverter<PACConverter>,
    .binary = true,
};

PACConverter::PACConverter() : cTitlelistConverter(ImportFormats::pac) {}

QString PACConverter::PAC2UTF8(const QByteArray &raw) const
{
    return PACTextDecoding::decode(raw);
}

QString PACConverter::PACTimeCode(const QByteArray &buffer, qsizetype pos) const
{
    ByteReader reader(buffer, pos);
    // Each half packs two decimal numbers: a w1 of 1234 gives 12 and 34, a w2 of 5612 gives 56 and
    // 12, so the label is 12:34:56:12.
    const qint32 w1 = reader.i16le();
    const qint32 w2 = reader.i16le();
    if (w1 == -1 && w2 == 0)
        return {};
    const QString two = QStringLiteral("00");
    return Text::format(Numbers::div(w1, 100), two) + QLatin1Char(':') + Text::format(Numbers::mod(w1, 100), two)
        + QLatin1Char(':') + Text::format(Numbers::div(w2, 100), two) + QLatin1Char(':')
        + Text::format(Numbers::mod(w2, 100), two);
}

void PACConverter::DoConvertBinary(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    bool slash = false;
    bool cutShort = false;
    qsizetype p = fileHeader;
    while (p < size) {
        ByteReader header(bytes, p);
        const qint16 number = header.i16le();
        header.skip(11);
        const quint8 marker = header.u8();
        const quint8 first = header.u8();
        if (header.failed()) { // a header that the data ends in is no record
            cutShort = true;
            break;
        }
        const QString in = PACTimeCode(bytes, p + 3);
        const QString out = PACTimeCode(bytes, p + 7);
        // Counted from p, marker is byte 13 and first is byte 14. A style code already at byte 14
        // must not be jumped over, so the text then begins there and not at byte 17.
        const qsizetype textStart = p + ((marker == 0x0B || first == styleCode) ? 14 : 17);
        const TextArea area = scan(bytes, textStart, slash);
        cutShort = cutShort || area.cutShort;
        // Each record moves p on by at least 14 bytes, so the loop ends on any data.
        p = qMax(area.end, textStart);
        // A record with a zero in time gives no title, though its scan has already moved p and may
        // have changed the slash flag. The undefined, empty time does give a title, but no points
        // are set from labels.
        if (in != QStringLiteral("00:00:00:00")) {
            cTitle title;
            title.eventnr = number;
            if (!in.isEmpty()) {
                title.start = ConverterTime::labelPoint(title, Tc(), in);
                title.ende = ConverterTime::labelPoint(title, Tc(), out);
            }
            if (!area.style.isEmpty())
                title.addBlockLine(QStringLiteral("/style ") + area.style);
            for (qsizetype i = 0; i < area.lines.size(); ++i) {
                const QString line = PAC2UTF8(area.lines[i]);
                if (line.isEmpty())
                    continue;
                // A slash line is a comment line of the block, as is every
                // line of a title the flag still marks.
                if (slash)
                    title.addBlockLine(QStringLiteral("/ ") + line);
                else if (area.slashLines[i])
                    title.addBlockLine(line);
                else
                    title.lines << line;
            }
            titlelist.titles << title;
        }
        if (number > 0 && number % 10 == 0)
            Progress(Numbers::toInt32(double(p) * 66 / double(size) + 33));
        if (UserCancelled())
            break;
    }
    if (cutShort)
        ShowMessage(titlelist.titles.isEmpty() ? BinaryImport::damagedMessage(documentname)
                                               : BinaryImport::cutShortMessage(documentname));
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}

/*
 * Turns a DocumentState into the tagged binary form and back. write() first collects every entry
 * with its data, because the directory stands before the data and must hold finished positions.
 * read() works in two passes: entries() takes the data out of the bytes and checks it, and only
 * then does a second loop change the state, so a damaged file cannot leave it half read. The order
 * of entries matters: the encoding must be declared before the text.
 */
#include "document/LegacyDocumentFile.h"

#include "platform/Guarded.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "platform/Xml.h"
#include "style/Subtitle.h"
#include "support/ByteOrder.h"
#include "support/ByteReader.h"
#include "platform/Labels.h"
#include "titles/TitleListText.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace LegacyDocumentFile {

namespace {

// Reading acts on the bounds, the export format and the tags from 512 up; 257 to 259 are only
// written.
enum Tag : qint32 {
    WindowBounds = 256,
    SettingsPosition = 257,
    MonitorPosition = 258,
    FurtherValues = 259,
    ExportFormat = 271,
    StyleBlock = 512,
    FolderPath = 513,
    PageSetup = 514,
    TextEncoding = 1025,
    TitleText = 1026,
};

// Kinds are only written: entries() skips them and goes by the tag alone.
enum Kind : qint32 { CountedString = 2, Shorts = 3, StyleBlockKind = 10, LongText = 18 };

constexpr qint32 kVersion = 3;
constexpr qint32 kDirectoryOffset = 20;
constexpr int kEntrySize = 12;

QString notADocument()
{
    return Labels::text("docnotadocument", "This is not a Corantine Document (Main,OpenDocument)");
}

// --- writing

// The low 16 bits, two's complement; wider values are not refused.
void putShort(QByteArray &out, qint32 value)
{
    // For example -32 becomes 0xFFE0, which reads back as -32, while 70000 keeps only 4464.
    ByteOrder::append16(out, quint16(quint32(value) & 0xFFFFu));
}

void putLong(QByteArray &out, qint32 value)
{
    ByteOrder::append32(out, quint32(value));
}

// A length byte and at most 255 bytes of the UTF-8 text, never cutting a character.
void putCounted(QByteArray &out, const QByteArray &utf8)
{
    // 254 ASCII characters followed by a two-byte one make 256 bytes: the cut comes at 254, and
    // the length byte says 254.
    const qsizetype n = Text::utf8Fit(utf8, 255);
    out.append(char(quint8(n)));
    out.append(utf8.left(n));
}

void putCounted(QByteArray &out, const QString &text) { putCounted(out, text.toUtf8()); }

// --- reading; every read goes through a ByteReader, checked against the bytes

// Text is cleaned as it comes in: what a document cannot store never
// reaches the window.
QString fromMacRoman(const QByteArray &bytes)
{
    return Xml::legalCharacters(TextEncoding::macRoman().decode(bytes));
}

// One directory entry the reader acts on, with its data already taken out.
struct Entry {
    qint32 tag = 0;
    QByteArray data;      // counted string, style block or text bytes
    qint32 shorts[4] = {}; // window bounds
};

// The entries the reader uses, in directory order; nullopt when a position
// or length points outside the bytes.
std::optional<QList<Entry>> entries(const QByteArray &bytes)
{
    // The directory's position stands at byte 10, after the two four-byte codes and the version
    // short.
    ByteReader directory(bytes, 10);
    directory.seek(directory.i32be());
    const qint32 n = directory.i16be();
    // The whole table is checked here, n entries of 12 bytes, so the loop can read its fields
    // without testing for failure.
    if (directory.failed() || n < 0 || !directory.has(qint64(n) * kEntrySize))
        return std::nullopt;

    QList<Entry> used;
    for (qint32 i = 0; i < n; ++i) {
        Entry entry;
        entry.tag = directory.i16be();
        directory.skip(6); // kind and number
        const qint32 offset = directory.i32be();
        ByteReader data(bytes, offset);
        switch (entry.tag) {
        case WindowBounds:
            for (int k = 0; k < 4; ++k)
                entry.shorts[k] = data.i16be();
            break;
        case ExportFormat:
        case FolderPath:
        case PageSetup:
        case TextEncoding:
            entry.data = data.bytes(data.u8());
            break;
        case StyleBlock: {
            // The block is the c bytes from the offset, c being its own first short.
            const qint16 c = data.i16be();
            // The length counts its own two bytes, so the block is taken again from its start.
            data.seek(offset);
            entry.data = data.bytes(c);
            break;
        }
        case TitleText: {
            const qint32 length = data.i32be();
            if (length < 0)
                return std::nullopt;
            // A length beyond the end gives the bytes that are there.
            entry.data = data.bytes(std::min<qsizetype>(length, data.remaining()));
            break;
        }
        // Leaves before the failure check and the append: an unknown tag cannot make the file
        // fail, even with a position outside the bytes.
        default:
            continue; // 257, 258 and tags this reader does not know
        }
        if (data.failed())
            return std::nullopt;
        // Repeated tags are all kept; read() applies them in order, so the last bounds or text
        // wins.
        used.append(entry);
    }
    return used;
}

} // namespace

void writetag(QByteArray &out, qint32 tag, qint32 kind, qint32 number, qint32 value)
{
    putShort(out, tag);
    putShort(out, kind);
    putLong(out, number);
    // A single short stands in the entry itself, in place of a position; the zero short after it
    // fills the four bytes, so every entry takes 2 + 2 + 4 + 4 = 12.
    if (kind == Shorts && number == 1) {
        putShort(out, value);
        putShort(out, 0);
    } else {
        putLong(out, value);
    }
}

QByteArray write(const DocumentState &state, std::optional<std::pair<qint32, qint32>> further)
{
    struct Item {
        qint32 tag, kind, number;
        QByteArray data;
    };
    QList<Item> items;
    auto shorts = [](std::initializer_list<qint32> values) {
        QByteArray d;
        for (qint32 v : values)
            putShort(d, v);
        return d;
    };
    auto counted = [](const QString &text) {
        QByteArray d;
        putCounted(d, text);
        return d;
    };
    QByteArray pagesetup;
    putCounted(pagesetup, state.pagesetup);
    const QByteArray style = state.style->backup(); // exactly as long as its first short says
    QByteArray text;
    const QByteArray utf8 = Text::toCR(state.titlelist).toUtf8();
    putLong(text, qint32(utf8.size()));
    text.append(utf8);

    items.append({WindowBounds, Shorts, 4,
                  shorts({state.mainleft, state.maintop, state.mainwidth, state.mainheight})});
    items.append({SettingsPosition, Shorts, 2, shorts({state.settingsleft, state.settingstop})});
    items.append({MonitorPosition, Shorts, 2, shorts({state.monitorleft, state.monitortop})});
    if (further)
        items.append({FurtherValues, Shorts, 2, shorts({further->first, further->second})});
    items.append({ExportFormat, CountedString, 1, counted(state.exportformat)});
    items.append({StyleBlock, StyleBlockKind, 1, style});
    items.append({FolderPath, CountedString, 1, counted(state.folderpath)});
    items.append({PageSetup, CountedString, 1, pagesetup});
    // Must come before the text: read() takes any text it meets earlier as Mac Roman.
    items.append({TextEncoding, CountedString, 1, counted(QStringLiteral("utf8"))});
    items.append({TitleText, LongText, 1, text});

    QByteArray out("CRNQCRTD");
    putShort(out, kVersion);
    putLong(out, kDirectoryOffset);
    // Codes, version and position fill 14 bytes; six zeros bring the directory to 20.
    out.append(kDirectoryOffset - out.size(), '\0');
    putShort(out, qint32(items.size()));
    // The data follows the count and the directory, which has one entry more than the count says,
    // for the closing zero entry. Nine entries give 20 + 2 + 12 * 10 = 142; the bounds take 8
    // bytes there, so the next entry points to 150.
    qint32 dataAt = kDirectoryOffset + 2 + kEntrySize * qint32(items.size() + 1);
    QByteArray data;
    for (const Item &item : items) {
        writetag(out, item.tag, item.kind, item.number, dataAt + qint32(data.size()));
        data.append(item.data);
    }
    writetag(out, 0, 0, 0, 0);
    out.append(data);
    return out;
}

Files::SaveResult save(const DocumentState &state, const FileRef &file)
{
    // write() needs the style for its block, so without one the file is left untouched.
    if (!state.style)
        return {};
    if (!Files::save(file, write(state)))
        return {false, QStringLiteral("Error Binarystream (Main,SaveDocument)")};
    return {true, {}};
}

DocumentReadResult read(DocumentState &state, const QByteArray &bytes, const QSize &mainScreen)
{
    DocumentReadResult result;
    result.form = DocumentReadResult::Form::Legacy;
    // mid() gives fewer bytes near the end, so a file too short for both codes fails the
    // comparison.
    auto code = [&bytes](int at) { return QString::fromLatin1(bytes.mid(at, 4)); };
    if (!Text::equalsIgnoreCase(code(0), QStringLiteral("CRNQ"))) {
        result.message = notADocument();
        return result;
    }
    if (!Text::equalsIgnoreCase(code(4), QStringLiteral("CRTD"))) {
        result.message = Labels::text("docwrongtype", "ErrorDocument Type (Main, OpenDocument)");
        return result;
    }
    ByteReader header(bytes, 8);
    const qint32 version = header.i16be();
    if (header.failed()) {
        result.message = notADocument();
        return result;
    }
    if (version != kVersion) {
        result.message = Labels::text("docwrongversion", "Error Wrong version (Main, OpenDocument)");
        return result;
    }
    const auto used = entries(bytes);
    if (!used) {
        result.message = notADocument();
        return result;
    }
    // Checked before the loop so that a missing style changes nothing, not even the bounds.
    if (!state.style) {
        result.message = seriousErrorMessage(QStringLiteral("Main.OpenDocument"));
        return result;
    }

    bool utf8 = false; // the text's encoding counts only when declared before it
    for (const Entry &entry : *used) {
        switch (entry.tag) {
        case WindowBounds:
            state.mainleft = entry.shorts[0];
            state.maintop = entry.shorts[1];
            // On a screen 1080 high a stored height of 1100 becomes 1048, and 600 stays 600.
            state.mainwidth = qMin(entry.shorts[2], mainScreen.width());
            state.mainheight = qMin(entry.shorts[3], mainScreen.height() - 32);
            break;
        case ExportFormat:
            state.exportformat = fromMacRoman(entry.data);
            result.applicationExportFormat = state.exportformat;
            break;
        case StyleBlock:
            // Works in place, so whoever shares the style object sees the restored values.
            state.style->restore(entry.data);
            break;
        case FolderPath:
            state.folderpath = fromMacRoman(entry.data);
            break;
        case PageSetup:
            state.pagesetup = entry.data;
            break;
        case TextEncoding:
            if (Text::equalsIgnoreCase(QString::fromLatin1(entry.data), QStringLiteral("utf8")))
                utf8 = true;
            break;
        case TitleText:
            // A line of characters that go must not part its title.
            state.titlelist = Text::toCR(TitleListText::filterKeepingLines(
                utf8 ? QString::fromUtf8(entry.data) : TextEncoding::macRoman().decode(entry.data),
                Xml::legalCharacters));
            break;
        }
    }
    // Can leave a message even though ok becomes true: the text was read, only its lines were cut.
    result.splitLongLines(state.titlelist);
    result.ok = true;
    return result;
}

} // namespace LegacyDocumentFile

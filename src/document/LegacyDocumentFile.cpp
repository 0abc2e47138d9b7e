#include "document/LegacyDocumentFile.h"

#include "platform/Guarded.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "platform/Xml.h"

#include <QList>
#include <QtEndian>

#include <optional>

namespace LegacyDocumentFile {

namespace {

enum Tag : qint32 {
    WindowBounds = 256,
    SettingsPosition = 257,
    MonitorPosition = 258,
    ExportFormat = 271,
    StyleBlock = 512,
    FolderPath = 513,
    PageSetup = 514,
    TextEncoding = 1025,
    TitleText = 1026,
};

enum Kind : qint32 { CountedString = 2, Shorts = 3, StyleBlockKind = 10, LongText = 18 };

constexpr qint32 kVersion = 3;
constexpr qint32 kDirectoryOffset = 20;
constexpr int kEntrySize = 12;

QString notADocument() { return QStringLiteral("This is not a Corantine Document (Main,OpenDocument)"); }

// --- writing

void putShort(QByteArray &out, qint32 value)
{
    const qint16 v = qint16(qBound<qint32>(-32768, value, 32767));
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void putLong(QByteArray &out, qint32 value)
{
    char b[4];
    qToBigEndian(value, b);
    out.append(b, 4);
}

// A length byte and at most 255 bytes of the UTF-8 text, never cutting a character.
void putCounted(QByteArray &out, const QByteArray &utf8)
{
    qsizetype n = qMin<qsizetype>(utf8.size(), 255);
    while (n < utf8.size() && n > 0 && (quint8(utf8.at(n)) & 0xC0) == 0x80)
        --n;
    out.append(char(quint8(n)));
    out.append(utf8.left(n));
}

void putCounted(QByteArray &out, const QString &text) { putCounted(out, text.toUtf8()); }

// --- reading; every read is checked against the bytes first

bool fits(const QByteArray &bytes, qint64 offset, qint64 count)
{
    return offset >= 0 && count >= 0 && offset + count <= bytes.size();
}

qint32 shortAt(const QByteArray &bytes, qint64 offset)
{
    return qFromBigEndian<qint16>(bytes.constData() + offset);
}

qint32 longAt(const QByteArray &bytes, qint64 offset)
{
    return qFromBigEndian<qint32>(bytes.constData() + offset);
}

std::optional<QByteArray> countedAt(const QByteArray &bytes, qint64 offset)
{
    if (!fits(bytes, offset, 1))
        return std::nullopt;
    const int n = quint8(bytes.at(offset));
    if (!fits(bytes, offset + 1, n))
        return std::nullopt;
    return bytes.mid(offset + 1, n);
}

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
    if (!fits(bytes, 10, 4))
        return std::nullopt;
    const qint64 directory = longAt(bytes, 10);
    if (!fits(bytes, directory, 2))
        return std::nullopt;
    const qint32 n = shortAt(bytes, directory);
    if (n < 0 || !fits(bytes, directory + 2, qint64(n) * kEntrySize))
        return std::nullopt;

    QList<Entry> used;
    for (qint32 i = 0; i < n; ++i) {
        const qint64 at = directory + 2 + qint64(i) * kEntrySize;
        Entry entry;
        entry.tag = shortAt(bytes, at);
        const qint64 offset = longAt(bytes, at + 8);
        switch (entry.tag) {
        case WindowBounds:
            if (!fits(bytes, offset, 8))
                return std::nullopt;
            for (int k = 0; k < 4; ++k)
                entry.shorts[k] = shortAt(bytes, offset + 2 * k);
            break;
        case ExportFormat:
        case FolderPath:
        case PageSetup:
        case TextEncoding: {
            const auto counted = countedAt(bytes, offset);
            if (!counted)
                return std::nullopt;
            entry.data = *counted;
            break;
        }
        case StyleBlock: {
            // The block is the c bytes from the offset, c being its own first short.
            if (!fits(bytes, offset, 2))
                return std::nullopt;
            const qint32 c = shortAt(bytes, offset);
            if (!fits(bytes, offset, c))
                return std::nullopt;
            entry.data = bytes.mid(offset, c);
            break;
        }
        case TitleText: {
            if (!fits(bytes, offset, 4))
                return std::nullopt;
            const qint32 length = longAt(bytes, offset);
            if (length < 0)
                return std::nullopt;
            // A length beyond the end gives the bytes that are there.
            entry.data = bytes.mid(offset + 4, length);
            break;
        }
        default:
            continue; // 257, 258 and tags this reader does not know
        }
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
    if (kind == Shorts && number == 1) {
        putShort(out, value);
        putShort(out, 0);
    } else {
        putLong(out, value);
    }
}

QByteArray write(const DocumentState &state)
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
    items.append({ExportFormat, CountedString, 1, counted(state.exportformat)});
    items.append({StyleBlock, StyleBlockKind, 1, style});
    items.append({FolderPath, CountedString, 1, counted(state.folderpath)});
    items.append({PageSetup, CountedString, 1, pagesetup});
    items.append({TextEncoding, CountedString, 1, counted(QStringLiteral("utf8"))});
    items.append({TitleText, LongText, 1, text});

    QByteArray out("CRNQCRTD");
    putShort(out, kVersion);
    putLong(out, kDirectoryOffset);
    out.append(kDirectoryOffset - out.size(), '\0');
    putShort(out, qint32(items.size()));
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
    auto code = [&bytes](int at) { return QString::fromLatin1(bytes.mid(at, 4)); };
    if (!Text::equalsIgnoreCase(code(0), QStringLiteral("CRNQ"))) {
        result.message = notADocument();
        return result;
    }
    if (!Text::equalsIgnoreCase(code(4), QStringLiteral("CRTD"))) {
        result.message = QStringLiteral("ErrorDocument Type (Main, OpenDocument)");
        return result;
    }
    if (!fits(bytes, 8, 2)) {
        result.message = notADocument();
        return result;
    }
    if (shortAt(bytes, 8) != kVersion) {
        result.message = QStringLiteral("Error Wrong version (Main, OpenDocument)");
        return result;
    }
    const auto used = entries(bytes);
    if (!used) {
        result.message = notADocument();
        return result;
    }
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
            state.mainwidth = qMin(entry.shorts[2], mainScreen.width());
            state.mainheight = qMin(entry.shorts[3], mainScreen.height() - 32);
            break;
        case ExportFormat:
            state.exportformat = fromMacRoman(entry.data);
            result.applicationExportFormat = state.exportformat;
            break;
        case StyleBlock:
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
            state.titlelist = Text::toCR(utf8 ? Xml::legalCharacters(QString::fromUtf8(entry.data))
                                              : fromMacRoman(entry.data));
            break;
        }
    }
    result.splitLongLines(state.titlelist);
    result.ok = true;
    return result;
}

} // namespace LegacyDocumentFile

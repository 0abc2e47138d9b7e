#include "titles/EbuTextCoding.h"

#include "support/Hexformat.h"
#include "support/RAMstream.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace EbuTextCoding {

namespace {

constexpr char32_t carriageReturn = 13;

// A row of 16 single-byte codes from its first code; "_" marks a code
// without a character of its own.
struct Row {
    quint8 first;
    std::u32string_view characters;
};

// ISO 6937's rows, with the dollar and number signs of its first edition
// (the one EBU Tech 3264 names) at 0xA4 and 0xA6, and at 0xE0 the canonical
// form of its ohm sign, the Greek capital omega.
constexpr Row upperRows[] = {
    {0xA0, U"\u00A0¡¢£$¥#§¤‘“«←↑→↓"},
    {0xB0, U"°±²³×µ¶·÷’”»¼½¾¿"},
};

constexpr Row lastRows[] = {
    {0xD0, U"―¹®©™♪¬¦____⅛⅜⅝⅞"},
    {0xE0, U"ΩÆĐªĦ_ĲĿŁØŒºÞŦŊŉ"},
    {0xF0, U"ĸæđðħıĳŀłøœßþŧŋ\u00AD"},
};

// Second names of codes: each codes as the row's code, which decodes as the
// row's own character.
constexpr LatinEntry secondNames[] = {{U'Ð', 0xE2, 0}};

// The first edition's G0 set has the currency sign at 0x24, where ASCII has
// the dollar sign: 0x24 decodes as ¤, while ¤ codes as 0xA8, which every
// edition reads as ¤, and $ as 0xA4.
constexpr quint8 currencySignCode = 0x24;
constexpr LatinEntry secondCodes[] = {{U'¤', currencySignCode, 0}};

// The letters of one diacritic, each coded as its base letter at the same
// position.
struct AccentGroup {
    quint8 prefix;
    std::u32string_view letters;
    std::string_view bases;
};

constexpr AccentGroup accentGroups[] = {
    {0xC1, U"ÀàÈèÌìÒòÙù", "AaEeIiOoUu"},
    {0xC2, U"ÁáĆćÉéÍíĹĺŃńÓóŔŕŚśÚúÝýŹź", "AaCcEeIiLlNnOoRrSsUuYyZz"},
    {0xC3, U"ÂâĈĉÊêĜĝĤĥÎîĴĵÔôŜŝÛûŴŵŶŷ", "AaCcEeGgHhIiJjOoSsUuWwYy"},
    {0xC4, U"ÃãĨĩÑñÕõŨũ", "AaIiNnOoUu"},
    {0xC8, U"ÄäËëÏïÖöÜüŸÿ", "AaEeIiOoUuYy"},
    {0xCA, U"ÅåŮů", "AaUu"},
    {0xC5, U"ĀāĒēĪīŌōŪū", "AaEeIiOoUu"},
    {0xCE, U"ĄąĘęĮįŲų", "AaEeIiUu"},
    {0xC6, U"ĂăĔĕĞğĬĭŎŏŬŭ", "AaEeGgIiOoUu"},
    {0xC7, U"ȦȧĊċĖėĠġİŻż", "AaCcEeGgIZz"},
    {0xCB, U"ÇçĢģĻļŅņŖŗŞşŢţ", "CcGgLlNnRrSsTt"},
    {0xCC, U"Ṯṯ", "Tt"},
    {0xCD, U"ŐőŰű", "OoUu"},
    {0xCF, U"ČčĎďĚěĽľŇňŘřŠšŤťŽž", "CcDdEeLlNnRrSsTtZz"},
};

// An acute over the dotless i (0xF5) is the plain í.
constexpr LatinEntry acuteIAtDotlessI = {U'í', 0xF5, 0xC2};

// The mark of each diacritic byte, as a combining character and as a spacing
// accent. 0xC9 is the umlaut of ISO 6937's first edition.
struct Mark {
    quint8 prefix;
    char32_t combining;
    char32_t spacing;
};

constexpr Mark marks[] = {
    {0xC1, 0x0300, U'`'},    {0xC2, 0x0301, 0x00B4}, {0xC3, 0x0302, U'^'},    {0xC4, 0x0303, U'~'},
    {0xC5, 0x0304, 0x00AF}, {0xC6, 0x0306, 0x02D8}, {0xC7, 0x0307, 0x02D9}, {0xC8, 0x0308, 0x00A8},
    {0xC9, 0x0308, 0x00A8}, {0xCA, 0x030A, 0x02DA}, {0xCB, 0x0327, 0x00B8}, {0xCC, 0x0331, U'_'},
    {0xCD, 0x030B, 0x02DD}, {0xCE, 0x0328, 0x02DB}, {0xCF, 0x030C, 0x02C7},
};

const Mark *markOfPrefix(quint8 prefix)
{
    for (const Mark &mark : marks)
        if (mark.prefix == prefix)
            return &mark;
    return nullptr;
}

const Mark *markOfCombining(char32_t combining)
{
    for (const Mark &mark : marks)
        if (mark.combining == combining)
            return &mark;
    return nullptr;
}

const Mark *markOfSpacing(char32_t spacing)
{
    for (const Mark &mark : marks)
        if (mark.spacing == spacing)
            return &mark;
    return nullptr;
}

static_assert([] {
    for (const Row &row : upperRows)
        if (row.characters.size() != 16)
            return false;
    for (const Row &row : lastRows)
        if (row.characters.size() != 16)
            return false;
    for (const AccentGroup &group : accentGroups)
        if (group.letters.size() != group.bases.size())
            return false;
    return true;
}());

void addRow(std::vector<LatinEntry> &table, const Row &row)
{
    for (size_t i = 0; i < row.characters.size(); ++i)
        table.push_back({row.characters[i], quint8(row.first + i), 0});
}

std::vector<LatinEntry> buildTable()
{
    std::vector<LatinEntry> table;
    table.push_back({carriageReturn, quint8(lineBreak), 0});
    for (char32_t c = 32; c <= 127; ++c)
        if (c != currencySignCode)
            table.push_back({c, quint8(c), 0});
    for (const Row &row : upperRows)
        addRow(table, row);
    for (const AccentGroup &group : accentGroups) {
        for (size_t i = 0; i < group.letters.size(); ++i)
            table.push_back({group.letters[i], quint8(group.bases[i]), group.prefix});
        if (group.prefix == acuteIAtDotlessI.prefix)
            table.push_back(acuteIAtDotlessI);
    }
    for (const Row &row : lastRows)
        addRow(table, row);
    for (const LatinEntry &entry : secondNames)
        table.push_back(entry);
    for (const LatinEntry &entry : secondCodes)
        table.push_back(entry);
    return table;
}

// The table with its three first-entry lookups (a single byte by the
// entries without a diacritic byte).
struct Lookups {
    std::vector<LatinEntry> table = buildTable();
    QHash<char32_t, QByteArray> bytesOf;
    std::array<std::optional<char32_t>, 256> byCode;
    QHash<quint16, char32_t> byPair;

    Lookups()
    {
        for (const LatinEntry &entry : table) {
            if (!bytesOf.contains(entry.character)) {
                QByteArray bytes;
                if (entry.prefix != 0)
                    bytes += char(entry.prefix);
                bytes += char(entry.code);
                bytesOf.insert(entry.character, bytes);
            }
            if (entry.prefix == 0 && !byCode[entry.code])
                byCode[entry.code] = entry.character;
            const quint16 pair = quint16(entry.prefix << 8 | entry.code);
            if (entry.prefix != 0 && !byPair.contains(pair))
                byPair.insert(pair, entry.character);
        }
    }
};

const Lookups &lookups()
{
    static const Lookups built;
    return built;
}

// A diacritic byte and the code it stands on.
QByteArray pairBytes(quint8 prefix, quint8 code)
{
    QByteArray bytes(2, char(prefix));
    bytes[1] = char(code);
    return bytes;
}

// The code of a letter that is one byte without a diacritic; 0 for none.
quint8 letterCode(const Lookups &table, char32_t c)
{
    if (!QChar::isLetter(c))
        return 0;
    const QByteArray bytes = table.bytesOf.value(c);
    return bytes.size() == 1 ? quint8(bytes[0]) : 0;
}

// The bytes of a character without an entry: its diacritic byte and base
// letter, or a spacing accent's diacritic byte and a space; empty for none.
QByteArray composedBytes(const Lookups &table, char32_t c)
{
    if (const Mark *mark = markOfSpacing(c))
        return pairBytes(mark->prefix, ' ');
    const QList<uint> parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toUcs4();
    if (parts.size() != 2)
        return {};
    const Mark *mark = markOfCombining(parts[1]);
    const quint8 base = letterCode(table, parts[0]);
    return mark && base ? pairBytes(mark->prefix, base) : QByteArray();
}

bool isSkipped(quint8 b)
{
    return b <= 0x06 || (b >= 0x0A && b <= 0x16) || (b >= 0x1A && b <= 0x1F) || b == 0x84 || b == 0x85;
}

void append(QString &text, char32_t c)
{
    text += QString::fromUcs4(&c, 1);
}

} // namespace

std::span<const LatinEntry> latinTable()
{
    return lookups().table;
}

QByteArray latinBytes(char32_t character)
{
    return lookups().bytesOf.value(character);
}

QByteArray encodeLatin(const QString &text, const RowStart &rowStart, QList<char32_t> *uncoded)
{
    RAMstream out(0, qint32(2 * text.size() + 16));
    if (rowStart)
        rowStart(out);
    // Printable ASCII but the dollar sign, and CR, most titles, are each
    // their own code; such a text is composed already. They go out a row at
    // a time.
    if (std::all_of(text.begin(), text.end(), [](QChar c) {
            return (c.unicode() >= 0x20 && c.unicode() < 0x80 && c != u'$') || c == u'\r';
        })) {
        const QByteArray codes = text.toLatin1();
        qsizetype from = 0;
        for (qsizetype end; (end = codes.indexOf('\r', from)) >= 0; from = end + 1) {
            out.Write(QByteArray::fromRawData(codes.constData() + from, end - from));
            out.WriteByte(quint8(lineBreak));
            if (rowStart)
                rowStart(out);
        }
        out.Write(QByteArray::fromRawData(codes.constData() + from, codes.size() - from));
        return out.ReadAll();
    }
    const Lookups &table = lookups();
    // Composed first, so that a letter and its combining mark meet the
    // table's accented letter.
    const QString letters = text.normalized(QString::NormalizationForm_C);
    // The codes of a row gather here and go out before the next row start,
    // which writes where the row ends.
    QByteArray row;
    row.reserve(2 * text.size() + 2);
    const auto startRow = [&] {
        if (!rowStart)
            return;
        out.Write(row);
        row.resize(0);
        rowStart(out);
    };
    const QList<uint> characters = letters.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        const Mark *mark = i + 1 < characters.size() ? markOfCombining(characters[i + 1]) : nullptr;
        const quint8 base = mark ? letterCode(table, c) : 0;
        if (base) { // a letter and a mark that Unicode does not compose
            row += pairBytes(mark->prefix, base);
            ++i;
        } else if (const auto bytes = table.bytesOf.constFind(c); bytes != table.bytesOf.constEnd()) {
            row += *bytes;
        } else if (const QByteArray composed = composedBytes(table, c); !composed.isEmpty()) {
            row += composed;
        } else if (uncoded) {
            uncoded->append(c);
        }
        if (c == carriageReturn)
            startRow();
    }
    out.Write(row);
    return out.ReadAll();
}

QString decodeLatin(const QByteArray &bytes)
{
    const Lookups &table = lookups();
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes[i]);
        const Mark *mark = markOfPrefix(b);
        if (mark) {
            if (i + 1 == bytes.size())
                break; // an accent without its letter
            const quint8 next = quint8(bytes[i + 1]);
            const char32_t letter = table.byCode[next].value_or(0);
            const auto paired = table.byPair.constFind(quint16(b << 8 | next));
            if (paired != table.byPair.constEnd()) {
                append(text, *paired);
            } else if (next == ' ') {
                append(text, mark->spacing);
            } else if (QChar::isLetter(letter)) {
                const char32_t pair[] = {letter, mark->combining};
                text += QString::fromUcs4(pair, 2).normalized(QString::NormalizationForm_C);
            } else {
                continue; // the accent has nothing to stand on; the next byte is read on its own
            }
            ++i;
        } else if (isSkipped(b)) {
            continue;
        } else if (b == quint8(italicsOn)) {
            text += QStringLiteral("<i>");
        } else if (b == quint8(italicsOff)) {
            text += QStringLiteral("</i>");
        } else if (b == quint8(underlineOn)) {
            text += QStringLiteral("<u>");
        } else if (b == quint8(underlineOff)) {
            text += QStringLiteral("</u>");
        } else if (b == quint8(unusedSpace)) {
            break;
        } else if (const std::optional<char32_t> c = table.byCode[b]) {
            append(text, *c);
        } else {
            text += u'<' + Hexformat::hexformat(b, 2) + u'>';
        }
    }
    return text;
}

TextEncoding isoAlphabet(const QString &characterCodeTable)
{
    static const struct {
        const char *table;
        TextEncoding encoding;
    } alphabets[] = {
        {"01", TextEncoding::registerEncoding(QStringLiteral("ISO-8859-5"), "ISO-8859-5")},
        {"02", TextEncoding::registerEncoding(QStringLiteral("ISO-8859-6"), "ISO-8859-6")},
        {"03", TextEncoding::registerEncoding(QStringLiteral("ISO-8859-7"), "ISO-8859-7")},
        {"04", TextEncoding::registerEncoding(QStringLiteral("ISO-8859-8"), "ISO-8859-8")},
    };
    for (const auto &alphabet : alphabets) {
        if (characterCodeTable == QLatin1String(alphabet.table))
            return alphabet.encoding;
    }
    return {};
}

bool holds(const QString &characterCodeTable, char32_t character)
{
    const QString text = QString::fromUcs4(&character, 1);
    QList<char32_t> uncoded;
    const TextEncoding alphabet = isoAlphabet(characterCodeTable);
    if (alphabet.isNull())
        encodeLatin(text, {}, &uncoded);
    else
        alphabet.encode(text, TextEncoding::Bom::None, &uncoded);
    return uncoded.isEmpty();
}

} // namespace EbuTextCoding

#include "titles/EbuTextCoding.h"

#include "support/Hexformat.h"
#include "support/RAMstream.h"

#include <QHash>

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

constexpr Row upperRows[] = {
    {0xA0, U"_¡¢£$¥_§_‵‶«←↑→↓"},
    {0xB0, U"°±²³×µ¶·÷′″»¼½¾¿"},
};

constexpr Row lastRows[] = {
    {0xD0, U"-¹®©™♪¬╎____⅛⅜⅝⅞"},
    {0xE0, U"ΩÆĐạĦ_ĲĿŁØŒọÞŦŊŉ"},
    {0xF0, U"κæđðħ_ĳŀłøœßþŧŋ_"},
};

// The letters of one diacritic, each coded as its base letter at the same
// position (ı stands in the dot-above group with the base letter i).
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
    {0xC7, U"ȦȧĊċĖėĠġİıŻż", "AaCcEeGgIiZz"},
    {0xCB, U"ÇçĢģĻļŅņŖŗŞşŢţ", "CcGgLlNnRrSsTt"},
    {0xCC, U"Ṯṯ", "Tt"},
    {0xCD, U"ŐőŰű", "OoUu"},
    {0xCF, U"ČčĎďĚěĽľŇňŘřŠšŤťŽž", "CcDdEeLlNnRrSsTtZz"},
};

// The standard's dotless i position, which the acute í also decodes from.
constexpr LatinEntry acuteIAtDotlessI = {U'í', 0xF5, 0xC2};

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
    return table;
}

// The table with its three first-entry lookups.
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
            if (!byCode[entry.code])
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

QByteArray encodeLatin(const QString &text, const RowStart &rowStart)
{
    const Lookups &table = lookups();
    RAMstream out(0, qint32(2 * text.size() + 16));
    if (rowStart)
        rowStart(out);
    for (const char32_t c : text.toUcs4()) {
        const auto bytes = table.bytesOf.constFind(c);
        if (bytes != table.bytesOf.constEnd())
            out.Write(*bytes);
        if (c == carriageReturn && rowStart)
            rowStart(out);
    }
    return out.ReadAll();
}

QString decodeLatin(const QByteArray &bytes)
{
    const Lookups &table = lookups();
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes[i]);
        if (b >= 0xC0 && b <= 0xCF) {
            if (++i < bytes.size()) {
                const auto letter = table.byPair.constFind(quint16(b << 8 | quint8(bytes[i])));
                if (letter != table.byPair.constEnd())
                    append(text, *letter);
            }
        } else if (isSkipped(b)) {
            continue;
        } else if (b == quint8(italicsOn)) {
            text += QStringLiteral("<i>");
        } else if (b == quint8(italicsOff)) {
            text += QStringLiteral("</i>");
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

} // namespace EbuTextCoding

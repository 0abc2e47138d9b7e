/*
 * Holds an RTF font table filled by parse or addfont, answers lookups between font numbers and
 * names, and writes the table back as RTF. The four arrays grow only in append, which keeps them
 * equal in length; parse then completes the newest entry as its words arrive. getfont turns a
 * number into a usable name by testing the entry's own name first and then a substitute chosen by
 * family.
 */
#include "rtf/RtfFont.h"

#include "platform/Text.h"
#include "rtf/RtfModule.h"
#include "support/RAMstream.h"

#include <QFont>
#include <QFontDatabase>
#include <QSet>

#include <memory>

namespace {

bool isFamilyWord(const QString &word)
{
    static const char *const families[] = {"froman", "fswiss", "fmodern", "fscript",
                                           "fdecor", "ftech", "fnil"};
    for (const char *f : families)
        if (Text::equalsIgnoreCase(word, QLatin1String(f)))
            return true;
    return false;
}

QString substituteFor(const QString &fontFamily)
{
    static const char *const table[][2] = {
        {"froman", "Times"}, {"fswiss", "Helvetica"}, {"fmodern", "Courier"},
        {"fscript", "Script"}, {"fdecor", "Zapf Chancery"}, {"ftech", "Symbol"},
    };
    for (const auto &row : table)
        if (Text::equalsIgnoreCase(fontFamily, QLatin1String(row[0])))
            return QLatin1String(row[1]);
    // An empty family, "fnil" and unknown words end here.
    return QStringLiteral("Geneva");
}

QString familyForName(const QString &fontName)
{
    if (Text::equalsIgnoreCase(fontName, QLatin1String("Times")))
        return QStringLiteral("froman");
    if (Text::equalsIgnoreCase(fontName, QLatin1String("Helvetica")))
        return QStringLiteral("fswiss");
    if (Text::equalsIgnoreCase(fontName, QLatin1String("Courier")))
        return QStringLiteral("fmodern");
    return QStringLiteral("fnil");
}

// A font name inside the table; ";" would end the name and is left out.
QString escapedName(const QString &fontName)
{
    QString out;
    // Going by code point hands RtfEscape a surrogate pair as one value.
    for (char32_t cp : fontName.toUcs4())
        if (cp != ';')
            out += RtfModule::RtfEscape(cp);
    return out;
}

} // namespace

RtfFont::RtfFont(InstalledFonts installed) : installed_(std::move(installed))
{
    // The placeholder makes count() 0 for a table without fonts and puts the first real entry at
    // index 1.
    append(0, 0, QString(), QString());
}

RtfFont::InstalledFonts RtfFont::SystemFonts()
{
    // The set is held by shared pointer, so copies of the returned function use the same one.
    // Names are case-folded on both sides to match in any case.
    auto families = std::make_shared<QSet<QString>>();
    for (const QString &f : QFontDatabase::families())
        families->insert(f.toCaseFolded());
    return [families](const QString &fontName) {
        if (families->contains(fontName.toCaseFolded()))
            return true;
        for (const QString &s : QFont::substitutes(fontName))
            if (families->contains(s.toCaseFolded()))
                return true;
        return false;
    };
}

void RtfFont::append(qint32 number, qint32 set, const QString &fontFamily, const QString &fontName)
{
    id.append(number);
    charset.append(set);
    family.append(fontFamily);
    name.append(fontName);
}

bool RtfFont::parse(RAMstream &input)
{
    // The table's opening brace is already read, so depth starts at 1 and an entry in braces is at
    // 2. For "{\fonttbl{\f0 Times;}}" it goes 2, 1, 0, and the last brace ends the loop.
    int depth = 1;
    // Properties read before the first "\f" go to the placeholder, where no lookup finds them.
    qint32 current = 0;
    QString word;
    qint32 number = 0;
    while (!input.EOF_()) {
        const char c = char(input.ReadByte());
        if (c == '{') {
            if (++depth > 2) {
                // A group inside an entry (panose, alternative name, ...).
                RtfModule::RtfIgnoreGroup(input);
                depth = 2;
            }
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            RtfModule::RtfParseCommand(input, word, number);
            if (Text::equalsIgnoreCase(word, QLatin1String("f"))) {
                append(number, -1, QString(), QString());
                current = count();
            } else if (Text::equalsIgnoreCase(word, QLatin1String("fcharset"))) {
                charset[current] = number;
            } else if (isFamilyWord(word)) {
                family[current] = word;
            }
        } else if (c != '\r' && c != '\n') {
            // Steps back so that RtfParseLabel also gets the character just read, the first of the
            // name.
            input.Position(input.Position() - 1);
            // The ";" after a nested group ("Arial{\*\falt Helvetica};")
            // gives an empty run that must not wipe the name.
            const QString label = RtfModule::RtfParseLabel(input);
            if (!label.isEmpty())
                name[current] = label;
        }
        if (depth == 0)
            return true;
    }
    return false;
}

qint32 RtfFont::indexOf(qint32 number) const
{
    for (qint32 i = 1; i <= count(); ++i)
        if (id.at(i) == number)
            return i;
    return 0;
}

bool RtfFont::installed(const QString &fontName) const
{
    // Resolved at the first query, so building or parsing a table does not list the system's
    // fonts; this is why the member is mutable.
    if (!installed_)
        installed_ = SystemFonts();
    return installed_(fontName);
}

QString RtfFont::getfont(qint32 number) const
{
    const qint32 i = indexOf(number);
    if (i == 0)
        return QStringLiteral("System");
    if (installed(name.at(i)))
        return name.at(i);
    // For a "fswiss" font that is not installed this gives "Helvetica" if present, else "System".
    const QString substitute = substituteFor(family.at(i));
    return installed(substitute) ? substitute : QStringLiteral("System");
}

qint32 RtfFont::getcharset(qint32 number) const
{
    const qint32 i = indexOf(number);
    return i == 0 ? 0 : charset.at(i);
}

qint32 RtfFont::getid(const QString &fontName) const
{
    for (qint32 i = 1; i <= count(); ++i)
        if (Text::equalsIgnoreCase(name.at(i), fontName))
            return id.at(i);
    return 0;
}

void RtfFont::addfont(const QString &fontName)
{
    // count() is taken before the append, so the first font added to a new table has number 1 and
    // index 1.
    append(count() + 1, 0, familyForName(fontName), fontName);
}

QString RtfFont::getstring() const
{
    QString s = QStringLiteral("{\\fonttbl");
    for (qint32 i = 1; i <= count(); ++i) {
        s += QStringLiteral("{\\f") + QString::number(id.at(i));
        // Both -1 and 0 leave "\fcharset" out.
        if (charset.at(i) > 0)
            s += QStringLiteral("\\fcharset") + QString::number(charset.at(i));
        if (!family.at(i).isEmpty())
            s += QLatin1Char('\\') + family.at(i);
        s += QLatin1Char(' ') + escapedName(name.at(i)) + QStringLiteral(";}");
    }
    return s + QLatin1Char('}');
}

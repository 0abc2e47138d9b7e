/*
 * Turns text into HTML entities through a 256-entry lookup table, and colours into web hex through
 * ColorExtensions. Text is first narrowed to one byte per character, and each byte then indexes
 * the table. Latin2HTML has the table filled under a once-flag before it reads it, so concurrent
 * first calls wait for one filling.
 */
#include "support/HTMLModule.h"

#include "support/ColorExtensions.h"

#include <QStringList>

#include <mutex>

namespace HTMLModule {

namespace {

// The HTML 4.01 Latin-1 entity names, for the codes 160 to 255 in order.
const char *const kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// What each ISO 8859-1 code becomes; filled once, then only read.
QStringList entitytable;

} // namespace

void InitLatinTable()
{
    QStringList table;
    table.reserve(256);
    // Each code starts as its own character, since ISO 8859-1 matches the first 256 Unicode code
    // points; the steps below replace only the entries that need an entity.
    for (int code = 0; code < 256; ++code)
        table.append(QString(QChar(code)));
    table['<'] = QStringLiteral("&lt;");
    table['>'] = QStringLiteral("&gt;");
    table['&'] = QStringLiteral("&amp;");
    // The names start at code 160, hence the offset: code 233 takes name 73, "eacute", and its
    // entry becomes "&eacute;".
    for (int code = 160; code < 256; ++code)
        table[code] = QLatin1Char('&') + QLatin1String(kLatin1Names[code - 160]) + QLatin1Char(';');
    entitytable = table;
}

QString Latin2HTML(const QString &text)
{
    static std::once_flag filled;
    std::call_once(filled, InitLatinTable);
    // Converting to ISO 8859-1 turns what it cannot hold into "?".
    const QByteArray latin1 = text.toLatin1();
    QString out;
    out.reserve(latin1.size());
    // The cast keeps the index within 0 to 255 where char is signed: byte 0xE9 would otherwise
    // index at -23.
    for (const char byte : latin1)
        out += entitytable[quint8(byte)];
    return out;
}

QString HTMLValue(const Color &colour)
{
    return ColorExtensions::Color2WebHex(colour);
}

} // namespace HTMLModule

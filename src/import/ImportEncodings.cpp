/*
 * Answers every lookup from one fixed table of names, which names copies out in order. The find
 * function goes from a name to its encoding, and nameOf goes back by resolving row after row until
 * one gives the encoding asked for.
 */
#include "import/ImportEncodings.h"

#include "platform/Text.h"

namespace {

// The encoding menu, in its order; each name is a TextEncoding name or alias.
const char *const menu[] = {
    "DOS Chinese Simplified", "DOS Chinese Traditional", "DOS Japanese", "DOS Korean",
    "DOS Latin1", "DOS Latin2", "DOS Thai", "DOS Turkish",
    "ISO Latin1", "ISO Latin2", "ISO Latin3", "ISO Latin4", "ISO Latin5", "ISO Latin6",
    "ISO Latin7", "ISO Latin8", "ISO Latin9",
    "ISO LatinArabic", "ISO LatinCyrillic", "ISO LatinGreek", "ISO LatinHebrew",
    "Mac Arabic", "Mac Chinese Simplified", "Mac Chinese Traditional", "Mac Japanese",
    "Mac Korean", "Mac Central European Roman", "Mac Cyrillic", "Mac Greek", "Mac Hebrew",
    "Mac Roman", "Mac Romanian", "Mac Tamil", "Mac Telugu", "Mac Thai", "Mac Tibetan",
    "Mac Turkish", "Mac Vietnamese",
    "UTF-8", "UTF-16",
    "Windows Arabic", "Windows Cyrillic", "Windows Greek", "Windows Hebrew",
    "Windows KoreanJohab", "Windows Latin1", "Windows Latin2", "Windows Latin5",
    "Windows Vietnamese",
};

} // namespace

namespace ImportEncodings {

QStringList names()
{
    QStringList list;
    for (const char *name : menu)
        list << QString::fromLatin1(name);
    return list;
}

// The table is a gate: a name goes to TextEncoding::named only after a row has matched it, so
// "utf-8" passes through the row "UTF-8", while an alias outside the menu gives null.
TextEncoding find(const QString &name)
{
    for (const char *row : menu) {
        if (Text::equalsIgnoreCase(QString::fromLatin1(row), name))
            return TextEncoding::named(name);
    }
    return {};
}

QString nameOf(const TextEncoding &encoding)
{
    // Null means no encoding, so it is answered before the rows are resolved and compared.
    if (encoding.isNull())
        return {};
    for (const char *row : menu) {
        const QString name = QString::fromLatin1(row);
        if (TextEncoding::named(name) == encoding)
            return name;
    }
    return {};
}

} // namespace ImportEncodings

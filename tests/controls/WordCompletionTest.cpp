/*
 * Checks how a dictionary made from a text supplies the rest of a word being typed.
 * CompletionWords is tested for the lookup itself, WordCompletion for deciding when to offer:
 * textChanged takes the text, the caret and the selection length, and returns the completion or an
 * empty string. The last test compares CompletionWords with a simple reference that stores every
 * prefix, over generated words and a few chosen ones.
 */
#include "controls/WordCompletion.h"

#include "platform/Text.h"
#include "platform/Value.h"

#include <gtest/gtest.h>

TEST(WordCompletion, LastWordWithThePrefixWins)
{
    const CompletionWords d = WordCompletion::Readtext(QStringLiteral("the there them"));
    // All three words begin with "the", and the last of them supplies the rest; "ther" fits only
    // "there". A complete word is found with an empty rest, which is not the same as not being
    // found.
    const std::pair<const char *, const char *> cases[] = {
        {"t", "hem"}, {"the", "m"}, {"ther", "e"}, {"there", ""}, {"them", ""}};
    for (const auto &[prefix, rest] : cases)
        EXPECT_EQ(d.rest(QString::fromLatin1(prefix)).value_or(QStringLiteral("none")), rest) << prefix;
    EXPECT_FALSE(d.rest(QStringLiteral("x")).has_value());

    // Position decides, not length: "the" now comes last and wins over "them", though it has
    // nothing left to add.
    const CompletionWords e = WordCompletion::Readtext(QStringLiteral("them the"));
    EXPECT_EQ(e.rest(QStringLiteral("the")).value_or(QStringLiteral("none")), "");
    EXPECT_EQ(e.rest(QStringLiteral("th")).value_or(QStringLiteral("none")), "e");
}

TEST(WordCompletion, SeparatorsAndLineEnds)
{
    // Full stop, comma, semicolon, hyphen, question mark, exclamation mark, colon, space and
    // carriage return each end a word, so 00:10 gives 00 and 10.
    const CompletionWords d = WordCompletion::Readtext(QStringLiteral("end.Start,x;y-z?q!w:v\rline 00:10"));
    for (const char *word : {"end", "Start", "x", "y", "z", "q", "w", "v", "line", "00", "10"})
        EXPECT_TRUE(d.rest(QString::fromLatin1(word)).has_value()) << word;
    EXPECT_FALSE(d.rest(QStringLiteral("end.Start")).has_value());
    // Separators in a row make no empty words.
    EXPECT_TRUE(WordCompletion::Readtext(QStringLiteral(".,; - ?!:\r")).isEmpty());
    EXPECT_TRUE(WordCompletion::Readtext(QString()).isEmpty());
}

TEST(WordCompletion, OffersOnlyAtTheEndOfTheText)
{
    WordCompletion field;
    EXPECT_EQ(field.textChanged(QStringLiteral("t"), 1, 0), ""); // no dictionary yet
    field.readText(QStringLiteral("the there them. Hello, world"));
    EXPECT_EQ(field.textChanged(QStringLiteral("t"), 1, 0), "hem");
    EXPECT_EQ(field.textChanged(QStringLiteral("say th"), 6, 0), "em");
    EXPECT_EQ(field.textChanged(QStringLiteral("t"), 0, 0), "");      // caret inside
    EXPECT_EQ(field.textChanged(QStringLiteral("th"), 1, 1), "");     // a selection
    EXPECT_EQ(field.textChanged(QStringLiteral("the "), 4, 0), "");   // ends with a space
    // The dictionary was split at the comma, but the typed text is not: the prefix looked up is
    // "Hello,wo", which no word begins with.
    EXPECT_EQ(field.textChanged(QStringLiteral("Hello,wo"), 8, 0), ""); // only the space separates
    EXPECT_EQ(field.textChanged(QStringLiteral("Hello, wo"), 9, 0), "rld");
}

TEST(WordCompletion, BackspaceSuppressesTheNextCompletionOnly)
{
    WordCompletion field;
    field.readText(QStringLiteral("the there them"));
    // Character 8 is the backspace. It sets deletekey, and the next textChanged clears that again
    // while offering nothing, so the one after it completes as usual.
    field.keyDown(QString(QChar(8)));
    EXPECT_TRUE(field.deletekey());
    EXPECT_EQ(field.textChanged(QStringLiteral("t"), 1, 0), "");
    EXPECT_FALSE(field.deletekey());
    EXPECT_EQ(field.textChanged(QStringLiteral("t"), 1, 0), "hem");
    field.keyDown(QStringLiteral("a"));
    EXPECT_FALSE(field.deletekey());
}

TEST(WordCompletion, BothFieldsShareOneDictionary)
{
    WordCompletion find, replace;
    find.readText(QStringLiteral("alpha"));
    // This field has read no text itself, so the completion below can only come from the
    // dictionary handed over.
    replace.setMydict(find.mydict());
    EXPECT_TRUE(replace.mydict().sameAs(find.mydict()));
    EXPECT_EQ(replace.textChanged(QStringLiteral("al"), 2, 0), "pha");
}

TEST(WordCompletion, EscapedTextMakesBackslashNALineEnd)
{
    EXPECT_EQ(WordCompletion::EscapedText(QStringLiteral("a\\nb")), "a\rb");
    EXPECT_EQ(WordCompletion::EscapedText(QStringLiteral("a\\Nb")), "a\rb");
    EXPECT_EQ(WordCompletion::EscapedText(QStringLiteral("plain")), "plain");
    // The text holds two backslashes before the n. Only the second one pairs with it, so the first
    // stays.
    EXPECT_EQ(WordCompletion::EscapedText(QStringLiteral("a\\\\nb")), "a\\\rb");
}

namespace {

// The dictionary the completion was first built as: every prefix of every
// word, in characters, mapped to the rest of the word, later words writing
// over earlier ones; the keys ignore case. Slow, but plainly right.
Dictionary everyPrefix(const QStringList &words)
{
    Dictionary dictionary;
    for (const QString &word : words) {
        // Text counts characters from 1, so mid from n + 1 is what follows the first n: for "them"
        // and n = 3, "the" maps to "m".
        for (int n = Text::length(word); n >= 1; --n)
            dictionary.setValue(Text::left(word, n), Text::mid(word, n + 1));
    }
    return dictionary;
}

// Words of a few letters from a small alphabet, so that prefixes, case
// variants and surrogate pairs meet often. No half of a pair stands alone:
// the title list's filter drops such halves.
QStringList mixedWords(int count)
{
    // Four letters, each in both cases. The last two entries lie above U+FFFF and take two code
    // units each.
    const QString alphabet[] = {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B"),
                                QStringLiteral("\u00E9"), QStringLiteral("\u00C9"), QStringLiteral("\U00010400"),
                                QStringLiteral("\U00010428")};
    // The fixed seed gives the same words on every run, so a failure can be repeated.
    quint32 state = 12345;
    const auto next = [&state](quint32 below) {
        // Unsigned overflow wraps, which this kind of generator relies on. The upper 16 bits are
        // used because the low ones repeat in short cycles.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    QStringList words;
    for (int i = 0; i < count; ++i) {
        QString word;
        // next(5) gives 0 to 4, so a word has one to five letters.
        for (quint32 n = 1 + next(5); n > 0; --n)
            word += alphabet[next(std::size(alphabet))];
        words << word;
    }
    return words;
}

} // namespace

TEST(WordCompletion, CompletesAsTheDictionaryOfEveryPrefixDid)
{
    QStringList words = mixedWords(400);
    words << QStringLiteral("Hello") << QStringLiteral("hello") << QStringLiteral("HELP") << QStringLiteral("Helper")
          << QStringLiteral("Stra\u00DFe") << QStringLiteral("STRASSE") << QStringLiteral("\u03A3\u03BF\u03C6\u03AF\u03B1")
          << QStringLiteral("\u03C3\u03BF\u03C6\u03B9") << QStringLiteral("\u0130stanbul") << QStringLiteral("istanbul")
          << QStringLiteral("\U0001D504bc") << QStringLiteral("x\nlinefeed") << QStringLiteral("00") << QString(400, u'z')
          << QString(399, u'Z');
    const Dictionary old = everyPrefix(words);
    const CompletionWords completion(words);

    // Every prefix of every word in code units (some ending inside a pair)
    // and in other case, and texts no word begins with.
    QStringList prefixes{QStringLiteral("q"), QStringLiteral("Hellos"), QStringLiteral("\u00DF"), QString(401, u'z')};
    for (const QString &word : words) {
        for (qsizetype n = 1; n <= word.size(); ++n)
            prefixes << word.left(n) << word.left(n).toUpper() << word.left(n).toLower();
    }
    for (const QString &prefix : prefixes) {
        const Value expected = old.value(prefix);
        const std::optional<QString> got = completion.rest(prefix);
        // Presence is compared before the rest, because nil means no such prefix while an empty
        // string means a complete word.
        ASSERT_EQ(got.has_value(), !expected.isNil()) << qPrintable(prefix);
        if (got) {
            ASSERT_EQ(*got, expected.toString()) << qPrintable(prefix);
        }
    }
}

#include "controls/WordCompletion.h"

#include <gtest/gtest.h>

TEST(WordCompletion, LastWordWithThePrefixWins)
{
    const Dictionary d = WordCompletion::Readtext(QStringLiteral("the there them"));
    const std::pair<const char *, const char *> cases[] = {
        {"t", "hem"}, {"the", "m"}, {"ther", "e"}, {"there", ""}, {"them", ""}};
    for (const auto &[prefix, rest] : cases)
        EXPECT_EQ(d.value(QString::fromLatin1(prefix)).toString(), rest) << prefix;
    EXPECT_TRUE(d.value(QStringLiteral("x")).isNil());

    const Dictionary e = WordCompletion::Readtext(QStringLiteral("them the"));
    EXPECT_EQ(e.value(QStringLiteral("the")).toString(), "");
    EXPECT_EQ(e.value(QStringLiteral("th")).toString(), "e");
}

TEST(WordCompletion, SeparatorsAndLineEnds)
{
    const Dictionary d = WordCompletion::Readtext(QStringLiteral("end.Start,x;y-z?q!w:v\rline 00:10"));
    for (const char *word : {"end", "Start", "x", "y", "z", "q", "w", "v", "line", "00", "10"})
        EXPECT_TRUE(d.hasKey(QString::fromLatin1(word))) << word;
    EXPECT_FALSE(d.hasKey(QStringLiteral("end.Start")));
    EXPECT_EQ(WordCompletion::Readtext(QStringLiteral(".,; - ?!:\r")).count(), 0);
    EXPECT_EQ(WordCompletion::Readtext(QString()).count(), 0);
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
    EXPECT_EQ(field.textChanged(QStringLiteral("Hello,wo"), 8, 0), ""); // only the space separates
    EXPECT_EQ(field.textChanged(QStringLiteral("Hello, wo"), 9, 0), "rld");
}

TEST(WordCompletion, BackspaceSuppressesTheNextCompletionOnly)
{
    WordCompletion field;
    field.readText(QStringLiteral("the there them"));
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
    replace.setMydict(find.mydict());
    EXPECT_TRUE(replace.mydict().sameAs(find.mydict()));
    EXPECT_EQ(replace.textChanged(QStringLiteral("al"), 2, 0), "pha");
}

TEST(WordCompletion, EscapedTextMakesBackslashNALineEnd)
{
    EXPECT_EQ(WordCompletion::EscapedText(QStringLiteral("a\\nb")), "a\rb");
    EXPECT_EQ(WordCompletion::EscapedText(QStringLiteral("a\\Nb")), "a\rb");
    EXPECT_EQ(WordCompletion::EscapedText(QStringLiteral("plain")), "plain");
    EXPECT_EQ(WordCompletion::EscapedText(QStringLiteral("a\\\\nb")), "a\\\rb");
}

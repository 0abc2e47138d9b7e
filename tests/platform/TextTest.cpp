#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

TEST(Text, LeadingNumber)
{
    struct Case { const char *in; double out; };
    const Case cases[] = {
        {" -12.5x", -12.5}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"+3", 3}, {".5", 0.5},
        {"99999999999", 99999999999.0}, {"-", 0}, {"1.2.3", 1.2}, {"\t7 8", 7},
        {"12.", 12}, {"007", 7}, {"-0", 0}, {"999999999999999", 999999999999999.0},
        {"1234567890123456789", 1234567890123456789.0}, {"123456789012345678901234", 1.2345678901234568e23},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Text::leadingNumber(QString::fromUtf8(c.in)), c.out) << c.in;
    EXPECT_EQ(Text::leadingInt(QStringLiteral("99999999999")), 2147483647);
    EXPECT_EQ(Text::leadingInt(QStringLiteral("-3.9")), -3);
}

TEST(Text, DigitPatterns)
{
    struct Case { double value; const char *pattern; const char *out; };
    const Case cases[] = {
        {7, "0", "7"},           {7, "00", "07"},          {123, "00", "123"},
        {5, "0000", "0005"},     {2.5, "0", "3"},          {-2.5, "00", "-03"},
        {123456, "00\\:00\\:00", "12:34:56"}, {10203, "00\\:00\\:00", "01:02:03"},
        {3.14159, "0.00", "3.14"}, {2.5, "0.0", "2.5"},    {0, "0", "0"},
        {1234567, "00\\:00\\:00", "123:45:67"},
        {-0.4, "00", "00"},      {1234, "\\:00", ":1234"},  {5, "0\\", "5"},
        {1e16, "0", "10000000000000000"}, {std::nan(""), "00", "00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Text::format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.out))
            << c.value << " " << c.pattern;
}

TEST(Text, FieldsKeepEmptyOnes)
{
    EXPECT_EQ(Text::countFields(QStringLiteral("a,,b"), QStringLiteral(",")), 3);
    EXPECT_EQ(Text::field(QStringLiteral("a,,b"), QStringLiteral(","), 3), QStringLiteral("b"));
    EXPECT_EQ(Text::field(QStringLiteral("a,,b"), QStringLiteral(","), 2), QString());
    EXPECT_EQ(Text::field(QStringLiteral("a"), QStringLiteral(","), 4), QString());
}

TEST(Text, CodePointPositions)
{
    const QString s = QStringLiteral("a\U0001F600bé");
    EXPECT_EQ(Text::length(s), 4);
    EXPECT_EQ(Text::mid(s, 2, 1), QStringLiteral("\U0001F600"));
    EXPECT_EQ(Text::mid(s, 3), QStringLiteral("bé"));
    EXPECT_EQ(Text::left(s, 2), QStringLiteral("a\U0001F600"));
    EXPECT_EQ(Text::right(s, 1), QStringLiteral("é"));
    EXPECT_EQ(Text::indexOfIgnoreCase(s, QStringLiteral("B")), 3);
    EXPECT_EQ(Text::indexOfIgnoreCase(s, QStringLiteral("a"), 2), 0);
}

// A surrogate anywhere in a long text is found, at the first and last unit
// and on both sides of every place a search could part it.
TEST(Text, SurrogatesAreFoundWhereverTheyStand)
{
    const QString pair = QStringLiteral("\U0001F600");
    for (const qsizetype at : {0, 1, 254, 255, 256, 257, 511, 512, 998}) {
        QString text(1000, u'a');
        text.replace(at, 2, pair);
        EXPECT_TRUE(Text::hasSurrogates(text)) << at;
        EXPECT_EQ(Text::length(text), 999) << at;
        text[at] = u'b'; // a lone low surrogate is one too
        EXPECT_TRUE(Text::hasSurrogates(text)) << at;
        EXPECT_EQ(Text::length(text), 1000) << at;
    }
    for (const qsizetype size : {0, 1, 255, 256, 257, 1000})
        EXPECT_FALSE(Text::hasSurrogates(QString(size, u'\uD7FF'))) << size;
    EXPECT_TRUE(Text::hasSurrogates(QString(1000, u'a') + QChar(0xDBFF)));
}

TEST(Text, LineEnds)
{
    EXPECT_EQ(Text::toCR(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a\rb\rc\rd"));
    EXPECT_EQ(Text::toLF(QStringLiteral("a\r\n\r\nb")), QStringLiteral("a\n\nb"));
    // Line ends of one kind only, the other's or the asked one's.
    EXPECT_EQ(Text::toCR(QStringLiteral("\na\nb\n\nc\n")), QStringLiteral("\ra\rb\r\rc\r"));
    EXPECT_EQ(Text::toLF(QStringLiteral("\ra\rb\r\r")), QStringLiteral("\na\nb\n\n"));
    EXPECT_EQ(Text::toCR(QStringLiteral("a\rb")), QStringLiteral("a\rb"));
    EXPECT_EQ(Text::normalizeLineEnds(QStringLiteral("a\nb\r\nc"), QStringLiteral("\r\n")), QStringLiteral("a\r\nb\r\nc"));
}

// A text file's line ends as its readers take them: CR CR LF (a CR LF file
// through a filter that writes each LF as CR LF) is one line end, CR CR a
// blank line, and a CR LF whose CR stands doubled still one.
TEST(Text, FileLineEnds)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a\r\r\nb\r\r\n\r\r\nc\r\r\n", "a\rb\r\rc\r"},
        {"a\r\nb\nc\rd", "a\rb\rc\rd"},
        {"a\r\rb\n", "a\r\rb\r"},
        {"a\r\r\r\nb", "a\r\rb"},
        {"a\n\r\r\n", "a\r\r"},
        {"\r\r", "\r\r"},
        {"\n\n", "\r\r"},
        {"", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(Text::fileToCR(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
    // Handed over whole, the text is changed where it stands.
    QString handed = QString::fromLatin1("a\r\r\nb");
    const QChar *before = handed.constData();
    const QString changed = Text::fileToCR(std::move(handed));
    EXPECT_EQ(changed, QStringLiteral("a\rb"));
    EXPECT_EQ(changed.constData(), before);
}

// A file's end is nothing: the line end after its last line that holds
// more than blanks and tabs, and the empty lines and lines of blanks after
// that one; the blanks of that line and every line before it stay.
TEST(Text, WithoutTrailingBlankLines)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},          {"a", "a"},       {"a\r", "a"},         {"a\r\r", "a"},      {"a \r \t\r\r", "a "},
        {"a\r\rb  ", "a\r\rb  "}, {"\ra\r \r", "\ra"}, {" \r\t\r", ""}, {"\r", ""},    {" \t ", ""},
        {"\t a\r", "\t a"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(Text::withoutTrailingBlankLines(QString::fromLatin1(text)), QString::fromLatin1(expected))
            << QByteArray(text).toHex().constData();
    // Handed over whole, the text is cut where it stands.
    QString handed = QString::fromLatin1("a\rb\r\r  \r");
    const QChar *before = handed.constData();
    const QString cut = Text::withoutTrailingBlankLines(std::move(handed));
    EXPECT_EQ(cut, QStringLiteral("a\rb"));
    EXPECT_EQ(cut.constData(), before);
}

// A long text handed over whole is not copied: a conversion would hold it twice.
TEST(Text, LineEndsOfATextHandedOverChangeWhereItStands)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a\r\nb\nc\r\n\r", "a\rb\rc\r\r"}, {"\na\nb\n", "\ra\rb\r"}, {"a\rb", "a\rb"}};
    for (const auto &[text, expected] : cases) {
        QString handed = QString::fromLatin1(text);
        const QChar *before = handed.constData();
        const QString changed = Text::toCR(std::move(handed));
        EXPECT_EQ(changed, QString::fromLatin1(expected)) << text;
        EXPECT_EQ(changed.constData(), before) << text;
    }
    // A text someone else holds is copied, and stays as it was.
    const QString kept = QString::fromLatin1("a\r\nb");
    QString shared = kept;
    EXPECT_EQ(Text::toLF(std::move(shared)), QStringLiteral("a\nb"));
    EXPECT_EQ(kept, QStringLiteral("a\r\nb"));
}

TEST(Text, OneLineShowsEachControlCharacter)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/data/in.srt"), QStringLiteral("/data/in.srt")},
        {QStringLiteral("in\nput\r.srt"), QStringLiteral("in\\nput\\r.srt")},
        {QStringLiteral("a\tb") + QChar(0x1B) + QChar(0x7F) + QChar(0x8A) + QStringLiteral("é"),
         QStringLiteral("a\\tb\\x1B\\x7F\\x8Aé")},
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(Text::oneLine(text), shown) << text.toStdString();
}

TEST(Text, Utf8FitCutsAtTheStartOfTheSequenceAtTheLimit)
{
    struct Case { const char *bytes; qsizetype limit; qsizetype fit; };
    const Case cases[] = {
        {"abcdef", 4, 4},           {"ab", 4, 2},               {"abcd", 0, 0},
        {"abc\xC3\xA9", 4, 3},      {"abc\xC3\xA9", 5, 5},      {"abc\xC3\xA9z", 5, 5},
        {"ab\xE2\x82\xAC", 3, 2},   {"ab\xE2\x82\xAC", 4, 2},   {"ab\xE2\x82\xAC" "x", 5, 5},
        {"a\xF0\x9F\x98\x80", 2, 1}, {"a\xF0\x9F\x98\x80", 4, 1}, {"a\xF0\x9F\x98\x80", 5, 5},
        // Bytes that are no UTF-8: a stray continuation byte stays with what is before it.
        {"\x80\x80\x80\x80", 3, 0}, {"a\xFF\x80\x80", 2, 1},    {"\xFF" "b", 1, 1},
        {"ab\x80" "c", 3, 3},       {"\xC3", 1, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Text::utf8Fit(QByteArrayView(c.bytes), c.limit), c.fit) << c.bytes << " " << c.limit;
}

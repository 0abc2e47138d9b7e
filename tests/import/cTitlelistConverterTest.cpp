/*
 * Runs the base converter through small test converters that keep what they were handed, either
 * text or bytes. Convert prepares the content, lets the converter read it, and leaves the outcome
 * in titlelist, edls and messages, which the tests then read. The remaining tests call the helpers
 * for separators, italics and progress directly, without a file.
 */
#include "ConverterHarness.h"

#include "TestConverters.h"
#include "import/cTitlelistConverter.h"
#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"
#include "platform/RecordingProgress.h"
#include "support/XMLDictionary.h"

#include <gtest/gtest.h>

using TestConverters::LineConverter;

// CR LF must give one CR, not two, or a blank line would appear between a and b. A reader can then
// split at CR alone.
TEST(cTitlelistConverter, EveryLineEndBecomesCR)
{
    LineConverter converter;
    converter.Convert(ImportContent::fromText(QStringLiteral("a\r\nb\nc\rd")), QString());
    EXPECT_EQ(converter.received, QStringLiteral("a\rb\rc\rd"));
}

TEST(cTitlelistConverter, BinaryContentArrivesByteIdentical)
{
    LineConverter converter(TestConverters::binaryLinesRow);
    converter.userencoding = TextEncoding::macRoman();
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after eight bytes.
    const QByteArray bytes("a\r\nb\n\xC3\xA9\r\x00\xFF", 10);
    converter.Convert(ImportContent::fromBytes(bytes), QString());
    EXPECT_EQ(converter.receivedBytes, bytes);
    EXPECT_TRUE(converter.received.isEmpty());
    EXPECT_EQ(converter.userencoding, TextEncoding::macRoman());
}

TEST(cTitlelistConverter, Utf16ContentSetsTheUserEncodingToUtf8)
{
    LineConverter converter;
    converter.userencoding = TextEncoding::windowsLatin1();
    converter.Convert(ImportContent::fromText(QStringLiteral("\u00E9"), TextEncoding::named(QStringLiteral("UTF-16"))),
                      QString());
    EXPECT_EQ(converter.userencoding, TextEncoding::utf8());
    EXPECT_EQ(converter.received, QStringLiteral("\u00E9"));
    // The UTF-16 text left UTF-8 here, so the encoding is set back before checking that Windows
    // text leaves it alone.
    converter.userencoding = TextEncoding::windowsLatin1();
    converter.Convert(ImportContent::fromText(QStringLiteral("x"), TextEncoding::windowsLatin1()), QString());
    EXPECT_EQ(converter.userencoding, TextEncoding::windowsLatin1());
}

// The second run must leave one title and one list, not add to the two titles and the list of the
// first.
TEST(cTitlelistConverter, ASecondConvertResetsTheResults)
{
    LineConverter converter;
    ConverterHarness::Settings settings;
    ConverterHarness::convert(converter, QStringLiteral("one\rtwo"), settings);
    ConverterHarness::convert(converter, QStringLiteral("three"), settings, QStringLiteral("IIIII"));
    ASSERT_EQ(converter.titlelist.titles.size(), 1);
    EXPECT_EQ(converter.titlelist.titles[0].lines, QStringList{QStringLiteral("three")});
    EXPECT_EQ(converter.edls.size(), 1);
    EXPECT_EQ(converter.edls[0].title, QStringLiteral("FILM.TXT"));
    EXPECT_EQ(converter.italicstring, QStringLiteral("IIIII"));
}

// A nil object error ends the reading but not the call: the title read before it stays and a
// message is added. An out of bounds error is passed on to the caller.
TEST(cTitlelistConverter, NilObjectKeepsTheTitlesAndAsksForTheFile)
{
    LineConverter converter;
    converter.Convert(ImportContent::fromText(QStringLiteral("one\rnil\rtwo")), QString());
    ASSERT_EQ(converter.titlelist.titles.size(), 1);
    EXPECT_EQ(converter.messages, QStringList{QStringLiteral("Could not convert the file. Please send the file to ")
                                              + XMLDictionary::SupportAddress()});
    EXPECT_THROW(converter.Convert(ImportContent::fromText(QStringLiteral("bounds")), QString()), OutOfBoundsError);
}

// Digits, colons, points and semicolons belong to the numbers, so 1.5-2.5 gives the hyphen and
// 12;34 gives nothing.
TEST(cTitlelistConverter, GuessFieldSeparator)
{
    const LineConverter converter;
    const std::pair<const char *, const char *> cases[] = {
        {"10:00:00:00 10:00:02:12", " "}, {"10:00:00:00\t10:00:02:12", "\t"}, {"1.5-2.5", "-"},
        {"0123", ""}, {"", ""}, {"12;34", ""}, {"1\u00E92", "\u00E9"},
    };
    for (const auto &[line, separator] : cases)
        EXPECT_EQ(converter.GuessFieldSeparator(QString::fromUtf8(line)), QString::fromUtf8(separator)) << line;
}

TEST(cTitlelistConverter, IsItalicAndMakeItalic)
{
    LineConverter converter;
    EXPECT_FALSE(converter.IsItalic(1));
    EXPECT_EQ(converter.MakeItalic(QStringLiteral("abcd"), 1), QStringLiteral("abcd"));
    converter.italicstring = QStringLiteral("PIIP");
    EXPECT_FALSE(converter.IsItalic(0));
    EXPECT_TRUE(converter.IsItalic(2));
    EXPECT_FALSE(converter.IsItalic(5));
    const std::pair<const char *, const char *> cases[] = {
        {"PIIP", "a<i>bc</i>d"}, {"PPII", "ab<i>cd</i>"}, {"IIII", "<i>abcd</i>"}, {"IPIP", "<i>a</i>b<i>c</i>d"},
    };
    for (const auto &[map, marked] : cases) {
        converter.italicstring = QString::fromLatin1(map);
        EXPECT_EQ(converter.MakeItalic(QStringLiteral("abcd"), 1), QString::fromLatin1(marked)) << map;
    }
    // Positions count characters: a character outside the BMP is one.
    converter.italicstring = QStringLiteral("PPIP");
    EXPECT_EQ(converter.MakeItalic(QString::fromUcs4(U"\U0001F600x"), 2), QStringLiteral("\U0001F600<i>x</i>"));
}

TEST(cTitlelistConverter, ProgressGoesToAnAttachedBarOnlyAndNeverDividesByZero)
{
    LineConverter converter;
    converter.ProgressStep(0, 0); // no bar: nothing
    RecordingProgress bar;
    converter.myprogress = &bar;
    converter.ProgressStep(0, 0);
    converter.ProgressStep(5, 100);
    converter.ProgressStep(10, 100);
    converter.ProgressStep(100, 100);
    QList<int> values;
    for (const auto &report : bar.reports())
        values << report.value;
    // Four calls with the bar attached leave three reports. The values fit 33 plus 66 times the
    // part done, cut to a whole number: 10 of 100 gives 39, 100 of 100 gives 99.
    EXPECT_EQ(values, (QList<int>{33, 39, 99}));
}


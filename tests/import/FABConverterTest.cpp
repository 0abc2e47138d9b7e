/*
 * Checks how lines of a picture list, each with a file name, an in point and an out point, become
 * titles without text and events of an edit list. The tests convert short lists through
 * ConverterHarness, compare the dumped titles and then look at the converter's own results. Points
 * that cannot be read are collected in unusabletimes, apart from messages, and it depends on their
 * digits whether the title is kept untimed or skipped.
 */
#include "ConverterHarness.h"

#include "import/FABConverter.h"

#include <gtest/gtest.h>

TEST(FABConverter, APictureLineIsATitleWithoutText)
{
    // Blanks and tabs separate the fields, several in a row counting as one, and a line with fewer
    // than four fields gives no title. A name made of a number takes the title's position instead,
    // keeping its letter: 12a.tif in third place becomes 0003a. Names such as title_12 stay as
    // they are. The last line has enough fields but no digits in its points, so it becomes a title
    // without times.
    FABConverter converter;
    ConverterHarness::Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter,
                                        QStringLiteral("0001.tif 10:00:01:00 10:00:03:00 000 000 720 576\n"
                                                       "0002.tif\t10:00:04:00   10:00:05:00\t0\n"
                                                       "12a.tif 10:00:06:00 10:00:07:00 x\n"
                                                       "only three fields\n"
                                                       "\n"
                                                       "12.tif 10:00:08:00 10:00:09:00 x\n"
                                                       "title_12.tif 10:00:10:00 10:00:11:00 x\n"
                                                       "free text of four words"),
                                        settings),
              QStringLiteral("/file 0001\r/tc 10:00:01:00 10:00:03:00\r\r"
                             "/file 0002\r/tc 10:00:04:00 10:00:05:00\r\r"
                             "/file 0003a\r/tc 10:00:06:00 10:00:07:00\r\r"
                             "/file 0004\r/tc 10:00:08:00 10:00:09:00\r\r"
                             "/file title_12\r/tc 10:00:10:00 10:00:11:00\r\r"
                             "/file free"));
    // The title has number 5 although its name was not replaced, so kept names are counted as
    // well.
    EXPECT_EQ(converter.titlelist.titles[4].eventnr, 5);
}

// A point with more digits than a timecode holds gives no title, nor an edit
// event: a frame field of forty digits, an hour of three.
TEST(FABConverter, TitlesWithTimesItCouldNotReadAreSkipped)
{
    FABConverter converter;
    ConverterHarness::Settings settings;
    const QString forty = QStringLiteral("00:00:01:") + QString(40, u'9');
    // Titles 1, 3 and 4 are skipped, yet the others are named 0002 and 0005: a skipped title still
    // uses up its number. In the first line the arrow alone would not cause the skip, as it has no
    // digit; the forty digits of the out point do.
    EXPECT_EQ(ConverterHarness::convert(converter,
                                        QStringLiteral("1.tif --> %1 x\n"
                                                       "2.tif 10:00:01:00 10:00:02:00 x\n"
                                                       "3.tif 10:00:03:00 %1 x\n"
                                                       "4.tif 100:00:03:00 10:00:04:00 x\n"
                                                       "5.tif 10:00:05:00 10:00:06:00 x")
                                            .arg(forty),
                                        settings),
              QStringLiteral("/file 0002\r/tc 10:00:01:00 10:00:02:00\r\r/file 0005\r/tc 10:00:05:00 10:00:06:00"));
    // Every title whose points are no labels is counted and the first named
    // by the label the reader could not read; none is told apart.
    EXPECT_TRUE(converter.messages.isEmpty()) << converter.messages.join(u' ').toStdString();
    // Only the start is compared, as the quoted label goes on with the long run of digits. For
    // title 1 that label is the out point, not the arrow before it.
    EXPECT_TRUE(converter.unusabletimes.startsWith(
        QStringLiteral("film.txt: 3 titles have unreadable or reversed times; the first is title 1, \u201c\u201d. "
                       "Its time \u201c00:00:01:999")))
        << converter.unusabletimes.toStdString();
    ASSERT_EQ(converter.edls.size(), 1);
    // Events are numbered on their own, without gaps: the picture named 0005 is event 2.
    ASSERT_EQ(converter.edls[0].events.size(), 2);
    EXPECT_EQ(converter.edls[0].events[1].recordin, QStringLiteral("10:00:05:00"));
    EXPECT_EQ(converter.edls[0].events[1].eventnr, 2);
}

// A title the run names for a point without a digit is kept untimed; a title
// skipped for digits no timecode holds is counted beside it.
TEST(FABConverter, ANamedTitleThatStaysDoesNotHideASkippedOne)
{
    FABConverter converter;
    ConverterHarness::Settings settings;
    const QString forty = QStringLiteral("00:00:01:") + QString(40, u'9');
    // Title 1 has the words "free" and "text" as its points and stays without times; title 2 has a
    // readable in point but too many digits in its out point and is dropped. Title 3 keeps the
    // name 0003.
    EXPECT_EQ(ConverterHarness::convert(converter,
                                        QStringLiteral("1.tif free text x\n"
                                                       "2.tif 10:00:03:00 %1 x\n"
                                                       "3.tif 10:00:05:00 10:00:06:00 x")
                                            .arg(forty),
                                        settings),
              QStringLiteral("/file 0001\r\r/file 0003\r/tc 10:00:05:00 10:00:06:00"));
    EXPECT_TRUE(converter.messages.isEmpty()) << converter.messages.join(u' ').toStdString();
    // The count of 2 covers the kept title as well as the skipped one, and the kept one is quoted
    // because it comes first.
    EXPECT_TRUE(converter.unusabletimes.startsWith(
        QStringLiteral("film.txt: 2 titles have unreadable or reversed times; the first is title 1, \u201c\u201d. "
                       "Its time \u201cfree\u201d cannot be read.")))
        << converter.unusabletimes.toStdString();
}

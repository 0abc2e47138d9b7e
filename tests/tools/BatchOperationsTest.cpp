/*
 * Checks the batch operations on title lists: moving by an offset, changing the frame rate,
 * removing flash titles, taking time codes from a reference list, and adding or removing file
 * names. Titles are written as list text, in which "\r" ends a line and an empty line parts two
 * blocks. Some operations take the blocks as strings and return new ones; the others change parsed
 * titles in place, which are turned back into text for the comparison. The style passed along
 * supplies the frame rate by which time codes are read and written.
 */
#include "tools/BatchOperations.h"

#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"
#include "titles/TitleListText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TitleListOperations::titlesFromText;

// A new style with only its frame rate set; the rate is a string because it can carry a suffix, as
// in "29.97 DF".
std::shared_ptr<Subtitle> styleAt(const char *rate)
{
    auto style = std::make_shared<Subtitle>();
    style->framerate = QString::fromLatin1(rate);
    return style;
}

// Puts the sources of the titles back together as one list text, so that a test sees each change
// to a block, including the order of its /tc and /file lines.
QString textOf(const BatchOperations::Titles &titles)
{
    return TitleListText::joinBlocks(TitleListOperations::sourcesOf(titles));
}

TEST(BatchOffset, TheTypedOffsetMovesTheTitles)
{
    // The sums wrap at midnight: 00:00:01:00 less ten seconds is 23:59:51:00, and 23:59:59:23 plus
    // an hour is 00:59:59:23. The offset may be typed with blanks instead of colons.
    const struct {
        const char *rate;
        const char *offset;
        const char *block;
        const char *result;
    } cases[] = {
        {"25", "00:00:10:00", "/tc 00:00:01:00 00:00:03:00\rA", "/tc 00:00:11:00 00:00:13:00\rA"},
        {"25", "-00:00:10:00", "/tc 00:00:01:00 00:00:03:00\rA", "/tc 23:59:51:00 23:59:53:00\rA"},
        {"25", "00 00 10 00", "/tc 00:00:01:00 00:00:03:00\rA", "/tc 00:00:11:00 00:00:13:00\rA"},
        // Letters are no offset: the points are only written in their normal form.
        {"25", "abc", "/tc 1:00 3:00\rA", "/tc 00:00:01:00 00:00:03:00\rA"},
        // An untimed title gets a line holding the offset; a zero offset
        // leaves it untimed.
        {"25", "00:00:10:00", "A", "/tc 00:00:10:00 00:00:10:00\rA"},
        {"25", "00:00:00:00", "A", "A"},
        {"29.97 DF", "00:00:00:00", "A", "A"},
        {"24", "01:00:00:00", "/tc 23:30:00:00 23:59:59:23\rA", "/tc 00:30:00:00 00:59:59:23\rA"},
    };
    for (const auto &c : cases) {
        const auto style = styleAt(c.rate);
        const TimeCode offset = BatchOperations::offsetFromText(*style, QString::fromLatin1(c.offset));
        const QStringList moved = TitleListOperations::trimBlocks({QString::fromLatin1(c.block)}, {1}, offset, style);
        EXPECT_EQ(moved, QStringList{QString::fromLatin1(c.result)}) << c.rate << " " << c.offset;
    }
}

TEST(BatchFrameRate, ConvertsAroundTheReference)
{
    // The point lies 10 seconds after the first reference, which is 250 frames at 25. At 24 the
    // same 250 frames last 10 seconds and 10 frames, hence 10:00:10:10; with constant time the
    // distance stays 10 seconds. Counted from zero it is 900250 frames, which at 24 come to
    // 10:25:10:10.
    const struct {
        const char *reference;
        bool constantTime;
        const char *in;
    } cases[] = {
        {"10:00:00:00", false, "10:00:10:10"},
        {"10:00:00:00", true, "10:00:10:00"},
        {"00:00:00:00", false, "10:25:10:10"},
    };
    const auto style = styleAt("25");
    for (const auto &c : cases) {
        const QStringList changed = TitleListOperations::changeFrameRateBlocks(
            {QStringLiteral("/tc 10:00:10:00 10:00:10:00\rA")}, {1}, "25", "24", c.constantTime,
            QString::fromLatin1(c.reference), style);
        const QString in = QString::fromLatin1(c.in);
        EXPECT_EQ(changed, QStringList{"/tc " + in + " " + in + "\rA"}) << c.reference << " " << c.constantTime;
    }
}

TEST(BatchFlash, RemovesOnlyTitlesOfAtMostOneFrameWithinTheDay)
{
    // The length is counted across midnight: 23:59:59:24 to 00:00:00:00 is one frame and goes,
    // while 23:59:59:00 to 00:00:01:00 is 50 frames and stays. A title that is kept has its points
    // written in the normal form, with colons.
    const struct {
        const char *rate;
        const char *block;
        const char *kept; // nullptr: removed
    } cases[] = {
        {"25", "/tc 10:00:00:00 10:00:00:00\rA", nullptr},
        {"25", "/tc 10:00:00:00 10:00:00:01\rA", nullptr},
        {"25", "/tc 10:00:00:00 10:00:00:02\rA", "/tc 10:00:00:00 10:00:00:02\rA"},
        {"25", "/tc 00:00:00:00 00:00:00:01\rA", nullptr},
        {"25", "/tc 23:59:59:24 00:00:00:00\rA", nullptr}, // one frame over midnight
        {"25", "/tc 23:59:59:00 00:00:01:00\rA", "/tc 23:59:59:00 00:00:01:00\rA"},
        // Ending before it begins is no flash: left for the preflight to report.
        {"25", "/tc 10:00:01:00 10:00:00:00\rA", "/tc 10:00:01:00 10:00:00:00\rA"},
        {"25", "A", "A"}, // an untimed title stays untimed
        {"29.97 DF", "A", "A"},
        {"25", "/tc 10.00.00.00 10.00.01.00\rA", "/tc 10:00:00:00 10:00:01:00\rA"},
    };
    for (const auto &c : cases) {
        const QStringList cleaned =
            TitleListOperations::cleanFlashBlocks({QString::fromLatin1(c.block)}, {1}, styleAt(c.rate));
        // A removed title leaves an empty list, not an empty block.
        const QStringList expected = c.kept ? QStringList{QString::fromLatin1(c.kept)} : QStringList{};
        EXPECT_EQ(cleaned, expected) << c.rate << " " << c.block;
    }
}

TEST(BatchUpdateTimecode, TitlesTakeThePointsOfTheirNamesakes)
{
    const auto style = styleAt("25");
    // Two blocks share the name 0007, and the later one counts, so both targets of that name get
    // 10:00:03:00. "A:B" also matches "a/b". A namesake without points changes nothing, and the
    // last block has no name, so it can be found by position only.
    const auto reference = titlesFromText("/file 0007\r/tc 10:00:01:00 10:00:02:00\rold seven\r\r"
                                          "/file A:B\r/tc 10:00:05:00 10:00:06:00\rslashes\r\r"
                                          "/file 0007\r/tc 10:00:03:00 10:00:04:00\rnew seven\r\r"
                                          "/file untimed\rno points\r\r"
                                          "/tc 10:00:09:00 10:00:09:10\rthe fifth block",
                                          style);
    // The flag decides only about "nowhere", which has no namesake and, as the sixth title, no
    // block at its position either. The untimed namesake still counts as a match, so its title
    // stays with the flag set.
    const struct {
        bool removeUnreferenced;
        const char *result;
    } cases[] = {
        {false, "/tc 10:00:03:00 10:00:04:00\r/file 0007\rfirst\r\r"
                "/tc 10:00:03:00 10:00:04:00\r/file 0007\rsecond\r\r"
                "/tc 10:00:05:00 10:00:06:00\r/file a/b\rcase and slash\r\r"
                "/file untimed\r/tc 01:00:00:00 01:00:01:00\rkeeps its points\r\r"
                "/tc 10:00:09:00 10:00:09:10\rfifth by position\r\r"
                "/file nowhere\runmatched"},
        {true, "/tc 10:00:03:00 10:00:04:00\r/file 0007\rfirst\r\r"
               "/tc 10:00:03:00 10:00:04:00\r/file 0007\rsecond\r\r"
               "/tc 10:00:05:00 10:00:06:00\r/file a/b\rcase and slash\r\r"
               "/file untimed\r/tc 01:00:00:00 01:00:01:00\rkeeps its points\r\r"
               "/tc 10:00:09:00 10:00:09:10\rfifth by position"},
    };
    for (const auto &c : cases) {
        // The targets are parsed again for each case because updateTimecode() changes the list it
        // is given and may take titles out of it.
        auto targets = titlesFromText("/file 0007\rfirst\r\r/file 0007\rsecond\r\r"
                                      "/file a/b\rcase and slash\r\r"
                                      "/file untimed\r/tc 01:00:00:00 01:00:01:00\rkeeps its points\r\r"
                                      "fifth by position\r\r/file nowhere\runmatched",
                                      style);
        BatchOperations::updateTimecode(targets, reference, c.removeUnreferenced);
        EXPECT_EQ(textOf(targets), QString::fromLatin1(c.result)) << c.removeUnreferenced;
    }
}

TEST(BatchFilenames, AddNumbersTheUnnamedTitlesSkippingNamesInUse)
{
    const auto style = styleAt("25");
    // In the first list "one" becomes 0002 although 0001 stands further down, so the names of the
    // whole list have to be known before the first number is given out. Names already there are
    // kept, and a number is used once: "three" goes on to 0003.
    const struct {
        const char *list;
        const char *result;
    } cases[] = {
        {"one\r\r/file 0001\rtwo\r\rthree", "/file 0002\rone\r\r/file 0001\rtwo\r\r/file 0003\rthree"},
        {"/file 0002\rnamed\r\r/file x\r\rfree", "/file 0002\rnamed\r\r/file x\r\r/file 0001\rfree"},
        // Added twice: the second run changes nothing.
        {"/file 0002\rone\r\r/file 0001\rtwo", "/file 0002\rone\r\r/file 0001\rtwo"},
        // A converted name counts as it reads: "00:03" is "00-03", no number.
        {"/file 00:03\ra\r\rb", "/file 00:03\ra\r\r/file 0001\rb"},
    };
    for (const auto &c : cases) {
        const auto titles = titlesFromText(QString::fromLatin1(c.list), style);
        // The list itself is const; the names are set on the titles it points to.
        BatchOperations::addFilenames(titles);
        EXPECT_EQ(textOf(titles), QString::fromLatin1(c.result)) << c.list;
    }
}

TEST(BatchFilenames, RemoveThenAddNumbersEveryTitleInOrder)
{
    const auto style = styleAt("25");
    // The first title carries two /file lines, one of them below its text. Both have to go, while
    // its /tc line stays.
    const auto titles = titlesFromText("/file 0009\r/tc 10:00:00:00 10:00:01:00\rone\r/file again\r\r"
                                       "two\r\r/file 0001\rthree",
                                       style);
    BatchOperations::removeFilenames(titles);
    EXPECT_EQ(textOf(titles), "/tc 10:00:00:00 10:00:01:00\rone\r\rtwo\r\rthree");
    // Each run reads the titles afresh from the list.
    const auto again = titlesFromText(textOf(titles), style);
    // With 0009 and 0001 gone no number is in use, so the numbering follows the list order from
    // 0001.
    BatchOperations::addFilenames(again);
    EXPECT_EQ(textOf(again),
              "/file 0001\r/tc 10:00:00:00 10:00:01:00\rone\r\r/file 0002\rtwo\r\r/file 0003\rthree");
}

TEST(BatchFilenames, TheTenThousandthTitleIsNamed10000)
{
    QStringList blocks;
    for (int i = 0; i < 10000; ++i)
        blocks << QStringLiteral("t");
    const auto titles = titlesFromText(TitleListText::joinBlocks(blocks), styleAt("25"));
    BatchOperations::addFilenames(titles);
    // Indexes count from 0, so these are titles 9999 and 10000. Four digits are the least width,
    // not a limit: the number grows to a fifth digit instead of being cut or starting over.
    EXPECT_EQ(titles[9998]->filenamedefined, "9999");
    EXPECT_EQ(titles[9999]->filenamedefined, "10000");
}

} // namespace

#include "ConverterHarness.h"
#include "TestText.h"

#include "import/AdobeEncoreImageConverter.h"
#include "import/TempoConverter.h"
#include "import/UnusableTimes.h"
#include "import/cTitleList.h"
#include "timecode/TimeCodeOld.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

// What the run says of a title by its points: a point without a digit
// ("--:--", a point lists leave unset) cannot be read; it does not run
// backwards.
TEST(UnusableTimes, WhyATitlesTimesCannotBeUsed)
{
    const struct {
        const char *in, *out;
        const char *why; // "" when nothing is said
    } cases[] = {
        {"00:00:10:00", "--:--", "Its time \u201c--:--\u201d cannot be read."},
        {"--:--:--:--", "00:00:12:00", "Its time \u201c--:--:--:--\u201d cannot be read."},
        {"--:--", "--:--", "Its time \u201c--:--\u201d cannot be read."},
        {"00:00:10:00", "00:00:05:00", "It ends at 00:00:05:00, before it begins at 00:00:10:00."},
        {"00:00:10:00", "00:00:12:00", ""},
        {"00:00:10:00", "", ""},
    };
    for (const auto &c : cases) {
        TimeCodeOld tc(25.0);
        UnusableTimes::Tally tally(tc);
        cTitleList list;
        cTitle title;
        title.start = QString::fromLatin1(c.in);
        title.ende = QString::fromLatin1(c.out);
        title.lines << QStringLiteral("Text");
        list.titles << title;
        tally.add(list);
        const QString why = s(c.why);
        EXPECT_EQ(tally.message(QStringLiteral("film.txt")),
                  why.isEmpty() ? QString()
                                : s("film.txt: 1 title has an unreadable or reversed time: title 1, \u201cText\u201d. ") + why)
            << c.in << " " << c.out;
    }
}

// The lists that write "--:--" for a point not set: the import names it as
// a time that cannot be read.
TEST(UnusableTimes, ListsWithPointsNotSet)
{
    const QString named = s("film.txt: 1 title has an unreadable or reversed time: title 1, \u201cText\u201d. "
                            "Its time \u201c--:--\u201d cannot be read.");
    {
        TempoConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, QStringLiteral("#1\t00.00.10.00\t--:--\rText"), settings);
        EXPECT_EQ(converter.unusabletimes, named);
    }
    {
        AdobeEncoreImageConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, QStringLiteral("1 00:00:10:00 --:-- Text.tif"), settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1);
        EXPECT_EQ(converter.unusabletimes,
                  s("film.txt: 1 title has an unreadable or reversed time: title 1, \u201c\u201d. "
                    "Its time \u201c--:--\u201d cannot be read."));
    }
}

// A reading exporter's titles are told as a converter's: those it skipped
// counted, then every skipped or reversed title, the first in the file
// named by its place there, the kept ones filling the places left.
TEST(UnusableTimes, AReadersSkippedAndReversedTitlesInFileOrder)
{
    const QString list = s("/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:04:00 00:00:03:00\rBack\rwards\r\r"
                           "/tc 00:00:05:00 00:00:06:00\rFive");
    const struct {
        QList<UnreadableTime> skipped;
        QStringList told;
    } cases[] = {
        {{}, {s("film.xml: 1 title has an unreadable or reversed time: title 2, \u201cBack\u201d. "
                "It ends at 00:00:03:00, before it begins at 00:00:04:00.")}},
        // Skipped as the second title: the reversed one is the file's third.
        {{{2, s("Late"), s("24:00:00:00")}},
         {s("film.xml: 2 titles have unreadable or reversed times; the first is title 2, \u201cLate\u201d. "
                     "Its time \u201c24:00:00:00\u201d cannot be read.")}},
        // Skipped after it: the reversed one comes first.
        {{{3, s("Late"), s("24:00:00:00")}},
         {s("film.xml: 2 titles have unreadable or reversed times; the first is title 2, \u201cBack\u201d. "
                     "It ends at 00:00:03:00, before it begins at 00:00:04:00.")}},
    };
    TimeCodeOld tc(25.0);
    for (const auto &c : cases)
        EXPECT_EQ(UnusableTimes::skipped(s("film.xml"), c.skipped, list, tc), c.told) << c.skipped.size();
    EXPECT_EQ(UnusableTimes::skipped(s("film.xml"), {}, s("/tc 00:00:01:00 00:00:02:00\rOne"), tc), QStringList());
    // Compared as frames, the fields run on: 00:00:59:29 at 25 is after
    // 00:01:00:02.
    EXPECT_EQ(UnusableTimes::skipped(s("film.xml"), {}, s("/tc 00:00:59:29 00:01:00:02\rOn"), tc),
              QStringList{s("film.xml: 1 title has an unreadable or reversed time: title 1, \u201cOn\u201d. "
                            "It ends at 00:01:00:02, before it begins at 00:00:59:29.")});
}

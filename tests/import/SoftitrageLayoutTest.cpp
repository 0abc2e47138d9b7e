// The Softitrage and Softitler readers: one layout, two ways of reading times
// and text.
#include "ConverterHarness.h"

#include "import/ImportSession.h"
#include "import/SoftitlerConverter.h"
#include "import/SoftitrageConverter.h"

#include <gtest/gtest.h>

namespace {

template <class Reader>
ConverterHarness::Outcome run(const QString &text)
{
    return ConverterHarness::read<Reader>(text, "24");
}

const QString block = QStringLiteral("[HEADER]\n%1\n[BODY]\n[1]\n%2\n%3\nHello\n[FOOTER]");

} // namespace

TEST(SoftitrageConverter, FilmPositionsAndVideoTimes)
{
    const struct {
        const char *rate;
        const char *header;
        const char *in;
        const char *start;
    } cases[] = {
        {"24", "", "1.0123.05", "00:01:22:05"},
        {"25", "", "1.0123.05", "00:01:18:23"},
        {"29.97", "", "1.0123.05", "00:01:05;25"},
        // The first field is never used.
        {"24", "", "0.0123.05", "00:01:22:05"},
        {"24", "", "7.123.5", "00:01:22:05"},
        // A position without its three fields cannot be read: the title is
        // skipped, never read as feet 0 or as its frames.
        {"24", "", "0123.05", nullptr},
        {"24", "", "0123", nullptr},
        {"24", "TIME_FORMAT=PAL", "10:00:01:00", "10:00:01:00"},
        {"24", "X time_format=ntsc Y", "1.23.5", "01.23.05"},
    };
    for (const auto &c : cases) {
        // A video list's out point is a label too.
        const QString out = *c.header ? QStringLiteral("10:00:03:00") : QStringLiteral("1.0125.10");
        const QString file = block.arg(QString::fromUtf8(c.header), QString::fromUtf8(c.in), out);
        SoftitrageConverter converter;
        ConverterHarness::Settings settings{QString::fromLatin1(c.rate)};
        ConverterHarness::convert(converter, file, settings);
        ASSERT_EQ(converter.titlelist.titles.size(), c.start ? 1 : 0) << c.in;
        if (!c.start)
            continue;
        EXPECT_EQ(converter.titlelist.titles[0].start, QString::fromLatin1(c.start)) << c.in << " at " << c.rate;
    }
    EXPECT_EQ(run<SoftitrageConverter>(block.arg(QString(), QStringLiteral("1.0123.05"), QStringLiteral("1.0125.10"))).dump,
              QStringLiteral("/file 0001\r/tc 00:01:22:05 00:01:23:18\rHello"));
}

// A video time is a label: one past the day or with letters gives no title,
// named.
TEST(SoftitrageConverter, VideoTimesPastTheDayOrNoLabel)
{
    for (const char *in : {"24:00:00:00", "10:00:0x:00", "23:59:59:24"}) {
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QStringLiteral("24")));
        const ImportStatus status = ConverterHarness::importBytes(
            session, QStringLiteral("Softitrage"), QStringLiteral("UTF-8"), QStringLiteral("film.txt"),
            block.arg(QStringLiteral("TIME_FORMAT=PAL"), QString::fromLatin1(in), QStringLiteral("10:00:03:00")).toUtf8());
        EXPECT_EQ(session.titlelist(), QString()) << in;
        EXPECT_EQ(status.messages,
                  QStringList{QStringLiteral("film.txt: 1 title has an unreadable or reversed time: title 1, \u201cHello\u201d. "
                                             "Its time \u201c%1\u201d cannot be read.")
                                  .arg(QLatin1String(in))})
            << in;
    }
}

TEST(SoftitrageConverter, SectionsBlocksAndMarkup)
{
    const struct {
        const char *file;
        const char *dump;
    } cases[] = {
        {"[BODY]\n[1]\n1.1.0\n1.2.0\n[I]Hello[/I]\n[i]Hel[L]lo\nworld[/i][n]\n\n[FOOTER]",
         "/file 0001\r/tc 00:00:00:16 00:00:01:08\r<i>Hello</i>\r<i>Hello\rworld</i>\r"},
        {"[BODY]\n[laughs]\n1.1.0\n1.2.0\ntext\n[ 12 ]\n1.1.0\n1.2.0\n[12a]\n1.1.0\n1.2.0",
         "/file 0000\r/tc 00:00:00:16 00:00:01:08\rtext\r\r/file 0012\r/tc 00:00:00:16 00:00:01:08\r\r"
         "/file 0012\r/tc 00:00:00:16 00:00:01:08"},
        // Lines outside the body are passed over; a later "[BODY]" reads on.
        {"ignored\n[BODY] \n[BODY]\nbefore the first title\n[1]\n1.1.0\n1.2.0\nA\n[FOOTER]\nafter\n[2]\n"
         "TIME_FORMAT=PAL\n[body]\nB\n[FOOTER] \n1.1.0\n1.2.0",
         "/file 0001\r/tc 00:00:00:16 00:00:01:08\rA\rB\r\r/file 0000\r/tc 01.01.00 01.02.00"},
    };
    for (const auto &c : cases) {
        const auto result = run<SoftitrageConverter>(QString::fromUtf8(c.file));
        EXPECT_EQ(result.dump, QString::fromUtf8(c.dump)) << c.file;
        EXPECT_TRUE(result.messages.isEmpty()) << c.file;
    }
    // Without a body no title is read, and the run says so.
    const auto bodiless = run<SoftitrageConverter>(QStringLiteral("[HEADER]\nno body\n[1]\n1.1.0\n1.2.0\nx"));
    EXPECT_EQ(bodiless.dump, QString());
    EXPECT_EQ(bodiless.messages, QStringList{QStringLiteral("film.txt: no title in it has a timing.")});
}

TEST(SoftitlerConverter, TimesAsTextAndItalicsClosedPerLine)
{
    const struct {
        const char *file;
        const char *dump;
    } cases[] = {
        {"[BODY]\n[3]\n01:00:05:10 x\n01:00:07:00 y\nHello\n[FOOTER]", "/file 0003\r/tc 01:00:05:10 01:00:07:00\rHello"},
        // A video time is a label: what follows its first blank is dropped
        // as in film mode.
        {"TIME_FORMAT=NTSC\n[BODY]\n[3]\n01:00:05:10 x\n01:00:07:00 y\nHello\n[FOOTER]",
         "/file 0003\r/tc 01:00:05:10 01:00:07:00\rHello"},
        {"[BODY]\n[3]\n 01:00:05:10\n01:00:07:00\nHello", "/file 0003\r/tc 01:00:05:10 01:00:07:00\rHello"},
        {"[BODY]\n[1]\na\nb\n[I]Hello\n[I]Hello[/I]\nworld[/I]\nx[/I] and [I]more\n\n",
         "/file 0001\r/tc a b\r<i>Hello</i>\r<i>Hello</i>\rworld</i>\rx</i> and <i>more"}, // the file's end adds no line
    };
    for (const auto &c : cases) {
        const auto result = run<SoftitlerConverter>(QString::fromUtf8(c.file));
        EXPECT_EQ(result.dump, QString::fromUtf8(c.dump)) << c.file;
        EXPECT_TRUE(result.messages.isEmpty()) << c.file;
    }
}

// A title whose out line never comes is lost, as the layout has it; both
// readers say how many.
TEST(SoftitrageLayout, TitlesWithoutAnOutLineAreCounted)
{
    const QString file = QStringLiteral("[BODY]\n[1]\n1.1.0\n[2]\n[3]\n1.1.0\n1.2.0\nx\n[4]\n1.1.0");
    const auto trage = run<SoftitrageConverter>(file);
    EXPECT_EQ(trage.dump, QStringLiteral("/file 0003\r/tc 00:00:00:16 00:00:01:08\rx"));
    EXPECT_EQ(trage.messages,
              QStringList{QStringLiteral("film.txt: 3 titles were skipped: their out lines are missing.")});
    EXPECT_EQ(run<SoftitlerConverter>(QStringLiteral("[BODY]\n[1]\n1.1.0\n[FOOTER]")).messages,
              QStringList{QStringLiteral("film.txt: 1 title was skipped: its out line is missing.")});
}

// An empty line after a title's header, or between its in and out lines, is
// passed over where its times follow it, in both modes of both readers;
// else it is the time it stands for, a point not set: the title is kept
// untimed and named.
TEST(SoftitrageLayout, AnEmptyLineAmongTheTimeLines)
{
    const struct {
        const char *label;
        const char *file;
        const char *dump;
        const char *named; // the text the untimed title is named by; null: none
    } cases[] = {
        {"Softitrage", "TIME_FORMAT=PAL\n[BODY]\n[1]\n\n10:00:01:00\n\n10:00:03:00\nHello",
         "/file 0001\r/tc 10:00:01:00 10:00:03:00\rHello", nullptr},
        {"Softitrage", "TIME_FORMAT=PAL\n[BODY]\n[1]\n10:00:01:00\n\nHello", "/file 0001\rHello", "Hello"},
        {"Softitrage", "[BODY]\n[1]\n\n1.0003.00\nHello", "/file 0001\rHello", "Hello"},
        {"Softitler", "[BODY]\n[1]\n\n01:00:05:10\n01:00:07:00\nHello", "/file 0001\r/tc 01:00:05:10 01:00:07:00\rHello",
         nullptr},
        {"Softitler", "TIME_FORMAT=NTSC\n[BODY]\n[1]\n01:00:05:10\n\n01:00:07:00\nHello",
         "/file 0001\r/tc 01:00:05:10 01:00:07:00\rHello", nullptr},
        // A header is no time.
        {"Softitler", "[BODY]\n[1]\n\n\n[2]\n1.1.0\n1.2.0\nHello", "/file 0001\r\r/file 0002\r/tc 1.1.0 1.2.0\rHello", ""},
        {"Softitrage", "[BODY]\n[1]\n \n1.0003.00\n\n1.0004.00\nHello", "/file 0001\r/tc 00:00:02:00 00:00:02:16\rHello",
         nullptr},
    };
    for (const auto &c : cases) {
        const auto [list, told] = ConverterHarness::imported(c.label, c.file, "24");
        EXPECT_EQ(list, QString::fromUtf8(c.dump)) << c.label << ": " << c.file;
        const QStringList named =
            c.named ? QStringList{QStringLiteral("film.txt: 1 title has an unreadable or reversed time: title 1, "
                                                 "\u201c%1\u201d. Its time \u201c\u201d cannot be read.")
                                      .arg(QLatin1String(c.named))}
                    : QStringList();
        EXPECT_EQ(told, named) << c.label << ": " << c.file << ": " << told.join(u' ').toStdString();
    }
}

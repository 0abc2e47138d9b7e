// Every reader of clock times (and of frame counts) reads a time against
// the end of the import's day by one rule and says it in the same words: a
// title with a time at or past the end of the day's last frame is skipped,
// counted and named; a time before it takes the nearest frame, never one
// past the day's last.
#include "ClockReaderFiles.h"
#include "ConverterHarness.h"
#include "TestText.h"

#include "import/ImportSession.h"
#include "import/SubripConverter.h"

#include <gtest/gtest.h>

using namespace ClockReaderFiles;

namespace {

// Converts file, a SubRip list of film.srt, as the window does or, asAJob,
// as a job does, taking the titles a batch at a time: the titles handed over.
qsizetype convertSubrip(SubripConverter &converter, const QByteArray &file, bool asAJob)
{
    ConverterHarness::Settings settings;
    settings.documentname = QStringLiteral("film.srt");
    settings.apply(converter);
    qsizetype handed = 0;
    if (asAJob) {
        converter.makesedls = false;
        converter.settle = [&handed](cTitleList &list) { handed += list.titles.size(); };
    }
    converter.Convert(ImportContent::fromText(QString::fromLatin1(file)), QString());
    return handed;
}

} // namespace

TEST(DayEndReaders, OneRuleInTheSameWords)
{
    const struct {
        const Reader &reader;
        const char *rate, *in, *out;
        const char *read; // the second title's "/tc" line, or the time named when it is skipped
        bool skipped;
    } cases[] = {
        {subrip, "25", "00:00:01,000", "23:59:59,999", "/tc 00:00:01:00 23:59:59:24", false},
        {subrip, "29.97", "00:00:01,000", "23:59:59,913", "/tc 00:00:01;00 23:59:59;29", false},
        {subrip, "29.97", "00:00:01,000", "23:59:59,914", "23:59:59,914", true},

        {substationAlpha, "23.98", "0:00:01.00", "24:01:26.39", "/tc 00:00:01:00 23:59:59:23", false},
        {substationAlpha, "23.98", "0:00:01.00", "24:01:26.40", "24:01:26.40", true},
        {substationAlpha, "24", "0:00:01.00", "23:59:59.99", "/tc 00:00:01:00 23:59:59:23", false},
        {substationAlpha, "24", "0:00:01.00", "24:00:00.00", "24:00:00.00", true},
        {substationAlpha, "25", "23:59:59.98", "23:59:59.99", "/tc 23:59:59:24 23:59:59:24", false},
        {substationAlpha, "25", "24:00:00.00", "24:00:01.00", "24:00:00.00", true},
        {substationAlpha, "25", "25:00:00.04", "25:00:01.00", "25:00:00.04", true},
        {substationAlpha, "29.97", "0:00:01.00", "23:59:59.91", "/tc 00:00:01;00 23:59:59;29", false},
        {substationAlpha, "29.97", "0:00:01.00", "23:59:59.92", "23:59:59.92", true},
        {substationAlpha, "30", "0:00:01.00", "23:59:59.99", "/tc 00:00:01:00 23:59:59:29", false},
        {substationAlpha, "30", "0:00:01.00", "24:00:00.00", "24:00:00.00", true},

        {quickTime, "23.98", "00:00:01.000", "24:01:26.399", "/tc 00:00:01:00 23:59:59:23", false},
        {quickTime, "23.98", "00:00:01.000", "24:01:26.400", "24:01:26.400", true},
        {quickTime, "24", "00:00:01.000", "24:00:00.000", "24:00:00.000", true},
        {quickTime, "25", "00:00:01.000", "23:59:59.999", "/tc 00:00:01:00 23:59:59:24", false},
        {quickTime, "25", "24:00:00.000", "24:00:01.000", "24:00:00.000", true},
        {quickTime, "29.97", "00:00:01.000", "23:59:59.913", "/tc 00:00:01;00 23:59:59;29", false},
        {quickTime, "29.97", "00:00:01.000", "23:59:59.914", "23:59:59.914", true},
        {quickTime, "30", "00:00:01.000", "23:59:59.999", "/tc 00:00:01:00 23:59:59:29", false},
        {quickTime, "30", "00:00:01.000", "24:00:00.000", "24:00:00.000", true},

        {bsPlayer, "25", "25", "2159999", "/tc 00:00:01:00 23:59:59:24", false},
        {bsPlayer, "25", "25", "2160000", "2160000", true},
        {bsPlayer, "25", "2160025", "2160050", "2160025", true},
        {bsPlayer, "29.97", "30", "2589407", "/tc 00:00:01;00 23:59:59;29", false},
        {bsPlayer, "29.97", "30", "2589408", "2589408", true},
    };
    for (const auto &c : cases) {
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QString::fromLatin1(c.rate))) << c.rate;
        const QString name = QLatin1String(c.reader.name);
        const ImportStatus status = ConverterHarness::importBytes(session, QLatin1String(c.reader.label),
                                                                  QStringLiteral("UTF-8"), name, c.reader.file(c.in, c.out));
        const std::string where = std::string(c.reader.label) + " at " + c.rate + ": " + c.in + " " + c.out;
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << where;
        const QString first = session.titlelist().section(QStringLiteral("\r\r"), 0, 0);
        EXPECT_TRUE(first.endsWith(QStringLiteral("\rFirst"))) << where;
        if (!c.skipped) {
            EXPECT_EQ(session.titlelist().section(QStringLiteral("\r\r"), 1),
                      QStringLiteral("/file 0002\r") + QLatin1String(c.read) + QStringLiteral("\rLast"))
                << where;
            EXPECT_TRUE(status.messages.isEmpty()) << where << ": " << status.messages.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(session.titlelist(), first) << where;
        EXPECT_EQ(status.messages,
                  (QStringList{name + QStringLiteral(": 1 title has an unreadable or reversed time: title 2, "
                                                     "\u201cLast\u201d. Its time \u201c%1\u201d cannot be read.")
                                          .arg(QLatin1String(c.read))}))
            << where;
    }
}

// A file whose every title lies past the day is told so, not refused as
// one without a timing; so too where a job takes the titles as the run
// goes, a batch at a time.
TEST(DayEndReaders, TitlesPastTheDayAreNoFileWithoutTimings)
{
    for (const int titles : {1, 300}) {
        QByteArray file;
        for (int i = 1; i <= titles; ++i)
            file += QByteArray::number(i) + "\n25:00:00,000 --> 25:00:01,000\nLate\n\n";
        for (const bool asAJob : {false, true}) {
            SubripConverter converter;
            const qsizetype handed = convertSubrip(converter, file, asAJob);
            EXPECT_EQ(handed, 0);
            EXPECT_TRUE(converter.titlelist.titles.isEmpty());
            EXPECT_TRUE(converter.messages.isEmpty()) << converter.messages.join(u' ').toStdString();
            EXPECT_TRUE(converter.unusabletimes.startsWith(
                titles == 1 ? s("film.srt: 1 title has an unreadable or reversed time: title 1,")
                            : s("film.srt: 300 titles have unreadable or reversed times; the first is title 1,")))
                << titles << " " << asAJob << ": " << converter.unusabletimes.toStdString();
        }
    }
}

// A time that runs on is named by its title's place in the file, also where
// a job takes the titles as the run goes, a batch at a time; and one that
// runs on past the day is a title past the day, not one that ran on.
TEST(DayEndReaders, TitlesThatRunOnAreNamedByTheirPlace)
{
    QByteArray file;
    for (int i = 1; i <= 300; ++i)
        file += QByteArray::number(i) + "\n00:00:0" + QByteArray::number(i % 10) + ",000 --> 00:00:09,000\nT"
              + QByteArray::number(i) + "\n\n";
    file += "301\n23:59:75,000 --> 23:59:80,000\nLate\n\n302\n00:00:75,000 --> 00:00:80,000\nOn\n\n";
    for (const bool asAJob : {false, true}) {
        SubripConverter converter;
        const qsizetype handed = convertSubrip(converter, file, asAJob);
        EXPECT_EQ(handed + converter.titlelist.titles.size(), 301) << asAJob;
        EXPECT_EQ(converter.messages,
                  QStringList{s("film.srt: title 302, \u201cOn\u201d, has the time 00:00:75,000, whose seconds reach "
                                "60; such times were read as running on into the next minute.")})
            << asAJob;
        EXPECT_EQ(converter.unusabletimes,
                  s("film.srt: 1 title has an unreadable or reversed time: title 301, \u201cLate\u201d. Its time "
                    "\u201c23:59:75,000\u201d cannot be read."))
            << asAJob;
    }
}

/*
 * Checks the helper methods that an export format builds on: rate, offset, clock times, movie
 * facts, progress and the loop over titles. Most tests build an exporter from a rate name, chain
 * options onto it and compare what one getter returns. The rate decides how many frames a time
 * code is worth, and the offset read from the options is what TimeCodeOf adds on request. Document
 * facts, progress target and cancel token are members the caller sets, and the tests also cover
 * the state before they are set.
 */
#include "ExportFixture.h"

#include "export/TitleExporterQV.h"
#include "platform/CancelToken.h"
#include "platform/NilObjectError.h"
#include "platform/RecordingProgress.h"
#include "titles/OneTitle.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Exporter = ExportFixture::OpenExporter;

TEST(ExportServices, GetTimeCodeIsZeroAtTheDocumentsRate)
{
    const TimeCode df = Exporter(QStringLiteral("29.97 DF")).GetTimeCode();
    EXPECT_EQ(df.GetFrames(), 0);
    EXPECT_EQ(df.GetFps(), 30);
    // The label counts 30 frames to a second while the speed stays the ratio 30000 / 1001, about
    // 29.97003. Clock times depend on that difference.
    EXPECT_DOUBLE_EQ(df.GetSpeed(), 30000.0 / 1001.0);
    EXPECT_TRUE(df.GetDropFrame());
    // An unknown rate name falls back to 25 instead of failing.
    EXPECT_EQ(Exporter(QStringLiteral("nonsense")).GetTimeCode().GetFps(), 25);
    // With no style there is no rate to read, and this case throws where an unknown name would
    // fall back.
    TitleExporterQV styleless;
    EXPECT_THROW(styleless.GetTimeCode(), NilObjectError);
}

TEST(ExportServices, GetOffsetOnlyForATrueBooleanAndAText)
{
    const struct {
        Value apply;
        Value value;
        // The default exporter counts 25 frames a second, so an hour is 3600 * 25 = 90000 and
        // 00:00:01:05 is 25 + 5 = 30. A negative offset comes back as its complement to a day of
        // 24 * 90000 = 2160000 frames.
        qint32 frames;
    } cases[] = {
        {true, "01:00:00:00", 90000},
        {true, "-01:00:00:00", 2160000 - 90000}, // adding it subtracts an hour
        {true, "00:00:01:05", 30},
        {false, "01:00:00:00", 0},
        {"true", "01:00:00:00", 0},
        {Value(), "01:00:00:00", 0},
        {true, Value(), 0},
        {true, qint32(1000000), 0},
    };
    for (const auto &c : cases) {
        Exporter exporter;
        // A nil cell leaves the key out of the options altogether, so those rows test a missing
        // option, while the text "true" and the number 1000000 test one of the wrong type.
        if (!c.apply.isNil())
            exporter.with(QStringLiteral("applyoffset"), c.apply);
        if (!c.value.isNil())
            exporter.with(QStringLiteral("applyoffsetvalue"), c.value);
        EXPECT_EQ(exporter.GetOffset().GetFrames(), c.frames) << c.value.toString().toStdString();
    }
    Exporter drop(QStringLiteral("29.97 DF"));
    drop.with(QStringLiteral("applyoffset"), true).with(QStringLiteral("applyoffsetvalue"), "00:01:00;02");
    // The offset is read at the document's rate, so a drop-frame label must come back unchanged,
    // semicolon included.
    EXPECT_EQ(drop.GetOffset().GetText(), QStringLiteral("00:01:00;02"));
}

TEST(ExportServices, TimeCodeOfAddsTheOffsetWrappingAtADay)
{
    Exporter exporter;
    exporter.with(QStringLiteral("applyoffset"), true).with(QStringLiteral("applyoffsetvalue"), "-00:00:10:00");
    // Without the second argument the offset is left out, even though the options switch it on.
    EXPECT_EQ(exporter.TimeCodeOf(QStringLiteral("10:00:00:00")).GetText(), QStringLiteral("10:00:00:00"));
    EXPECT_EQ(exporter.TimeCodeOf(QStringLiteral("10:00:00:00"), true).GetText(),
              QStringLiteral("09:59:50:00"));
    // Five seconds minus ten is five seconds before midnight, so the result wraps to the end of
    // the day instead of going negative.
    EXPECT_EQ(exporter.TimeCodeOf(QStringLiteral("00:00:05:00"), true).GetText(),
              QStringLiteral("23:59:55:00"));
}

TEST(ExportServices, ClockTimesKeepTheirFieldsWidthAndRange)
{
    const struct {
        const char *timecode;
        const char *rate;
        // A second is cut into perSecond parts, printed with the given number of digits. At 25,
        // frame 12 gives 12 / 25 * 1000 = 480; at 24, frame 23 gives 95.8 hundredths, rounded to
        // 96.
        qint32 perSecond;
        qint32 digits;
        const char *clock;
    } cases[] = {
        {"00:00:01:12", "25", 1000, 3, "00:00:01,480"},
        {"00:00:01:24", "25", 1000, 3, "00:00:01,960"},
        {"00:00:01:29", "30", 1000, 3, "00:00:01,967"},
        {"00:00:01:23", "24", 100, 2, "00:00:01,96"},
        // Each frame's real time: frame 86412 at 24000/1001 a second.
        {"01:00:00:12", "23.98", 1000, 3, "01:00:04,101"},
        {"23:59:59:23", "23.98", 1000, 3, "24:01:26,358"},
        // A frame number at or past the rate carries into the clock.
        {"00:00:01:28", "25", 1000, 3, "00:00:02,120"},
        {"00:00:01:25", "25", 100, 2, "00:00:02,00"},
        {"00:00:59:29", "25", 1000, 3, "00:01:00,160"},
        {"00:59:59:99", "25", 100, 2, "01:00:02,96"},
        {"23:59:58:25", "25", 1000, 3, "23:59:59,000"},
        // Past the day's end the title list wraps its labels; the clock follows.
        {"23:59:59:25", "25", 1000, 3, "00:00:00,000"},
        // Drop-frame labels give their frame's real time.
        {"01:00:00;02", "29.97 DF", 1000, 3, "01:00:00,063"},
        {"00:00:59;29", "29.97 DF", 1000, 3, "00:01:00,027"},
        {"00:01:00;02", "29.97 DF", 1000, 3, "00:01:00,060"},
        {"00:10:00;00", "29.97 DF", 100, 2, "00:10:00,00"},
        // Milliseconds of these frame counts pass 32 bits.
        {"19:54:14;14", "29.97 DF", 1000, 3, "19:54:14,383"},
        {"23:59:59;29", "29.97 DF", 1000, 3, "23:59:59,880"},
    };
    // For a drop-frame row, count the frames first: 01:00:00;02 is 108002 less 108 skipped labels,
    // so 107894 * 1001 / 30000 = 3600.063 seconds. The row 19:54:14;14 is frame 2147484, and a
    // thousand times that is just above 2147483647.
    for (const auto &c : cases) {
        TimeCode rate;
        rate.SetFps(QString::fromLatin1(c.rate), false);
        EXPECT_EQ(Exporter::ClockTimeOf(QString::fromLatin1(c.timecode), rate, QStringLiteral(","), c.perSecond,
                                        c.digits),
                  QString::fromLatin1(c.clock))
            << c.timecode << " at " << c.rate;
    }
}

// Whatever a title's point holds, its clock time is a time of the day in
// the form asked for, at every rate.
TEST(ExportServices, ClockTimesOfAnyStoredText)
{
    // The last two texts both have a 40-digit frame field, but one is a huge number and the other
    // is only 9 after its leading zeros, so length and value are tested apart.
    const QString texts[] = {
        QString(), QStringLiteral("-->"), QStringLiteral("abc"), QStringLiteral("-23:59:59:29"),
        QStringLiteral("99999999999999999999:99:99:99"),
        QStringLiteral("00:00:01:") + QString(40, u'9'),
        QStringLiteral("00:00:01:") + QString(39, u'0') + u'9',
    };
    // Minutes and seconds are held below 60 here; the hours are only held to two digits and get
    // their own check below.
    static const QRegularExpression form(QStringLiteral("^(\\d\\d):[0-5]\\d:[0-5]\\d,\\d{3}$"));
    for (const QString &rateName : TimeCode::rateNames()) {
        TimeCode rate;
        rate.SetFps(rateName, false);
        for (const QString &text : texts) {
            const QString clock = Exporter::ClockTimeOf(text, rate, QStringLiteral(","), 1000, 3);
            const QRegularExpressionMatch match = form.match(clock);
            ASSERT_TRUE(match.hasMatch()) << clock.toStdString() << " of " << text.toStdString() << " at "
                                          << rateName.toStdString();
            // Hour 24 is allowed because the last labels of a day at 23.98 lie past 24 hours of
            // real time, as in 24:01:26,358 above.
            EXPECT_LE(match.captured(1).toInt(), 24) << clock.toStdString();
        }
    }
}

TEST(ExportServices, GetTimeCodeImportByRateName)
{
    const struct {
        Value name;
        double fps;
        // The import speed for the 29.97 names is the decimal 29.97, not the 30000 / 1001 that
        // GetTimeCode gives, whereas 23.98 does use its ratio.
        double speed;
        bool drop;
    } cases[] = {
        {"23.98", 24, 24000.0 / 1001.0, false},
        {"24", 24, 24, false},
        {"25", 25, 25, false},
        {"29.97 DF", 30, 29.97, true},
        {"29.97", 30, 29.97, true},
        {"29.97 ndf", 30, 29.97, false},
        {"30", 30, 30, false},
        {"50", 24, 24, false},    // other names: the document's rate (24 here)
        {"59.94", 24, 24, false},
    };
    for (const auto &c : cases) {
        const std::optional<TimeCode> tc =
            Exporter(QStringLiteral("24")).with(QStringLiteral("framerate"), c.name).GetTimeCodeImport();
        ASSERT_TRUE(tc.has_value()) << c.name.toString().toStdString();
        EXPECT_EQ(tc->GetFps(), c.fps) << c.name.toString().toStdString();
        // A tolerant comparison could let 30000 / 1001 pass for 29.97, so the doubles must be
        // equal.
        EXPECT_EQ(tc->GetSpeed(), c.speed) << c.name.toString().toStdString(); // exact
        EXPECT_EQ(tc->GetDropFrame(), c.drop) << c.name.toString().toStdString();
        EXPECT_EQ(tc->GetFrames(), 0);
    }
    // No option, or a number in place of a name, gives no time code at all; only a text that is
    // not a listed name falls back to the document's rate.
    EXPECT_FALSE(Exporter().GetTimeCodeImport().has_value());
    EXPECT_FALSE(Exporter().with(QStringLiteral("framerate"), 25.0).GetTimeCodeImport().has_value());
}

TEST(ExportServices, MovieFactsWithAndWithoutADocumentWindow)
{
    Exporter exporter;
    EXPECT_EQ(exporter.GetMovieFileName(), QString());
    EXPECT_EQ(exporter.GetMovieOffset().GetFrames(), 0);
    EXPECT_EQ(exporter.GetMovieDuration(), 0);
    EXPECT_EQ(exporter.GetMovieWidth(), 0);
    EXPECT_EQ(exporter.GetMovieHeight(), 0);

    auto facts = ExportFixture::document({});
    // The exporter shares this object with the test, so the fields filled in further down reach
    // the getters without another assignment.
    exporter.documentfacts = facts; // a window without a movie
    EXPECT_EQ(exporter.GetMovieFileName(), QString());
    EXPECT_EQ(exporter.GetMovieOffset().GetFrames(), 0);
    EXPECT_EQ(exporter.GetMovieWidth(), 0);

    facts->moviefilename = QStringLiteral("film.mov");
    facts->movieoffset = QStringLiteral("01:00:00:00");
    facts->movieduration = 12.5;
    facts->moviesize = QSize(720, 576);
    EXPECT_EQ(exporter.GetMovieFileName(), QStringLiteral("film.mov"));
    EXPECT_EQ(exporter.GetMovieOffset().GetText(), QStringLiteral("01:00:00:00"));
    EXPECT_EQ(exporter.GetMovieDuration(), 12.5);
    EXPECT_EQ(exporter.GetMovieWidth(), 720);
    EXPECT_EQ(exporter.GetMovieHeight(), 576);
}

TEST(ExportServices, ProgressReportsAndACancelStopsTheRun)
{
    Exporter exporter;
    exporter.Progress(10); // nowhere to report: nothing happens
    RecordingProgress progress;
    CancelToken cancel;
    exporter.myprogress = &progress;
    exporter.cancel = &cancel;
    exporter.Progress(40);
    exporter.Progress(250); // not checked against the range
    EXPECT_EQ(progress.reports(), (QList<RecordingProgress::Report>{{40, 100, {}}, {250, 100, {}}}));
    cancel.cancel();
    try {
        // The cancel arrives as an ExportError thrown out of Progress, which is how a format deep
        // in its loop is stopped; isCancel tells it from a real failure.
        exporter.Progress(60);
        ADD_FAILURE() << "a cancelled run goes on";
    } catch (const ExportError &error) {
        EXPECT_TRUE(error.isCancel());
    }
}

TEST(ExportServices, ForEachTitleNamesTheFailingTitleAndStopsWhenCancelled)
{
    Exporter exporter;
    // A title is timed only if its source starts with a /tc line; the middle one has none, so
    // IsTimed is false for it.
    for (const char *text : {"/tc 00:00:01:00 00:00:02:00\rOne", "Two", "/tc 00:00:03:00 00:00:04:00\rThree"}) {
        auto title = std::make_shared<OneTitle>(exporter.style);
        title->source = QString::fromUtf8(text);
        title->parse();
        exporter.titles << title;
    }
    QStringList seen;
    // The callback may take the index, which counts from 0, or leave it out as the later calls do.
    exporter.ForEachTitle([&](OneTitle &title, qint32 index) {
        seen << QString::number(index) + (Exporter::IsTimed(title) ? u'+' : u'-');
    });
    EXPECT_EQ(seen, QStringList({"0+", "1-", "2+"}));

    const struct {
        std::function<void()> failure;
        const char *message;
    } failures[] = {
        {[] { throw NilObjectError("no picture"); }, "no picture"},
        {[] { throw ExportError(QStringLiteral("rate refused")); }, "rate refused"},
    };
    for (const auto &f : failures) {
        try {
            // ForEachTitle turns another exception into an ExportError and adds the title number
            // to one that is already an ExportError, keeping the message in both cases.
            exporter.ForEachTitle([&](OneTitle &title) {
                if (title.GetText() == QStringLiteral("Two"))
                    f.failure();
            });
            ADD_FAILURE() << "the failure did not pass";
        } catch (const ExportError &error) {
            // Error numbers count from 1, so the title at index 1 is reported as 2.
            EXPECT_EQ(error.title(), 2);
            EXPECT_EQ(error.message(), QString::fromUtf8(f.message));
        }
    }

    CancelToken cancel;
    cancel.cancel();
    exporter.cancel = &cancel;
    int runs = 0;
    EXPECT_THROW(exporter.ForEachTitle([&](OneTitle &) { ++runs; }), ExportError);
    // The token is looked at before the first title, so a run cancelled beforehand does no work.
    EXPECT_EQ(runs, 0);
}

} // namespace

// The document a job exports: it counts at the rate the titles were
// imported at, and it names pictures as a new document window would.
#include "OutsideTools.h"
#include "timecode/TimeCode.h"
#include "tools/JobRunner.h"

#include "TestEnvironment.h"
#include "export/PictureListNames.h"
#include "export/SubtitleReaderOracle.h"
#include "import/ImportSession.h"
#include "pictures/PictureExportRun.h"
#include "pictures/PictureFormat.h"
#include "platform/CancelToken.h"
#include "platform/ScriptedClock.h"
#include "style/Subtitle.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"
#include "JobFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Times off the frame grid, one near a minute's end, one past an hour.
const QByteArray input = "1\n00:00:01,967 --> 00:00:02,500\nOne\n\n"
                         "2\n00:00:59,990 --> 00:01:00,020\nTwo\n\n"
                         "3\n01:00:00,040 --> 01:00:03,999\nThree\n";
// The times of input in milliseconds, in the same order: 00:00:59,990 becomes 59990 and
// 01:00:00,040 becomes 3600040. What ffmpeg reads back is compared with this list by index, so the
// two must change together.
const QList<std::pair<qint64, qint64>> inputTimes = {{1967, 2500}, {59990, 60020}, {3600040, 3603999}};

// A job folder whose jobs convert in.srt at a rate into a format.
class RateFolder : public JobFolder {
public:
    // Puts input in the folder afresh and converts it to out, which is read back from that same
    // folder. The preferences reach the runner apart from the job's own keys, which is how a test
    // chooses the picture format and extensions without writing them in the job.
    JobRunner::Outcome run(const char *rate, const QString &exportFormat, const QString &out,
                           const Preferences &preferences = Preferences::pictureDefaults()) const
    {
        put(QStringLiteral("in.srt"), input);
        // All values are texts, the rate included. Subrip gets a text encoding and the other
        // formats an empty one, so a new text format that needs an encoding has to be added to the
        // condition below.
        const Keys keys = {
            {QStringLiteral("importpath"), QStringLiteral("in.srt")},
            {QStringLiteral("importformat"), QStringLiteral("Subrip (.srt)")},
            {QStringLiteral("importtextencoding"), QStringLiteral("UTF-8")},
            {QStringLiteral("importframerate"), QString::fromLatin1(rate)},
            {QStringLiteral("exportpath"), out},
            {QStringLiteral("exportformat"), exportFormat},
            {QStringLiteral("exporttextencoding"), exportFormat == u"Subrip" ? QStringLiteral("UTF-8") : QString()},
        };
        return JobRunner({}, preferences).run(job(keys));
    }
};

// The in and out frames of every timed title of a title list at rate.
QList<std::pair<qint32, qint32>> framesOf(const QString &titlelist, const QString &rate)
{
    // The style carries the rate: the time code comes from it and the titles are parsed with it,
    // so the rate has to be set before either is done.
    auto style = std::make_shared<Subtitle>();
    style->framerate = ImportSession::rateNameOf(rate);
    TimeCode timecode = style->GetTimeCode();
    const auto frames = [&timecode](const QString &text) {
        timecode.SetText(text);
        return timecode.GetFrames();
    };
    QList<std::pair<qint32, qint32>> result;
    // A title without an in point has no place in time and is left out, so the indexes of two
    // results match timed title to timed title.
    for (const std::shared_ptr<OneTitle> &title : TitleListOperations::titlesFromText(titlelist, style))
        if (!title->GetInPoint().isEmpty())
            result.append({frames(title->GetInPoint()), frames(title->GetOutPoint())});
    return result;
}

// Reads a file through the program's own import and returns the title list text. Format, encoding
// and rate are set before importFile so that they govern the reading. The checks are EXPECT
// because ASSERT returns without a value and does not compile in a function that returns one;
// after a failure the list is still returned and the caller goes on.
QString importedList(const QString &path, const QString &format, const QString &rate)
{
    ImportSession import;
    EXPECT_TRUE(import.setFormat(format));
    EXPECT_TRUE(import.setEncoding(QStringLiteral("UTF-8")));
    EXPECT_TRUE(import.setFrameRate(rate));
    EXPECT_TRUE(import.importFile(FileRef(path)).ok()) << path.toStdString();
    return import.titlelist();
}

TEST(JobDocument, EveryRateDependentFormatCountsAtTheImportRate)
{
    SKIP_WITHOUT("ffmpeg");
    SKIP_WITHOUT("ffprobe");
    // An empty text switches a check off: EBU STL is binary, so it has no times to match as text.
    // The Subrip pattern has one alternative for each side of the arrow, while the Substation
    // Alpha one captures start and end together, so its form spans the comma between them.
    const struct {
        const char *exportFormat;
        const char *importFormat; // the program's reader of the written file
        const char *ffmpegFormat; // "" where ffmpeg reads no such file
        const char *timeField;    // every time the file holds, and its form
        const char *form;
    } formats[] = {
        {"Subrip", "Subrip (.srt)", "srt", "^(\\S+) --> |--> (\\S+)\\r?$", "^\\d\\d:\\d\\d:\\d\\d,\\d{3}$"},
        {"Substation Alpha", "Substation Alpha (.ssa)", "ass", "^Dialogue: [^,]*,([^,]*,[^,]*),",
         "^\\d\\d?:\\d\\d:\\d\\d\\.\\d\\d,\\d\\d?:\\d\\d:\\d\\d\\.\\d\\d$"},
        {"EBU (stl binary)", "EBU (STL Binary)", "", "", ""},
        {"Digital Cinema Distribution Master Subtitle", "Digital Cinema Distribution Master Subtitle", "",
         "Time(?:In|Out)=\"([^\"]*)\"", "^\\d\\d:\\d\\d:\\d\\d:\\d\\d$"},
    };
    const struct {
        const char *rate;
        const char *diskFormatCode; // of EBU STL; "" where the format has none
    } rates[] = {{"23.98", ""}, {"24", "STL24.01"}, {"25", "STL25.01"}, {"29.97", "STL30.01"}, {"30", "STL30.01"}};
    for (const auto &rate : rates) {
        for (const auto &format : formats) {
            const QString where = QString::fromLatin1(format.exportFormat) + QStringLiteral(" at ") + QLatin1String(rate.rate);
            SCOPED_TRACE(where.toStdString());
            RateFolder folder;
            const bool ebu = QByteArray(format.importFormat).startsWith("EBU");
            // EBU STL has no code for 23.98, so the job must fail at its export. The expected
            // message is announced before the run, and the loop goes on since there is no file to
            // read back.
            if (ebu && !*rate.diskFormatCode) {
                TestEnvironment::interaction().expectMessage();
                EXPECT_EQ(folder.run(rate.rate, QString::fromLatin1(format.exportFormat), QStringLiteral("out")).exit,
                          JobRunner::ExportFailed);
                continue;
            }
            const JobRunner::Outcome outcome =
                folder.run(rate.rate, QString::fromLatin1(format.exportFormat), QStringLiteral("out"));
            ASSERT_TRUE(outcome.ok()) << outcome.messages.join(u'\n').toStdString();
            const QByteArray written = folder.read(QStringLiteral("out"));
            if (ebu) {
                // The header's disk format code is the eight characters after the three of the
                // code page number, as in STL25.01.
                EXPECT_EQ(written.mid(3, 8), QByteArray(rate.diskFormatCode));
            }
            const QString text = QString::fromUtf8(written);
            if (*format.timeField) {
                for (const QString &time : PictureListNames::captured(text, format.timeField))
                    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(format.form)).match(time).hasMatch())
                        << time.toStdString();
            }

            // Read back by the program: each title within a frame of the import.
            const QString imported = importedList(folder.path(QStringLiteral("in.srt")), QStringLiteral("Subrip (.srt)"),
                                                  QString::fromLatin1(rate.rate));
            const QString back = importedList(folder.path(QStringLiteral("out")), QString::fromLatin1(format.importFormat),
                                              QString::fromLatin1(rate.rate));
            // Both lists come from the program's import at the same rate, so what they differ by
            // is what the export and the reading of its file changed. They are compared in frames
            // because a format that counts in frames cannot hold the input's milliseconds.
            const auto expected = framesOf(imported, QString::fromLatin1(rate.rate));
            const auto got = framesOf(back, QString::fromLatin1(rate.rate));
            ASSERT_EQ(got.size(), expected.size());
            for (qsizetype i = 0; i < got.size(); ++i) {
                // One frame is allowed for rounding: 1967 ms at 25 is 49.175 frames, so it has to
                // move to a whole frame.
                EXPECT_LE(std::abs(got[i].first - expected[i].first), 1) << "in of title " << i + 1;
                EXPECT_LE(std::abs(got[i].second - expected[i].second), 1) << "out of title " << i + 1;
            }

            // Read back by ffmpeg: each time within a frame of the input's.
            if (!*format.ffmpegFormat)
                continue;
            // ffmpeg calls the format ass, but the file is given the ending ssa. Wrapping the name
            // in a QByteArray compares the characters; two plain pointers would compare addresses.
            const auto reading = SubtitleReaderOracle::read(
                written, QStringLiteral("out.") + QLatin1String(format.ffmpegFormat == QByteArray("srt") ? "srt" : "ssa"),
                QString::fromLatin1(format.ffmpegFormat));
            EXPECT_EQ(reading.errors, QString());
            ASSERT_EQ(reading.events.size(), inputTimes.size());
            // The length of a frame in milliseconds, 40 at 25 and about 41.7 at 23.98. The limit
            // adds 10 ms, one step of Substation Alpha's hundredths, which makes 50 ms at 25.
            const double frame = 1000.0 / QByteArray(rate.rate).toDouble();
            for (qsizetype i = 0; i < inputTimes.size(); ++i) {
                EXPECT_LE(std::abs(reading.events[i].start - inputTimes[i].first), frame + 10) << "title " << i + 1;
                EXPECT_LE(std::abs(reading.events[i].end - inputTimes[i].second), frame + 10) << "title " << i + 1;
            }
        }
    }
}

TEST(JobDocument, PictureListsNameThePicturesAnExportOfTheSameDocumentWrites)
{
    for (const char *pictureFormat : {"TIFF-RLE", "PNG"}) {
        // The same preferences go to the picture export and to the job, so the names in the list
        // can be held against files really written.
        Preferences application = Preferences::pictureDefaults();
        application.exportformat = QString::fromLatin1(pictureFormat);
        const PictureFormat &format = *PictureFormat::find(application.exportformat);
        RateFolder folder;
        QDir(folder.path({})).mkdir(QStringLiteral("pictures"));

        // The pictures of the job's titles, as a new document window exports them.
        auto style = std::make_shared<Subtitle>();
        // The import uses the file and the rate, 25, that the jobs below use, so the pictures
        // belong to the same titles.
        const QString titlelist = [&] {
            folder.put(QStringLiteral("in.srt"), input);
            return importedList(folder.path(QStringLiteral("in.srt")), QStringLiteral("Subrip (.srt)"),
                                QStringLiteral("25"));
        }();
        QList<PictureExportTitle> pictures;
        // Pictures are numbered from 1: the size is read before the title is appended, so the
        // first gets 0 + 1.
        for (const std::shared_ptr<OneTitle> &title : TitleListOperations::titlesFromText(titlelist, style))
            pictures.append({qint32(pictures.size() + 1), title->GetText(), title->GetFilename(), title->style()});
        const PictureExportRun run(format, FileRef(folder.path(QStringLiteral("pictures"))), QString(),
                                   application.tiffextension, application.pictextension);
        CancelToken token;
        ScriptedClock clock;
        ASSERT_EQ(run.run(pictures, token, nullptr, clock).exported.size(), 3) << pictureFormat;

        for (const char *label : {"Sonic Scenarist", "FAB", "Adobe Encore Image", "STL Graphic", "Blue Ray BDN"}) {
            SCOPED_TRACE(std::string(pictureFormat) + " " + label);
            ASSERT_TRUE(folder.run("25", QString::fromLatin1(label), QStringLiteral("list"), application).ok());
            const QStringList names = PictureListNames::namesIn(
                QString::fromLatin1(label), QString::fromUtf8(folder.read(QStringLiteral("list"))));
            // The count matters as much as the names: with none found, the loop below would have
            // nothing to check and would pass.
            EXPECT_EQ(names.size(), 3);
            for (const QString &name : names)
                EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("pictures/") + name)))
                    << name.toStdString() << " was not written";
        }
    }
}

// A job's document has the frame that goes with its rate, as BDN names it.
TEST(JobDocument, TheFrameGoesWithTheRate)
{
    const struct {
        const char *rate;
        const char *format; // the Format element's attributes
        const char *graphic; // every Graphic element's size
    } cases[] = {
        {"23.98", "VideoFormat=\"1080p\" FrameRate=\"23.976\" DropFrame=\"false\"", "Width=\"1920\" Height=\"1080\""},
        {"24", "VideoFormat=\"1080p\" FrameRate=\"24\" DropFrame=\"false\"", "Width=\"1920\" Height=\"1080\""},
        {"25", "VideoFormat=\"576i\" FrameRate=\"25\" DropFrame=\"false\"", "Width=\"720\" Height=\"576\""},
        {"29.97", "VideoFormat=\"480i\" FrameRate=\"29.97\" DropFrame=\"true\"", "Width=\"720\" Height=\"480\""},
        {"30", "VideoFormat=\"480i\" FrameRate=\"30\" DropFrame=\"false\"", "Width=\"720\" Height=\"480\""},
    };
    for (const auto &c : cases) {
        RateFolder folder;
        ASSERT_TRUE(folder.run(c.rate, QStringLiteral("Blue Ray BDN"), QStringLiteral("bdn.xml")).ok()) << c.rate;
        const QString written = QString::fromUtf8(folder.read(QStringLiteral("bdn.xml")));
        // The closing mark is part of the text sought, so an attribute added, missing or in
        // another order fails.
        EXPECT_TRUE(written.contains(QStringLiteral("<Format ") + QLatin1String(c.format) + QStringLiteral("/>")))
            << c.rate << "\n" << written.toStdString();
        EXPECT_EQ(written.count(QStringLiteral("<Graphic ") + QLatin1String(c.graphic)), 3) << c.rate;
    }
}

TEST(JobDocument, TheApplicationsPictureSettingsComeFromItsPreferences)
{
    Dictionary preferences;
    preferences.setValue(QStringLiteral("exportformat"), QStringLiteral("PICT"));
    preferences.setValue(QStringLiteral("pictextension"), QStringLiteral(".pict"));
    // A key that is present replaces the default; tiffextension is not given and keeps .tif.
    const Preferences stored = JobRunner::preferencesOf(preferences);
    EXPECT_EQ(stored.exportformat, QStringLiteral("PICT"));
    EXPECT_EQ(stored.pictextension, QStringLiteral(".pict"));
    EXPECT_EQ(stored.tiffextension, QStringLiteral(".tif"));
    const Preferences none = JobRunner::preferencesOf(Dictionary());
    EXPECT_EQ(none.exportformat, QStringLiteral("TIFF-RLE"));
    EXPECT_EQ(none.tiffextension, QStringLiteral(".tif"));
}

} // namespace

// What every text reader shares: the same small file in its format read
// alike with every line end, an empty file, runs that keep nothing, the
// feet every film reader converts alike, cancel and progress.
#include "ConverterHarness.h"

#include "import/ConversionRefused.h"
#include "import/ImportFormats.h"
#include "platform/CancelToken.h"
#include "platform/RecordingProgress.h"

#include <gtest/gtest.h>

namespace {

struct Sample {
    const char *label;
    const char *file;     // LF line ends
    const char *dump;     // at 25 frames a second, split distance 3
    int afterCancel;      // titles kept when the user cancelled before the run
};

const Sample samples[] = {
    {"Adobe Encore Text", "1 10:00:01:00 10:00:03:12 Hello\nWorld\n2 10:00:04:00 10:00:05:00 Next",
     "/file 0001\r/tc 10:00:01:00 10:00:03:12\rHello\rWorld\r\r/file 0002\r/tc 10:00:04:00 10:00:05:00\rNext", 1},
    {"BSPlayer", "{100}{250}Hello|World\n\n{300}{400}{y:i}Next",
     "/file 0001\r/tc 00:00:04:00 00:00:10:00\rHello\rWorld\r\r/file 0002\r/tc 00:00:12:00 00:00:16:00\rNext", 2},
    {"Titra 3", "Preamble\n\n0003.08 0123 05\nHello\n** check\n\n0002.00 0123 12\nNext",
     "/file 0123\r/tc 00:01:18:23 00:01:21:04\rHello\r/ ** check\r\r/file 0123_12\r/tc 00:01:19:05 00:01:20:12\rNext",
     0},
    {"CIP Tempo", "CIP header\n#0012\t10:00:01:00\t10:00:03:12\nHello\nWorld\n#0013\t10:00:04:00\t10:00:05:00\nNext",
     "/file 0012\r/tc 10:00:01:00 10:00:03:12\rHello\rWorld\r\r/file 0013\r/tc 10:00:04:00 10:00:05:00\rNext", 2},
    {"Cheetah (.asc)", "@A\n\n12\n10:00:01:00\n10:00:03:00\nHello #world#\n\n13\n10:00:04:00\n10:00:05:00\nNext",
     "/file 0012\r/tc 10:00:01:00 10:00:03:00\rHello <i>world</i>\r\r/file 0013\r/tc 10:00:04:00 10:00:05:00\rNext", 0},
    {"EuroLab", "# header\nin: 0123.05\nHello\nout: 0.0\n\nin: 0130.00\nNext\nout: 0135.00",
     "/file 0001\r/tc 00:01:18:23 00:01:23:02\rHello\r\r/file 0002\r/tc 00:01:23:05 00:01:26:10\rNext", 2},
    {"EuroLab 2", "*0123.05-0125.10\nHello\n@\nREEL 1\n*0130.00-0135.00\nNext",
     "/tc 00:01:18:23 00:01:20:10\rHello\r\r/tc 01:01:23:05 01:01:26:10\rNext", 1},
    {"FAB", "0001.tif 10:00:01:00 10:00:03:00 000 000 720 576\n0002.tif 10:00:04:00 10:00:05:00 0 0 720 576",
     "/file 0001\r/tc 10:00:01:00 10:00:03:00\r\r/file 0002\r/tc 10:00:04:00 10:00:05:00", 1},
    {"Flying Sky", "10:00:01:00 10:00:03:00 Hello//World\n10:00:04:00 10:00:05:00 Next",
     "/file 0001\r/tc 10:00:01:00 10:00:03:00\rHello\rWorld\r\r/file 0002\r/tc 10:00:04:00 10:00:05:00\rNext", 1},
    {"Ledit10", "Header\n*1 1000-1050 x\nHello\n@\n*2 0123.05-0125.10 y\nNext\n@",
     "/file 0001\r/tc 00:00:40:00 00:00:42:00\rHello\r\r/file 0002\r/tc 00:01:18:23 00:01:20:10\rNext", 1},
    {"Mauritius Film", "12\n1234.08 / 1240.12\nHello\n\n13\n1241.00 / 1242.00\nNext",
     "/file 0012\r/tc 00:13:10:02 00:13:14:02\rHello\r\r/file 0013\r/tc 00:13:14:06 00:13:14:22\rNext", 2},
    {"Softitler", "[HEADER]\n[BODY]\n[3]\n01:00:05:10 x\n01:00:07:00 y\n[I]Hello\n[FOOTER]",
     "/file 0003\r/tc 01:00:05:10 01:00:07:00\r<i>Hello</i>", 0},
    {"Softitrage", "[HEADER]\n[BODY]\n[1]\n1.0123.05\n1.0125.10\n[I]Hello[/I]\n[2]\n1.0130.00\n1.0135.00\nNext\n[FOOTER]",
     "/file 0001\r/tc 00:01:18:23 00:01:20:10\r<i>Hello</i>\r\r/file 0002\r/tc 00:01:23:05 00:01:26:10\rNext", 0},
    {"STL Text", "$FontName = Arial\n// comment\n10:00:01:00 , 10:00:03:00 , Hello|^IWorld^I\n10:00:04:00 , 10:00:05:00 , Next",
     "/file 0001\r/tc 10:00:01:00 10:00:03:00\rHello\r<i>World</i>\r\r/file 0002\r/tc 10:00:04:00 10:00:05:00\rNext", 0},
    {"Cavena SUB", "* comment\n10:00:01:12\\10:00:03:05\nHello <i>world</i>!\n10:00:04:00\\10:00:05:00\nNext",
     "/tc 10:00:01:12 10:00:03:05\rHello world!\r\r/tc 10:00:04:00 10:00:05:00\rNext", 2},
    {"Transscript", "One two three.\nFour five.\n\nSecond paragraph.",
     "/file 0001\rOne two three. Four five.\r\r/file 0002\rSecond paragraph.", 1},
    {"Titra 2", "Header block\n\n12 0123.05-0125.10\nHello\n** check timing\n\n13 0130.00-0135.00\nNext",
     "/file 0012\r/tc 00:01:18:23 00:01:20:10\rHello\r/ ** check timing\r\r/file 0013\r/tc 00:01:23:05 00:01:26:10\rNext",
     0},
    {"Titra 4", "@header\n\n7\n0123.05\n0125.10\nHello\n#Whisper#\n\n8\n0130.00\n0135.00\nNext",
     "/file 0007\r/tc 00:01:18:23 00:01:20:10\rHello\r<i>Whisper</i>\r\r/file 0008\r/tc 00:01:23:05 00:01:26:10\rNext", 1},
    {"Titracode",
     ".NUM_ST.12\n.DEBUT_ST.0123-05 .FIN_ST.0125-10\n.TEXTE.Hello\n.NUM_ST.13\n.DEBUT_ST.0130-00 .FIN_ST.0135-00\n.TEXTE.Next",
     "/file 0012\r/tc 00:01:18:23 00:01:20:10\rHello\r\r/file 0013\r/tc 00:01:23:05 00:01:26:10\rNext", 1},
};

std::unique_ptr<cTitlelistConverter> reader(const char *label)
{
    const ImportFormat *format = ImportFormats::find(QString::fromUtf8(label));
    return format && format->converter ? format->converter() : nullptr;
}

// The progress values a run of the reader over file reports.
QList<int> progressOf(const char *label, const QString &file)
{
    auto converter = reader(label);
    RecordingProgress progress;
    converter->myprogress = &progress;
    ConverterHarness::Settings settings;
    try {
        ConverterHarness::convert(*converter, file, settings);
    } catch (const ConversionRefused &) {
        // A piece of a file may hold no timed title; its progress counts all the same.
    }
    QList<int> values;
    for (const RecordingProgress::Report &report : progress.reports())
        values << report.value;
    return values;
}

QString withLineEnds(const char *file, const char *lineEnd)
{
    return QString::fromUtf8(file).replace(QLatin1Char('\n'), QString::fromLatin1(lineEnd));
}

} // namespace

TEST(TextReaders, TheSameFileWithEveryLineEndAndTwiceInARow)
{
    for (const Sample &sample : samples) {
        SCOPED_TRACE(sample.label);
        auto converter = reader(sample.label);
        ASSERT_TRUE(converter);
        EXPECT_FALSE(converter->binaryfile);
        ConverterHarness::Settings settings;
        // CR CR LF: a CR LF file saved again through a filter that writes
        // each LF as CR LF.
        for (const char *lineEnd : {"\n", "\r\n", "\r", "\r\r\n", "\n"}) {
            EXPECT_EQ(ConverterHarness::convert(*converter, withLineEnds(sample.file, lineEnd), settings),
                      QString::fromUtf8(sample.dump))
                << "line end " << QByteArray(lineEnd).toHex().constData();
            EXPECT_TRUE(converter->messages.isEmpty()) << converter->messages.join(u'|').toStdString();
            ASSERT_EQ(converter->edls.size(), 1);
            EXPECT_EQ(converter->edls[0].title, QStringLiteral("FILM.TXT"));
        }
    }
}

// Most files end with a line end: it ends the last line and adds none, but
// for the formats whose last title keeps an empty line after it.
TEST(TextReaders, AFileEndingWithALineEndReadsAsOneWithout)
{
    const QStringList keepEmptyLast = {"Adobe Encore Text", "CIP Tempo", "Cavena SUB", "Cheetah (.asc)",
                                       "Mauritius Film"};
    for (const Sample &sample : samples) {
        SCOPED_TRACE(sample.label);
        const QString label = QString::fromUtf8(sample.label);
        // Transscript's line ends are blanks between the words of a paragraph.
        if (label == QStringLiteral("Transscript"))
            continue;
        auto converter = reader(sample.label);
        ConverterHarness::Settings settings;
        const QString dump = QString::fromUtf8(sample.dump) + (keepEmptyLast.contains(label) ? "\r" : "");
        for (const char *lineEnd : {"\n", "\r\n", "\r", "\r\r\n"}) {
            EXPECT_EQ(ConverterHarness::convert(*converter, withLineEnds(sample.file, lineEnd) + QString::fromLatin1(lineEnd),
                                                settings),
                      dump)
                << "line end " << QByteArray(lineEnd).toHex().constData();
            EXPECT_TRUE(converter->messages.isEmpty()) << converter->messages.join(u'|').toStdString();
            EXPECT_EQ(converter->edls.size(), 1);
        }
    }
}

TEST(TextReaders, AnEmptyFileGivesNothing)
{
    for (const Sample &sample : samples) {
        SCOPED_TRACE(sample.label);
        auto converter = reader(sample.label);
        ConverterHarness::Settings settings;
        ConverterHarness::convert(*converter, QString::fromUtf8(sample.file), settings);
        const bool refuses = QString::fromUtf8(sample.label) == QStringLiteral("Cheetah (.asc)");
        if (refuses) {
            // The one reader that refuses an empty file: it does not begin with its mark.
            EXPECT_THROW(ConverterHarness::convert(*converter, QString(), settings), ConversionRefused);
        } else {
            EXPECT_EQ(ConverterHarness::convert(*converter, QString(), settings), QString());
        }
        EXPECT_TRUE(converter->titlelist.titles.isEmpty());
        EXPECT_TRUE(converter->messages.isEmpty());
        if (refuses) {
            EXPECT_TRUE(converter->edls.isEmpty());
        } else {
            ASSERT_EQ(converter->edls.size(), 1);
            EXPECT_TRUE(converter->edls[0].events.isEmpty());
        }
    }
}

TEST(TextReaders, ACancelKeepsTheTitlesSoFarAndTheEditList)
{
    CancelToken cancel;
    cancel.cancel();
    for (const Sample &sample : samples) {
        SCOPED_TRACE(sample.label);
        auto converter = reader(sample.label);
        ConverterHarness::Settings settings;
        settings.apply(*converter);
        converter->cancel = &cancel;
        converter->Convert(ImportContent::fromText(QString::fromUtf8(sample.file)), QString());
        EXPECT_EQ(converter->titlelist.titles.size(), sample.afterCancel);
        EXPECT_EQ(converter->edls.size(), 1);
    }
}

// A one-line file is the progress step's n of 0: no reader fails on it.
TEST(TextReaders, OneLineFilesAndTheProgressOfLongOnes)
{
    for (const Sample &sample : samples) {
        for (const int value : progressOf(sample.label, QString::fromUtf8(sample.file).section(QLatin1Char('\n'), 0, 0)))
            EXPECT_EQ(value, 33) << sample.label;
    }
    const struct {
        const char *label;
        QString file;
        QList<int> values;
    } cases[] = {
        // Twenty lines: after lines 10 and 20.
        {"STL Text", QStringLiteral("0:00 , 0:01 , x\n").repeated(19) + QStringLiteral("0:00 , 0:01 , x"), {66, 99}},
        {"FAB", QStringLiteral("a b c d\n").repeated(19) + QStringLiteral("a b c d"), {66, 99}},
        {"Titracode", QStringLiteral(".NUM_ST.1\n").repeated(19) + QStringLiteral(".NUM_ST.1"), {66, 99}},
        // Ten blocks: once, 10 x 66 / 9 + 33.
        {"Titra 2", QStringLiteral("1 0001.00-0002.00\nx\n\n").repeated(9) + QStringLiteral("1 0001.00-0002.00"), {106}},
        {"Titra 4", QStringLiteral("1\n1.00\n2.00\n\n").repeated(9) + QStringLiteral("1\n1.00\n2.00"), {106}},
        // The title count, 0 included, over the index of the last line.
        {"Flying Sky", QStringLiteral("no title"), {33}},
        {"Adobe Encore Text", QStringLiteral("1 00:00:01:00 00:00:02:00 x\n").repeated(10) + QStringLiteral("tail"),
         {99, 99}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(progressOf(c.label, c.file), c.values) << c.label;
}

// 123.05 is 123 feet and 5 frames of 35 mm film, 1,973 frames; the frame
// and timecode forms of the same position, read by every film reader.
TEST(TextReaders, EveryFilmReaderReadsFeetAlike)
{
    TimeCodeOld calculator(24.0);
    EXPECT_EQ(calculator.FeetToFrames(123.05), 1973);
    EXPECT_EQ(calculator.FeetToFrames(12.5), 242);
    const struct {
        const char *label;
        const char *file; // %1: the in position
    } readers[] = {
        {"Titra 2", "1 %1-0200.00\nx"},
        {"Titra 4", "1\n%1\n0200.00\nx"},
        {"Titracode", ".NUM_ST.1\n.DEBUT_ST.%1 .FIN_ST.0200-00"},
        {"Ledit10", "*1 %1-0200.00 x\ny"},
        {"EuroLab", "#\nin: %1\nx\nout: 0200.00"},
        {"EuroLab 2", "*%1-0200.00\nx"},
        {"Mauritius Film", "1\n%1 / 0200.00\nx"},
        {"Softitrage", "[BODY]\n[1]\n1.%1\n1.0200.00\nx"},
    };
    const struct {
        const char *rate;
        const char *timecode;
    } rates[] = {{"24", "00:01:22:05"}, {"25", "00:01:18:23"}, {"29.97", "00:01:05;25"}};
    for (const auto &r : readers) {
        for (const auto &rate : rates) {
            SCOPED_TRACE(std::string(r.label) + " at " + rate.rate);
            auto converter = reader(r.label);
            ConverterHarness::Settings settings{QString::fromLatin1(rate.rate)};
            ConverterHarness::convert(*converter, QString::fromUtf8(r.file).arg(QStringLiteral("0123.05")), settings);
            ASSERT_EQ(converter->titlelist.titles.size(), 1);
            EXPECT_EQ(converter->titlelist.titles[0].start, QString::fromLatin1(rate.timecode));
        }
    }
}

// A file that gives no title, where the format's rules read it as an empty
// list, is said to hold none rather than shown as read: lines of blanks
// between blocks, or blanks beside a section marker, that the format does
// not take, and a list without its markers.
TEST(TextReaders, AFileOfNoTitleIsTold)
{
    // Told: the list is empty and the import says it holds none; otherwise
    // the same list as the format has it, read without a word.
    const struct {
        const char *label, *name, *file;
        bool told;
    } cases[] = {
        {"Avid DS", "film.txt", "<begin subtitles>\n  \n00:00:01:00 00:00:02:00\nFirst\n  \n00:00:03:00 00:00:04:00\nSecond\n", true},
        {"Avid DS", "film.txt", "no marker\n\n00:00:01:00 00:00:02:00\nFirst\n", true},
        {"Softitrage", "film.txt", "[HEADER]\nTIME_FORMAT=PAL\n[BODY]  \n[1]\n00:00:01:00\n00:00:02:00\nFirst\n", true},
        {"Softitler", "film.txt", "[HEADER]\nTIME_FORMAT=NTSC\n[BODY]\t\n[1]\n00:00:01:00\n00:00:02:00\nFirst\n", true},
        {"Cheetah (.asc)", "film.asc", "@A\n  \n1\n00:00:01:00\n00:00:02:00\nFirst\n  \n2\n00:00:03:00\n00:00:04:00\nSecond\n", true},
        {"Avid DS", "film.txt", "<begin subtitles>\n\n00:00:01:00 00:00:02:00\nFirst\n\n<end subtitles>\n", false},
        {"Softitrage", "film.txt", "[HEADER]\nTIME_FORMAT=PAL\n[BODY]\n[1]\n00:00:01:00\n00:00:02:00\nFirst\n", false},
        {"Cheetah (.asc)", "film.asc", "@A\n\n1\n00:00:01:00\n00:00:02:00\nFirst\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.label) + ": " + c.file);
        ImportSession session;
        const ImportStatus status = ConverterHarness::importBytes(session, QLatin1String(c.label), QStringLiteral("UTF-8"),
                                                                  QLatin1String(c.name), QByteArray(c.file));
        EXPECT_EQ(status.outcome, ImportOutcome::Converted);
        if (c.told) {
            EXPECT_EQ(session.titlelist(), QString());
            EXPECT_EQ(status.messages, QStringList{QLatin1String(c.name) + QStringLiteral(": no title in it has a timing.")});
        } else {
            EXPECT_TRUE(session.titlelist().contains(QStringLiteral("/tc 00:00:01:00 00:00:02:00")));
            EXPECT_TRUE(status.messages.isEmpty());
        }
    }
}

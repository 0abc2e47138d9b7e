// What every text reader shares: the same small file in its format read
// alike with every line end and whatever its end, an empty file, runs that
// keep nothing, the feet every film reader converts alike, cancel and
// progress.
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

namespace {

// A usual file of each of the other text readers (LF line ends, none after
// its last line), and the last line of the list it gives.
struct UsualFile {
    const char *label;
    const char *file;
    const char *lastLine;
};

const UsualFile usualFiles[] = {
    {"Subrip (.srt)", "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:03,000 --> 00:00:04,500\nTwo\nlines", "lines"},
    {"Substation Alpha (.ssa)",
     "[Script Info]\nScriptType: v4.00\n\n[Events]\n"
     "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
     "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,One\n"
     "Dialogue: Marked=0,0:00:03.00,0:00:04.00,Default,,0000,0000,0000,,Two",
     "Two"},
    {"Structured Titles", "HEADER\n\n0001   10:00:01:00,10:00:02:00\nunread\n123456One\n\n"
                          "0002   10:00:03:00,10:00:04:00\nunread\n123456Two",
     "Two"},
    {"QuickTime", "{QTtext} {font:Geneva}\n{timeScale:100}\n[00:00:01.00]\nOne\n[00:00:02.00]\n[00:00:03.00]\nTwo\n"
                  "[00:00:04.00]",
     "Two"},
    {"Sonic Scenarist (.sst)",
     "st_format\t2\n##\nSP_NUMBER\tSTART\tEND\tFILE_NAME\n0001\t00:00:01:00\t00:00:02:00\t0001.bmp\n"
     "0002\t00:00:03:00\t00:00:04:00\t0002.bmp",
     "/tc 00:00:03:00 00:00:04:00"},
    {"Sonic Producer", "0001\t00:00:01:00\t00:00:02:00\tOne\n0002\t00:00:03:00\t00:00:04:00\tTwo\n\t\t\tlines", "lines"},
    {"Adobe Encore Image", "1 00:00:01:00 00:00:02:00 0001.tif\n2 00:00:03:00 00:00:04:00 0002.tif",
     "/tc 00:00:03:00 00:00:04:00"},
    {"Titra", "Header\n@\n100.00-102.00\nOne\n@\n110.00-112.00\nTwo\n@", "Two"},
    {"Tempo", "#1\t10.00.01.00\t10.00.02.00\nOne\n#2\t10.00.03.00\t10.00.04.00\nTwo", "Two"},
    {"TimeCode", "10:00:01:00 10:00:02:00\nOne\n\n10:00:03:00 10:00:04:00\nTwo", "Two"},
    {"TimeCode @", "@\n10:00:01:00 10:00:02:00\nOne\n@\n10:00:03:00 10:00:04:00\nTwo", "Two"},
    {"Avid DS", "<begin subtitles>\n\n00:00:01:00 00:00:02:00\nOne\n\n00:00:03:00 00:00:04:00\nTwo\n\n<end subtitles>",
     "Two"},
    {"Cinetyp Film", "ACT 1 0\n1 25 50\n\tOne\n2 75 100\n\tTwo", "Two"},
    {"Cinetyp TimeCode", "01.00.01.00. - 01.00.02.00.\n1 One\n\n01.00.03.00. - 01.00.04.00.\n2 Two", "Two"},
    {"Cinetyp TimeCode 2", "1) 10:00:01:00 10:00:02:00\nOne\n\n2) 10:00:03:00 10:00:04:00\nTwo", "Two"},
    {"Closed Caption", "*TC 01:00:01:00\nOne\n*TC 01:00:03:00\nTwo\n*ER 0001:00:04:00", "Two"},
    {"CMX 3600",
     "TITLE: x\n\n001  0001     V     C        01:00:01:00 01:00:02:00 01:00:01:00 01:00:02:00\n"
     "* FROM CLIP NAME:  0001.tif\n002  0002     V     C        01:00:03:00 01:00:04:00 01:00:03:00 01:00:04:00\n"
     "* FROM CLIP NAME:  0002.tif",
     "/tc 01:00:03:00 01:00:04:00"},
    {"Filmtext Studio", "List\n----------\n1 0-25 x 0-49\nOne\n\n\n2 0-50 x 0-74\nTwo", "Two"},
    {"MTL Text", "1 10:00:01:00 10:00:02:00\nOne\n\n2 10:00:03:00 10:00:04:00\nTwo", "Two"},
    {"Power Subtitling", "1) 10:00:01:00 10:00:02:00\nOne\nline\n\n2) 10:00:03:00 10:00:04:00\nTwo\nlines", "lines"},
    // Read by their exporters.
    {"Scantitling", "1.  10:00:01.00  10:00:02.00\nOne\n\n2.  10:00:03.00  10:00:04.00\nTwo", "Two"},
    {"SoftNI SUB", "One\n00:00:01.00\\00:00:02.00\nTwo\n00:00:03.00\\00:00:04.00", "Two"},
    {"TMPGEnc DVD Author 3",
     "[ItemData]\n1,1,\"00:00:01,000\",\"00:00:02,000\",0,\"One\"\n2,1,\"00:00:03,000\",\"00:00:04,000\",0,\"Two\"", "Two"},
    {"Caption Oneliner", "10:00:01:00  One\n10:00:03:00  Two\n10:00:04:00", "Two"},
};

} // namespace

// A file's end is nothing to any text reader: the line end after its last
// line, and the empty lines and lines of blanks after it, in every line
// end, give the list and the messages of the file without them. (An XML
// file ends with its root element.)
TEST(TextReaders, AFilesEndIsNothing)
{
    struct File {
        const char *label, *file;
        QString lastLine; // of its list
    };
    QList<File> files;
    for (const Sample &sample : samples)
        files.append({sample.label, sample.file, QString::fromUtf8(sample.dump).section(u'\r', -1)});
    for (const UsualFile &usual : usualFiles)
        files.append({usual.label, usual.file, QString::fromUtf8(usual.lastLine)});
    QStringList labels;
    for (const File &file : files)
        labels << QString::fromUtf8(file.label);
    for (const ImportFormat *row : ImportFormats::rows())
        EXPECT_TRUE(row->binary || row->xml || labels.contains(QString::fromUtf8(row->label))) << row->label;
    for (const File &file : files) {
        SCOPED_TRACE(file.label);
        const ConverterHarness::Outcome bare = ConverterHarness::imported(file.label, file.file);
        EXPECT_EQ(bare.dump.section(u'\r', -1), file.lastLine);
        for (const char *lineEnd : {"\n", "\r\n", "\r", "\r\r\n"}) {
            for (const char *end : {"", "\n", "\n\n\n", "\n  ", "\n \t \n\n", "\n\n   \n"}) {
                const ConverterHarness::Outcome ended = ConverterHarness::imported(
                    file.label, withLineEnds((QByteArray(file.file) + end).constData(), lineEnd).toUtf8());
                const std::string where = "line end " + QByteArray(lineEnd).toHex().toStdString() + ", end "
                    + QByteArray(end).toHex().toStdString();
                EXPECT_EQ(ended.dump, bare.dump) << where;
                EXPECT_EQ(ended.messages, bare.messages) << where;
            }
        }
    }
}

namespace {

// A reader whose title lines begin with the title's number, a file of two
// titles whose numbers are each written after `pad`, and the list it gives
// at 25 frames a second.
struct NumberedReader {
    const char *label;
    QByteArray (*file)(const QByteArray &pad);
    const char *list;
};

const char labelList[] = "/file 0001\r/tc 00:00:01:00 00:00:02:00\rFirst\r\r"
                         "/file 0002\r/tc 00:00:03:00 00:00:04:00\rSecond";
const char feetList[] = "/file 0001\r/tc 00:00:00:16 00:00:01:07\rFirst\r\r"
                        "/file 0002\r/tc 00:00:01:23 00:00:02:14\rLast";

const NumberedReader numberedReaders[] = {
    {"MTL Text",
     [](const QByteArray &pad) { return pad + "1 00:00:01:00 00:00:02:00\nFirst\n\n" + pad + "2 00:00:03:00 00:00:04:00\nSecond"; },
     labelList},
    {"Cinetyp TimeCode",
     [](const QByteArray &pad) {
         return "00.00.01.00. - 00.00.02.00.\n" + pad + "1 First\n\n00.00.03.00. - 00.00.04.00.\n" + pad + "2 Second";
     },
     labelList},
    {"Cinetyp TimeCode 2",
     [](const QByteArray &pad) { return pad + "1 00:00:01:00 00:00:02:00\nFirst\n\n" + pad + "2 00:00:03:00 00:00:04:00\nSecond"; },
     labelList},
    {"Adobe Encore Text",
     [](const QByteArray &pad) { return pad + "1 00:00:01:00 00:00:02:00 First\n" + pad + "2 00:00:03:00 00:00:04:00 Second"; },
     labelList},
    {"Sonic Producer",
     [](const QByteArray &pad) { return pad + "1\t00:00:01:00\t00:00:02:00\tFirst\n" + pad + "2\t00:00:03:00\t00:00:04:00\tSecond"; },
     labelList},
    {"Power Subtitling",
     [](const QByteArray &pad) {
         return pad + "1) 00:00:01:00 00:00:02:00\nFirst\n\n\n" + pad + "2) 00:00:03:00 00:00:04:00\nSecond";
     },
     labelList},
    {"Scantitling",
     [](const QByteArray &pad) {
         return pad + "1.  00:00:01.00  00:00:02.00\nFirst\n\n" + pad + "2.  00:00:03.00  00:00:04.00\nSecond";
     },
     labelList},
    {"Titra 2", [](const QByteArray &pad) { return pad + "1 0001.00-0002.00\nFirst\n\n" + pad + "2 0003.00-0004.00\nLast"; },
     feetList},
    {"Titra 4", [](const QByteArray &pad) { return pad + "1\n0001.00\n0002.00\nFirst\n\n" + pad + "2\n0003.00\n0004.00\nLast"; },
     feetList},
    {"Mauritius Film",
     [](const QByteArray &pad) { return pad + "1\n0001.00 / 0002.00\nFirst\n\n" + pad + "2\n0003.00 / 0004.00\nLast"; },
     feetList},
    {"Cinetyp Film", [](const QByteArray &pad) { return pad + "1 1:00 2:00\n\tFirst\n" + pad + "2 3:00 4:00\n\tLast"; },
     feetList},
};

} // namespace

// Blanks before a title's number are no part of the line's fields, and
// zeros before it no part of the number, in every reader whose lines begin
// with it.
TEST(TextReaders, APaddedNumberIsTheTitlesOwn)
{
    for (const NumberedReader &reader : numberedReaders) {
        for (const char *pad : {"", "  ", "000", "  00"}) {
            const std::string where = std::string(reader.label) + ": [" + pad + "]";
            const ConverterHarness::Outcome read = ConverterHarness::imported(reader.label, reader.file(pad));
            EXPECT_EQ(read.dump, QString::fromLatin1(reader.list)) << where << ": " << read.dump.toStdString();
            EXPECT_TRUE(read.messages.isEmpty()) << where << ": " << read.messages.join(u' ').toStdString();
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

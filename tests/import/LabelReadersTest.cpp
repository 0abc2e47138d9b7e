// Every reader of timecode labels reads a label by one rule and tells what
// it cannot use in the words of the clock readers: a label of 24 hours or
// more, or one whose fields run on past the day, or one that holds anything
// but digits and separators, gives no title, counted and the first named; a
// title that ends before it begins is kept and told. Blanks beside a label
// are no part of it, and its fields are read one by one.
#include "ConverterHarness.h"

#include "import/ImportSession.h"
#include "timecode/TimecodeDigits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>

namespace {

struct Reader {
    const char *label;
    const char *name;
    // The file: a first title from 00:00:01:00 to 00:00:02:00, then one
    // from in to out; `line` is how a message quotes that second title.
    std::function<QByteArray(const QByteArray &in, const QByteArray &out)> file;
    const char *line;
    bool dotted = false;   // names a time as it writes it, dotted
    // What it makes of a line whose times hold a letter, where it reads
    // such a line as no title line: the message it tells, "" when the line
    // is text of the title before; null: the tally names it.
    const char *notTimed = nullptr;
    // The line of the file the message names, from 1; 0: it names none.
    int notTimedAt = 0;
    // Its labels stand in fixed columns, of eleven characters each.
    bool columns = false;
    // It writes its list's labels run on (00:00:59:29 at 25 as 00:01:00:04).
    bool runsOn = false;
    // It takes digits alone in a time's place for labels (Ledit10 for a
    // frame count).
    bool digitsAlone = true;
    // A tab separates its fields, where one stands in a line.
    bool tabbed = false;
};

// A line of the file as a message quotes it: trimmed, and cut after 39
// characters where it is longer than 40.
QString quotedLine(const QByteArray &file, int at)
{
    const QString line = QString::fromUtf8(file.split('\n').value(at - 1)).trimmed();
    return line.size() > 40 ? line.left(39) + QChar(0x2026) : line;
}

QByteArray dotted(QByteArray label)
{
    return label.replace(':', '.');
}

QByteArray edlEvent(const char *number, const QByteArray &in, const QByteArray &out)
{
    return QByteArray(number) + "  0001     V     C        " + in + " " + out + " " + in + " " + out + "\n";
}

const Reader readers[] = {
    {"Blue Ray BDN", "film.xml",
     [](const QByteArray &in, const QByteArray &out) {
         return "<?xml version=\"1.0\"?>\n<BDN><Events>"
                "<Event InTC=\"00:00:01:00\" OutTC=\"00:00:02:00\"><Graphic>a.png</Graphic></Event>"
                "<Event InTC=\"" + in + "\" OutTC=\"" + out + "\"><Graphic>b.png</Graphic></Event></Events></BDN>\n";
     },
     "", false, nullptr, 0, false, true},
    {"STL Text", "film.stl",
     [](const QByteArray &in, const QByteArray &out) {
         return "00:00:01:00 , 00:00:02:00 , First\n" + in + " , " + out + " , Last\n";
     },
     "Last", false, "1 line was skipped: it holds no in and out times.", 2, false, false, true, true},
    {"CMX 3600", "film.edl",
     [](const QByteArray &in, const QByteArray &out) {
         return "TITLE: Film\n\n" + edlEvent("001", "00:00:01:00", "00:00:02:00") + edlEvent("002", in, out);
     },
     "", false, "1 event line was skipped: it holds no record in and out timecodes.", 4, true},
    {"Avid DS", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "<begin subtitles>\n\n00:00:01:00 00:00:02:00\nFirst\n\n" + in + " " + out + "\nLast\n\n<end subtitles>\n";
     },
     "Last", false},
    {"Adobe Encore Image", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1 00:00:01:00 00:00:02:00 a.tif\n2 " + in + " " + out + " b.tif\n";
     },
     "", false},
    {"FAB", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "a.tif 00:00:01:00 00:00:02:00 0 0 720 576\nb.tif " + in + " " + out + " 0 0 720 576\n";
     },
     "", false},
    {"Sonic Producer", "film.sst",
     [](const QByteArray &in, const QByteArray &out) {
         return "1\t00:00:01:00\t00:00:02:00\tFirst\n2\t" + in + "\t" + out + "\tLast\n";
     },
     "Last", false},
    {"Sonic Scenarist (.sst)", "film.sst",
     [](const QByteArray &in, const QByteArray &out) {
         return "st_format\t2\n##\nSP_NUMBER\tSTART\tEND\tFILE_NAME\n0001\t00:00:01:00\t00:00:02:00\ta.tif\n0002\t" + in
              + "\t" + out + "\tb.tif";
     },
     "", false},
    // Digits alone in the times' place are text, not labels.
    {"Adobe Encore Text", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1 00:00:01:00 00:00:02:00 First\n2 " + in + " " + out + " Last\n";
     },
     "Last", false, nullptr, 0, false, false, false},
    // Written as the program's own Cinetyp export writes it: "." for ":".
    {"Cinetyp TimeCode", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "00.00.01.00. - 00.00.02.00.\n1 First\n\n" + dotted(in) + ". - " + dotted(out) + ".\n2 Last\n";
     },
     "Last", true},
    {"Flying Sky", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "00:00:01:00 00:00:02:00 First\n" + in + " " + out + " Last\n";
     },
     "Last"},
    {"TimeCode", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "00:00:01:00 00:00:02:00\nFirst\n\n" + in + " " + out + "\nLast\n";
     },
     "Last", false, "1 block was skipped: its first line holds no in and out timecodes.", 4},
    {"Power Subtitling", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1) 00:00:01:00 00:00:02:00\nFirst\n\n\n2) " + in + " " + out + "\nLast\n\n\n";
     },
     "Last", false},
    {"TimeCode @", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "@\n00:00:01:00 00:00:02:00\nFirst\n@\n" + in + " " + out + "\nLast\n";
     },
     "Last", false},
    {"Cavena SUB", "film.sub",
     [](const QByteArray &in, const QByteArray &out) {
         return "00:00:01:00\\00:00:02:00\nFirst\n" + in + "\\" + out + "\nLast\n";
     },
     "Last", false},
    {"CIP Tempo", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "CIP\n#0001\t00:00:01:00\t00:00:02:00\nFirst\n#0002\t" + in + "\t" + out + "\nLast\n";
     },
     "Last", false},
    {"MTL Text", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1 00:00:01:00 00:00:02:00\nFirst\n\n2 " + in + " " + out + "\nLast\n";
     },
     "Last", false},
    {"Tempo", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "#1\t00:00:01:00\t00:00:02:00\nFirst\n#2\t" + in + "\t" + out + "\nLast\n";
     },
     "Last", false},
    {"SoftNI SUB", "film.sub",
     [](const QByteArray &in, const QByteArray &out) {
         return "First\n00:00:01:00\\00:00:02:00\nLast\n" + in + "\\" + out + "\n";
     },
     "Last", false, nullptr, 0, false, false, false},
    {"Scantitling", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1.  00:00:01.00  00:00:02.00\nFirst\n\n2.  " + in + "  " + out + "\nLast\n";
     },
     "Last", false, "1 block was skipped: its first line holds no number, in time and out time.", 4, false, true},
    {"Ledit10", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "*1 00:00:01:00-00:00:02:00 x\nFirst\n*2 " + in + "-" + out + " y\nLast\n";
     },
     "Last", false, nullptr, 0, false, false, false},
    {"Softitrage", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "[HEADER]\nTIME_FORMAT=PAL\n[BODY]\n[1]\n00:00:01:00\n00:00:02:00\nFirst\n[2]\n" + in + "\n" + out
              + "\nLast\n[FOOTER]\n";
     },
     "Last", false},
    {"Softitler", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "[HEADER]\nTIME_FORMAT=NTSC\n[BODY]\n[1]\n00:00:01:00\n00:00:02:00\nFirst\n[2]\n" + in + "\n" + out
              + "\nLast\n[FOOTER]\n";
     },
     "Last", false},
    {"Cinetyp TimeCode 2", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1 00:00:01:00 00:00:02:00\nFirst\n\n2 " + in + " " + out + "\nLast\n";
     },
     "Last", false},
};

// KeptAs: kept at the labels `named` gives, in whatever form the reader
// writes them ("500" or "00:00:05:00").
// Untimed: kept without its points, named by the time `named` gives.
enum class Read { Kept, KeptAs, Skipped, Garbled, Reversed, Untimed };

struct Case {
    const char *rate, *in, *out;
    Read read;
    const char *named; // the "/tc" line of the second title kept, or the time named
    // How a reader that writes its labels run on names a reversed title.
    const char *ranOn = nullptr;
    // Digits alone in a time's place.
    bool digits = false;
    // A tab in a time's place.
    bool tab = false;
};

// The labels of a block's "/tc" line as HHMMSSFF numbers.
std::pair<qint32, qint32> pointsOf(const QString &block)
{
    for (const QString &line : block.split(u'\r')) {
        if (line.startsWith(QStringLiteral("/tc ")))
            return {TimecodeDigits::read(line.section(u' ', 1, 1)), TimecodeDigits::read(line.section(u' ', 2, 2))};
    }
    return {-1, -1};
}

// Every case read by every reader: the first title kept, the second kept,
// skipped or told as the case says.
void expectEveryReader(std::initializer_list<Case> cases)
{
    for (const Reader &reader : readers) {
        for (const Case &c : cases) {
            if ((reader.columns && (std::strlen(c.in) != 11 || std::strlen(c.out) != 11))
                || (c.digits && !reader.digitsAlone) || (c.tab && reader.tabbed))
                continue;
            ImportSession session;
            ASSERT_TRUE(session.setFrameRate(QString::fromLatin1(c.rate))) << c.rate;
            const QString name = QLatin1String(reader.name);
            const ImportStatus status =
                ConverterHarness::importBytes(session, QLatin1String(reader.label), QStringLiteral("UTF-8"), name,
                                              reader.file(QByteArray(c.in), QByteArray(c.out)));
            const std::string where = std::string(reader.label) + " at " + c.rate + ": [" + c.in + "] [" + c.out + "]";
            ASSERT_EQ(status.outcome, ImportOutcome::Converted) << where;
            const QStringList blocks = session.titlelist().split(QStringLiteral("\r\r"));
            EXPECT_TRUE(blocks.first().contains(QStringLiteral("/tc 00:00:01"))) << where;
            const QString head = name + QStringLiteral(": 1 title has an unreadable or reversed time: title 2, \u201c")
                               + QLatin1String(reader.line) + QStringLiteral("\u201d. ");
            if (c.read == Read::Skipped || c.read == Read::Garbled) {
                EXPECT_EQ(blocks.size(), 1) << where << ": " << session.titlelist().toStdString();
                QStringList told;
                if (c.read == Read::Garbled && reader.notTimed) {
                    if (*reader.notTimed)
                        told << name + QStringLiteral(": ") + QLatin1String(reader.notTimed)
                                    + (reader.notTimedAt == 0
                                           ? QString()
                                           : QStringLiteral(" It is at line %1: \u201c%2\u201d.")
                                                 .arg(reader.notTimedAt)
                                                 .arg(quotedLine(reader.file(QByteArray(c.in), QByteArray(c.out)),
                                                                 reader.notTimedAt)));
                    EXPECT_EQ(status.messages, told) << where;
                    continue;
                }
                const QByteArray time = reader.dotted ? dotted(c.named) + "." : QByteArray(c.named);
                told << head + QStringLiteral("Its time \u201c%1\u201d cannot be read.").arg(QLatin1String(time));
                EXPECT_EQ(status.messages, told) << where;
                continue;
            }
            ASSERT_EQ(blocks.size(), 2) << where << ": " << session.titlelist().toStdString();
            if (c.read == Read::Untimed) {
                EXPECT_FALSE(blocks[1].contains(QStringLiteral("/tc"))) << where << ": " << blocks[1].toStdString();
                const QByteArray time = reader.dotted ? dotted(c.named) + "." : QByteArray(c.named);
                EXPECT_EQ(status.messages,
                          QStringList{head + QStringLiteral("Its time \u201c%1\u201d cannot be read.").arg(QLatin1String(time))})
                    << where;
            } else if (c.read == Read::Kept || c.read == Read::KeptAs) {
                if (c.read == Read::Kept)
                    EXPECT_TRUE(blocks[1].contains(QLatin1String(c.named))) << where << ": " << blocks[1].toStdString();
                else
                    EXPECT_EQ(pointsOf(blocks[1]), pointsOf(QLatin1String(c.named))) << where << ": "
                                                                                      << blocks[1].toStdString();
                EXPECT_TRUE(status.messages.isEmpty()) << where << ": " << status.messages.join(u' ').toStdString();
            } else {
                const char *named = reader.runsOn && c.ranOn ? c.ranOn : c.named;
                EXPECT_EQ(status.messages, QStringList{head + QLatin1String(named)}) << where;
            }
        }
    }
}

} // namespace

TEST(LabelReaders, OneRuleInTheSameWords)
{
    expectEveryReader({
        {"25", "23:59:58:00", "23:59:59:24", Read::Kept, "/tc 23:59:58:00 23:59:59:24"},
        {"25", "23:59:59:00", "24:00:00:00", Read::Skipped, "24:00:00:00"},
        {"25", "25:00:05:00", "25:00:07:00", Read::Skipped, "25:00:05:00"},
        // Fields run on as the title list runs them, but not past the day.
        {"25", "00:00:03:00", "23:59:59:25", Read::Skipped, "23:59:59:25"},
        {"25", "00:00:0x:00", "00:00:05:00", Read::Garbled, "00:00:0x:00"},
        {"25", "00:00:04:00", "00:00:03:00", Read::Reversed, "It ends at 00:00:03:00, before it begins at 00:00:04:00."},
        {"24", "23:59:59:00", "23:59:59:23", Read::Kept, "/tc 23:59:59:00 23:59:59:23"},
        {"24", "23:59:59:00", "24:00:00:00", Read::Skipped, "24:00:00:00"},
        {"23.98", "23:59:59:00", "23:59:59:23", Read::Kept, "/tc 23:59:59:00 23:59:59:23"},
        {"23.98", "23:59:59:00", "24:00:00:00", Read::Skipped, "24:00:00:00"},
        {"30", "23:59:59:00", "23:59:59:29", Read::Kept, "/tc 23:59:59:00 23:59:59:29"},
        {"30", "23:59:59:00", "24:00:00:00", Read::Skipped, "24:00:00:00"},
        // Drop frame: ";" before the frames, the day's last label kept.
        {"29.97", "00:01:00;02", "23:59:59;29", Read::Kept, "/tc 00:01:00;02 23:59:59;29"},
        {"29.97", "23:59:59;00", "24:00:00;00", Read::Skipped, "24:00:00;00"},
        // A label drop frame skips, written without ";" (a list counted
        // without dropping): the frame the calculator takes it for, the last
        // of the minute before.
        {"29.97", "00:01:00:00", "00:02:00:01", Read::KeptAs, "/tc 00:00:59:29 00:01:59:29"},
        // The order of the points as the frames they stand for, fields run on.
        {"25", "00:00:59:29", "00:01:00:02", Read::Reversed, "It ends at 00:01:00:02, before it begins at 00:00:59:29.",
         "It ends at 00:01:00:02, before it begins at 00:01:00:04."},
        // Digits alone are HHMMSSFF.
        {"25", "500", "00000600", Read::KeptAs, "/tc 00:00:05:00 00:00:06:00", nullptr, true},
    });
}

// A point not set, in either place, keeps its title untimed and names it,
// in every reader alike: never skipped, never read as 0, never text.
TEST(LabelReaders, APointNotSetKeepsItsTitleUntimed)
{
    expectEveryReader({
        {"25", "--:--:--:--", "00:00:04:00", Read::Untimed, "--:--:--:--"},
        {"25", "00:00:03:00", "--:--:--:--", Read::Untimed, "--:--:--:--"},
        {"29.97", "--:--:--:--", "--:--:--:--", Read::Untimed, "--:--:--:--"},
    });
}

// Blanks beside a label are no part of it, however the list separates its
// labels; a label with separators is read field by field, each of one or
// two digits, and one drop frame skips is no label.
TEST(LabelReaders, BlanksBesideFieldsWithin)
{
    expectEveryReader({
        {"25", " 00:00:03:00", "00:00:04:00 ", Read::Kept, "/tc 00:00:03:00 00:00:04:00"},
        {"25", "00:00:03:00  ", "  00:00:04:00", Read::Kept, "/tc 00:00:03:00 00:00:04:00"},
        {"25", "10:00:05:0", "10:00:06:00", Read::Kept, "/tc 10:00:05:00 10:00:06:00"},
        {"25", "0:0:5:0", "00:00:06:00", Read::Kept, "/tc 00:00:05:00 00:00:06:00"},
        {"29.97", "00:10:00;2", "00:10:01;00", Read::Kept, "/tc 00:10:00;02 00:10:01;00"},
        {"25", "01:00:100:00", "01:00:02:00", Read::Skipped, "01:00:100:00"},
        // Of no timecode's form: where a reader finds its time lines by their
        // form, no time line.
        {"25", "01:00::00", "01:00:02:00", Read::Garbled, "01:00::00"},
        {"25", "01:00:02:00", "1:00:03:00:00", Read::Garbled, "1:00:03:00:00"},
        {"29.97", "00:01:00;00", "00:01:01;00", Read::Skipped, "00:01:00;00"},
        // A tab beside a label is a blank.
        {"25", "\t00:00:03:00", "00:00:04:00\t", Read::Kept, "/tc 00:00:03:00 00:00:04:00", nullptr, false, true},
    });
}

namespace {

// Readers that find a title by its time line, with a first title from
// 00:00:01:00 to 00:00:02:00 ("First"), a second from in to out ("Second")
// and a third from 00:00:07:00 to 00:00:08:00 ("Third").
struct ListReader {
    const char *label;
    const char *name;
    std::function<QByteArray(const QByteArray &in, const QByteArray &out)> file;
    const char *line; // how a message quotes the second title
};

const ListReader listReaders[] = {
    {"Adobe Encore Text", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1 00:00:01:00 00:00:02:00 First\n2 " + in + " " + out + " Second\n3 00:00:07:00 00:00:08:00 Third\n";
     },
     "Second"},
    {"Adobe Encore Image", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1 00:00:01:00 00:00:02:00 a.tif\n2 " + in + " " + out + " b.tif\n3 00:00:07:00 00:00:08:00 c.tif\n";
     },
     ""},
    {"SoftNI SUB", "film.sub",
     [](const QByteArray &in, const QByteArray &out) {
         return "First\n00:00:01:00\\00:00:02:00\nSecond\n" + in + "\\" + out + "\nThird\n00:00:07:00\\00:00:08:00\n";
     },
     "Second"},
    {"Cavena SUB", "film.sub",
     [](const QByteArray &in, const QByteArray &out) {
         return "00:00:01:00\\00:00:02:00\nFirst\n" + in + "\\" + out + "\nSecond\n00:00:07:00\\00:00:08:00\nThird\n";
     },
     "Second"},
    {"Ledit10", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "*1 00:00:01:00-00:00:02:00 x\nFirst\n*2 " + in + "-" + out
              + " y\nSecond\n*3 00:00:07:00-00:00:08:00 z\nThird\n";
     },
     "Second"},
    {"Cinetyp TimeCode", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "00.00.01.00. - 00.00.02.00.\n1 First\n\n" + dotted(in) + ". - " + dotted(out)
              + ".\n2 Second\n\n00.00.07.00. - 00.00.08.00.\n3 Third\n";
     },
     "Second"},
    {"CIP Tempo", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "CIP\n#0001\t00:00:01:00\t00:00:02:00\nFirst\n#0002\t" + in + "\t" + out
              + "\nSecond\n#0003\t00:00:07:00\t00:00:08:00\nThird\n";
     },
     "Second"},
    {"Tempo", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "#1\t00:00:01:00\t00:00:02:00\nFirst\n#2\t" + in + "\t" + out
              + "\nSecond\n#3\t00:00:07:00\t00:00:08:00\nThird\n";
     },
     "Second"},
};

// The titles a reader gave at 25 and what it told.
std::pair<QStringList, QStringList> readAt25(const ListReader &reader, const char *in, const char *out)
{
    ImportSession session;
    EXPECT_TRUE(session.setFrameRate(QStringLiteral("25")));
    const ImportStatus status = ConverterHarness::importBytes(
        session, QLatin1String(reader.label), QStringLiteral("UTF-8"), QLatin1String(reader.name), reader.file(in, out));
    EXPECT_EQ(status.outcome, ImportOutcome::Converted) << reader.label;
    return {session.titlelist().split(QStringLiteral("\r\r")), status.messages};
}

QString namedSecond(const ListReader &reader)
{
    return QLatin1String(reader.name) + QStringLiteral(": 1 title has an unreadable or reversed time: title 2, \u201c")
         + QLatin1String(reader.line) + QStringLiteral("\u201d. Its time \u201c");
}

} // namespace

// A line in a time line's place whose label the rule refuses gives a title
// that is skipped, counted and named, the titles around it untouched: never
// text of the title above, never joined to the next.
TEST(LabelReaders, ARefusedLabelLeavesTheTitlesAroundIt)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"24:00:00:00", "24:00:01:00"}, {"-00:00:05:00", "00:00:06:00"}, {"00:00:05:00", "00:00:06:100"},
        {"00:00:05:00", "00:00:06:0x"},
    };
    for (const ListReader &reader : listReaders) {
        for (const auto &c : cases) {
            const std::string where = std::string(reader.label) + ": " + c.in + " " + c.out;
            const auto [blocks, told] = readAt25(reader, c.in, c.out);
            ASSERT_EQ(blocks.size(), 2) << where << ": " << blocks.join(u'|').toStdString();
            EXPECT_TRUE(blocks[0].contains(QStringLiteral("/tc 00:00:01:00 00:00:02:00"))) << where;
            EXPECT_FALSE(blocks[0].contains(QStringLiteral("Second"))) << where;
            EXPECT_TRUE(blocks[1].contains(QStringLiteral("/tc 00:00:07:00 00:00:08:00"))) << where;
            ASSERT_EQ(told.size(), 1) << where;
            EXPECT_TRUE(told[0].startsWith(namedSecond(reader))) << where << ": " << told[0].toStdString();
        }
    }
}

// A title whose points are not set ("--:--") is kept untimed and named;
// it is never written at 00:00:00:00.
TEST(LabelReaders, PointsNotSetLeaveTheirTitleUntimed)
{
    for (const ListReader &reader : listReaders) {
        const QByteArray label(reader.label);
        if (label != "Adobe Encore Image" && label != "CIP Tempo" && label != "Tempo")
            continue;
        for (const char *out : {"--:--", "00:00:06:00"}) {
            const auto [blocks, told] = readAt25(reader, "--:--", out);
            ASSERT_EQ(blocks.size(), 3) << reader.label << ": " << blocks.join(u'|').toStdString();
            EXPECT_FALSE(blocks[1].contains(QStringLiteral("/tc"))) << reader.label << ": " << blocks[1].toStdString();
            EXPECT_TRUE(blocks[2].contains(QStringLiteral("/tc 00:00:07:00 00:00:08:00"))) << reader.label;
            EXPECT_EQ(told, QStringList{namedSecond(reader) + QStringLiteral("--:--\u201d cannot be read.")})
                << reader.label;
        }
    }
}

// A label that is empty, of blanks, not set, of other digits or with a
// blank inside is never read as 0, never joins its title to another without
// a word and is never passed over without one: the title is kept at both
// points, or kept untimed or skipped and told.
TEST(LabelReaders, NoLabelIsLostWithoutAWord)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"", "00:00:04:00"},
        {"00:00:03:00", " "},
        {"--:--:--:--", "00:00:04:00"},
        {"\uFF10\uFF10:\uFF10\uFF10:\uFF10\uFF13:\uFF10\uFF10", "00:00:04:00"},
        {"00:00 :03:00", "00:00:04:00"},
        {"00:00:03:00", "00 :00:04:00"},
    };
    for (const Reader &reader : readers) {
        for (const auto &c : cases) {
            ImportSession session;
            ASSERT_TRUE(session.setFrameRate(QStringLiteral("25")));
            const std::string where = std::string(reader.label) + ": [" + c.in + "] [" + c.out + "]";
            const ImportStatus status =
                ConverterHarness::importBytes(session, QLatin1String(reader.label), QStringLiteral("UTF-8"),
                                              QLatin1String(reader.name), reader.file(QByteArray(c.in), QByteArray(c.out)));
            ASSERT_EQ(status.outcome, ImportOutcome::Converted) << where;
            const QStringList blocks = session.titlelist().split(QStringLiteral("\r\r"));
            EXPECT_TRUE(blocks.first().contains(QStringLiteral("/tc 00:00:01:00 00:00:02:00"))) << where;
            // Joined to the title above only where the format reads such a
            // line as text, and then told.
            if (blocks.first().contains(QStringLiteral("Last")))
                EXPECT_TRUE(status.messages.join(u' ').contains(QStringLiteral("read as text of the title above")))
                    << where;
            EXPECT_FALSE(session.titlelist().contains(QStringLiteral("/tc 00:00:00:00"))) << where;
            if (blocks.size() == 2 && pointsOf(blocks[1]) == std::pair<qint32, qint32>(300, 400))
                continue;
            EXPECT_FALSE(status.messages.isEmpty()) << where << ": " << session.titlelist().toStdString();
        }
    }
}

// A line of blanks between two blocks joins the second to the first, as
// these lists have it; the title whose text so holds a time line is named.
TEST(LabelReaders, ATimeLineReadAsTextIsNamed)
{
    const struct {
        const char *label;
        const char *file;
        const char *timing; // the time line as the message quotes it
    } cases[] = {
        {"TimeCode", "00:00:01:00 00:00:02:00\nFirst\n \n00:00:03:00 00:00:04:00\nLast\n", "00:00:03:00 00:00:04:00"},
        {"Cinetyp TimeCode", "00.00.01.00. - 00.00.02.00.\n1 First\n \n00.00.03.00. - 00.00.04.00.\n2 Last\n",
         "00.00.03.00. - 00.00.04.00."},
        {"Cinetyp TimeCode 2", "1 00:00:01:00 00:00:02:00\nFirst\n \n2 00:00:03:00 00:00:04:00\nLast\n",
         "2 00:00:03:00 00:00:04:00"},
        {"Scantitling", "1.  00:00:01.00  00:00:02.00\nFirst\n \n2.  00:00:03.00  00:00:04.00\nLast\n",
         "2.  00:00:03.00  00:00:04.00"},
    };
    for (const auto &c : cases) {
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QStringLiteral("25")));
        const ImportStatus status = ConverterHarness::importBytes(session, QLatin1String(c.label), QStringLiteral("UTF-8"),
                                                                  QStringLiteral("film.txt"), QByteArray(c.file));
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << c.label;
        EXPECT_EQ(session.titlelist().split(QStringLiteral("\r\r")).size(), 1) << c.label;
        EXPECT_EQ(status.messages,
                  QStringList{QStringLiteral("film.txt: title 1, \u201cFirst\u201d, holds a line in the form of a time "
                                             "line, \u201c%1\u201d, read as its text: the line of blanks before it joins "
                                             "it to the title.")
                                  .arg(QLatin1String(c.timing))})
            << c.label;
    }
}

namespace {

// A file of three titles, "First" from 00:00:01:00 to 00:00:02:00,
// "Second" and "Third" from 00:00:07:00 to 00:00:08:00, whose second title
// stands at a line of an unusual form.
struct OddLine {
    const char *label;
    const char *name;
    const char *file;
    // The second title's "/tc" line; "" where it is kept untimed, null where
    // it is skipped.
    const char *timing;
    // The time the message names it by; null where nothing is told.
    const char *named;
};

} // namespace

// A line that stands for a time line is a title, read, kept untimed or
// skipped, and named where its time cannot be used: never text of the
// title above, never taken with the next, never the end of the list.
TEST(LabelReaders, AnOddTimeLineIsATitleOfItsOwn)
{
    const OddLine cases[] = {
        // A no-break space parts the fields as a blank does.
        {"Adobe Encore Text", "film.txt",
         "1 00:00:01:00 00:00:02:00 First\n2 00:00:03:00\u00A0 00:00:04:00 Second\n3 00:00:07:00 00:00:08:00 Third\n",
         "/tc 00:00:03:00 00:00:04:00", nullptr},
        {"Adobe Encore Text", "film.txt",
         "1 00:00:01:00 00:00:02:00 First\n2\u00A000:00:03:00\u00A000:00:04:00\u00A0Second\n"
         "3 00:00:07:00 00:00:08:00 Third\n",
         "/tc 00:00:03:00 00:00:04:00", nullptr},
        // Separators alone are a label whose digits the list left out.
        {"Cavena SUB", "film.sub",
         "00:00:01:00\\00:00:02:00\nFirst\n::\\::\nSecond\n00:00:07:00\\00:00:08:00\nThird\n", "", "::"},
        {"Cavena SUB", "film.sub",
         "00:00:01:00\\00:00:02:00\nFirst\n00:00:03:00\\::\nSecond\n00:00:07:00\\00:00:08:00\nThird\n", "", "::"},
        {"SoftNI SUB", "film.sub", "First\n00:00:01:00\\00:00:02:00\nSecond\n::\\::\nThird\n00:00:07:00\\00:00:08:00\n",
         "", "::"},
        // A line of blanks or of a tab ends a block as an empty line does.
        {"MTL Text", "film.txt",
         "1 00:00:01:00 00:00:02:00\nFirst\n  \n2 00:00:03:00 00:00:04:00\nSecond\n\n3 00:00:07:00 00:00:08:00\nThird\n",
         "/tc 00:00:03:00 00:00:04:00", nullptr},
        {"MTL Text", "film.txt",
         "1 00:00:01:00 00:00:02:00\nFirst\n\t\n2 00:00:03:00 00:00:04:00\nSecond\n\n3 00:00:07:00 00:00:08:00\nThird\n",
         "/tc 00:00:03:00 00:00:04:00", nullptr},
        // Lines of blanks before a block's time line, the first block's too.
        {"Cinetyp TimeCode", "film.txt",
         "  \n00.00.01.00. - 00.00.02.00.\n1 First\n\n \n00.00.03.00. - 00.00.04.00.\n2 Second\n\n"
         "00.00.07.00. - 00.00.08.00.\n3 Third\n",
         "/tc 00:00:03:00 00:00:04:00", nullptr},
        // An end marker among the titles is text of its title.
        {"Avid DS", "film.txt",
         "<begin subtitles>\n\n00:00:01:00 00:00:02:00\nFirst\n  <END SUBTITLES>  \n\n00:00:03:00 00:00:04:00\nSecond\n\n"
         "00:00:07:00 00:00:08:00\nThird\n\n<end subtitles>\n",
         "/tc 00:00:03:00 00:00:04:00", nullptr},
    };
    for (const OddLine &c : cases) {
        const std::string where = std::string(c.label) + ": " + c.file;
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QStringLiteral("25")));
        const ImportStatus status = ConverterHarness::importBytes(session, QLatin1String(c.label), QStringLiteral("UTF-8"),
                                                                  QLatin1String(c.name), QByteArray(c.file));
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << where;
        const QStringList blocks = session.titlelist().split(QStringLiteral("\r\r"));
        ASSERT_EQ(blocks.size(), c.timing ? 3 : 2) << where << ": " << session.titlelist().toStdString();
        EXPECT_TRUE(blocks.first().contains(QStringLiteral("/tc 00:00:01:00 00:00:02:00"))) << where;
        EXPECT_TRUE(blocks.first().contains(QStringLiteral("First"))) << where;
        EXPECT_FALSE(blocks.first().contains(QStringLiteral("Second"))) << where;
        EXPECT_TRUE(blocks.last().contains(QStringLiteral("/tc 00:00:07:00 00:00:08:00"))) << where;
        EXPECT_TRUE(blocks.last().contains(QStringLiteral("Third"))) << where;
        EXPECT_FALSE(blocks.last().contains(QStringLiteral("Second"))) << where;
        if (c.timing) {
            EXPECT_TRUE(blocks[1].contains(QStringLiteral("Second"))) << where << ": " << blocks[1].toStdString();
            if (*c.timing)
                EXPECT_TRUE(blocks[1].contains(QLatin1String(c.timing))) << where << ": " << blocks[1].toStdString();
            else
                EXPECT_FALSE(blocks[1].contains(QStringLiteral("/tc"))) << where << ": " << blocks[1].toStdString();
        }
        const QStringList told =
            c.named ? QStringList{QLatin1String(c.name)
                                  + QStringLiteral(": 1 title has an unreadable or reversed time: title 2, \u201cSecond\u201d. "
                                                   "Its time \u201c%1\u201d cannot be read.")
                                        .arg(QLatin1String(c.named))}
                    : QStringList();
        EXPECT_EQ(status.messages, told) << where;
    }
}

// A title whose point is not set and that holds nothing to keep (no text,
// no picture) is skipped, and counted with the titles after it.
TEST(LabelReaders, APointNotSetOfAnEmptyTitleIsCounted)
{
    const struct {
        const char *label, *name, *file, *told;
    } cases[] = {
        {"Blue Ray BDN", "film.xml",
         "<?xml version=\"1.0\"?>\n<BDN><Events><Event InTC=\"00:00:01:00\" OutTC=\"00:00:02:00\"><Graphic>a.png</Graphic>"
         "</Event><Event InTC=\"--:--:--:--\" OutTC=\"00:00:04:00\"></Event><Event InTC=\"00:00:05:00\" "
         "OutTC=\"00:00:04:00\"><Graphic>c.png</Graphic></Event></Events></BDN>\n",
         "film.xml: 2 titles have unreadable or reversed times; the first is title 2, \u201c\u201d. Its time "
         "\u201c--:--:--:--\u201d cannot be read."},
        {"SoftNI SUB", "film.sub", "First\n00:00:01:00\\00:00:02:00\n--:--:--:--\\00:00:04:00\nThird\n00:00:05:00\\00:00:04:00\n",
         "film.sub: 2 titles have unreadable or reversed times; the first is title 2, \u201c\u201d. Its time "
         "\u201c--:--:--:--\u201d cannot be read."},
    };
    for (const auto &c : cases) {
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QStringLiteral("25")));
        const ImportStatus status = ConverterHarness::importBytes(session, QLatin1String(c.label), QStringLiteral("UTF-8"),
                                                                  QLatin1String(c.name), QByteArray(c.file));
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << c.label;
        const QStringList blocks = session.titlelist().split(QStringLiteral("\r\r"));
        ASSERT_EQ(blocks.size(), 2) << c.label << ": " << session.titlelist().toStdString();
        EXPECT_TRUE(blocks[1].contains(QStringLiteral("/tc 00:00:05:00 00:00:04:00"))) << c.label;
        EXPECT_EQ(status.messages, QStringList{QString::fromUtf8(c.told)}) << c.label;
    }
}

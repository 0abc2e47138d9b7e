// Every reader of timecode labels reads a label by one rule and tells what
// it cannot use in the words of the clock readers: a label of 24 hours or
// more, or one whose fields run on past the day, or one that holds anything
// but digits and separators, gives no title, counted and the first named; a
// title that ends before it begins is kept and told.
#include "ConverterHarness.h"

#include "import/ImportSession.h"

#include <gtest/gtest.h>

#include <functional>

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
     ""},
    {"STL Text", "film.stl",
     [](const QByteArray &in, const QByteArray &out) {
         return "00:00:01:00 , 00:00:02:00 , First\n" + in + " , " + out + " , Last\n";
     },
     "Last", false, "1 line was skipped: it holds no in and out times.", 2},
    {"CMX 3600", "film.edl",
     [](const QByteArray &in, const QByteArray &out) {
         return "TITLE: Film\n\n" + edlEvent("001", "00:00:01:00", "00:00:02:00") + edlEvent("002", in, out);
     },
     "", false, "1 event line was skipped: it holds no record in and out timecodes.", 4},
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
    {"Adobe Encore Text", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1 00:00:01:00 00:00:02:00 First\n2 " + in + " " + out + " Last\n";
     },
     "Last", false, ""},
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
     "Last"},
    {"Scantitling", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "1.  00:00:01.00  00:00:02.00\nFirst\n\n2.  " + in + "  " + out + "\nLast\n";
     },
     "Last", false, "1 block was skipped: its first line holds no number, in time and out time.", 4},
    {"Ledit10", "film.txt",
     [](const QByteArray &in, const QByteArray &out) {
         return "*1 00:00:01:00-00:00:02:00 x\nFirst\n*2 " + in + "-" + out + " y\nLast\n";
     },
     "Last", false},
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

enum class Read { Kept, Skipped, Garbled, Reversed };

} // namespace

TEST(LabelReaders, OneRuleInTheSameWords)
{
    const struct {
        const char *rate, *in, *out;
        Read read;
        const char *named; // the "/tc" line of the second title kept, or the time named
    } cases[] = {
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
    };
    for (const Reader &reader : readers) {
        for (const auto &c : cases) {
            ImportSession session;
            ASSERT_TRUE(session.setFrameRate(QString::fromLatin1(c.rate))) << c.rate;
            const QString name = QLatin1String(reader.name);
            const ImportStatus status =
                ConverterHarness::importBytes(session, QLatin1String(reader.label), QStringLiteral("UTF-8"), name,
                                              reader.file(QByteArray(c.in), QByteArray(c.out)));
            const std::string where = std::string(reader.label) + " at " + c.rate + ": " + c.in + " " + c.out;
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
            if (c.read == Read::Kept) {
                EXPECT_TRUE(blocks[1].contains(QLatin1String(c.named))) << where << ": " << blocks[1].toStdString();
                EXPECT_TRUE(status.messages.isEmpty()) << where << ": " << status.messages.join(u' ').toStdString();
            } else {
                EXPECT_EQ(status.messages, QStringList{head + QLatin1String(c.named)}) << where;
            }
        }
    }
}

// Every reader of film positions (feet and frames, or a frame count) reads
// them by one strict rule and against the end of the import's day by the
// rule of clock times and labels: a position with a sign, a blank or other
// digits inside, and a title at or past the day's frames, is skipped,
// counted and named by the position the file gives, never read as 0, cut
// or wrapped to the next day; the titles after it are read.
#include "ConverterHarness.h"
#include "import/ImportSession.h"

#include <gtest/gtest.h>

namespace {

// A reader and a file of three titles, "First", "Last" at the positions
// given and "After".
struct Reader {
    const char *label;
    QByteArray (*file)(const char *in, const char *out);
};

const Reader titra4 = {"Titra 4", [](const char *in, const char *out) {
                           return QByteArray("1\n0001.00\n0002.00\nFirst\n\n2\n") + in + "\n" + out
                                  + "\nLast\n\n3\n0005.00\n0006.00\nAfter\n";
                       }};
const Reader titra2 = {"Titra 2", [](const char *in, const char *out) {
                           return QByteArray("1 0001.00-0002.00\nFirst\n\n2 ") + in + "-" + out
                                  + "\nLast\n\n3 0005.00-0006.00\nAfter\n";
                       }};
const Reader titra = {"Titra", [](const char *in, const char *out) {
                          return QByteArray("@\r0001.00-0002.00\rFirst\r@\r") + in + "-" + out
                                 + "\rLast\r@\r0005.00-0006.00\rAfter";
                      }};
const Reader mauritius = {"Mauritius Film", [](const char *in, const char *out) {
                              return QByteArray("1\n0001.00 / 0002.00\nFirst\n\n2\n") + in + " / " + out
                                     + "\nLast\n\n3\n0005.00 / 0006.00\nAfter";
                          }};
const Reader euroLab = {"EuroLab", [](const char *in, const char *out) {
                            return QByteArray("# header\nin: 0001.00\nFirst\nout: 0002.00\nin: ") + in + "\nLast\nout: "
                                   + out + "\nin: 0005.00\nAfter\nout: 0006.00\n";
                        }};
const Reader ledit10 = {"Ledit10", [](const char *in, const char *out) {
                            return QByteArray("*1 0001.00-0002.00 x\nFirst\n*2 ") + in + "-" + out
                                   + " x\nLast\n*3 0005.00-0006.00 x\nAfter\n";
                        }};
const Reader titracode = {"Titracode", [](const char *in, const char *out) {
                              return QByteArray(".NUM_ST.1\n.DEBUT_ST.0001-00 .FIN_ST.0002-00\n.TEXTE.First\n.NUM_ST.2\n"
                                                ".DEBUT_ST.")
                                     + in + " .FIN_ST." + out
                                     + "\n.TEXTE.Last\n.NUM_ST.3\n.DEBUT_ST.0005-00 .FIN_ST.0006-00\n.TEXTE.After\n";
                          }};
const Reader softitrage = {"Softitrage", [](const char *in, const char *out) {
                               return QByteArray("[HEADER]\n[BODY]\n[1]\n1.0001.00\n1.0002.00\nFirst\n[2]\n") + in + "\n"
                                      + out + "\nLast\n[3]\n1.0005.00\n1.0006.00\nAfter\n[FOOTER]\n";
                           }};
// Length, then the in point's feet and frames.
const Reader titra3 = {"Titra 3", [](const char *in, const char *) {
                           return QByteArray("Preamble\n\n0001.00 0001 00\nFirst\n\n0001.00 ") + in
                                  + "\nLast\n\n0001.00 0005 00\nAfter\n\n";
                       }};
// The out position is the title's last frame.
const Reader filmtext = {"Filmtext Studio", [](const char *in, const char *out) {
                             return QByteArray("----------\r1 0001-00 x 0002-00\rFirst\r\r\r2 ") + in + " x " + out
                                    + "\rLast\r\r\r3 0005-00 x 0006-00\rAfter";
                         }};
const Reader bsPlayer = {"BSPlayer", [](const char *in, const char *out) {
                             return QByteArray("{16}{32}First\n{") + in + "}{" + out + "}Last\n{80}{96}After\n";
                         }};
const Reader euroLab2 = {"EuroLab 2", [](const char *in, const char *out) {
                             return QByteArray("*0001.00-0002.00\nFirst\n@\n*") + in + "-" + out
                                    + "\nLast\n@\n*0005.00-0006.00\nAfter";
                         }};
// Frames, or feet ":" frames; no reel line, so no hour is added.
const Reader cinetyp = {"Cinetyp Film", [](const char *in, const char *out) {
                            return QByteArray("1 16 32\n\tFirst\n2 ") + in + " " + out + "\n\tLast\n3 80 96\n\tAfter\n";
                        }};

} // namespace

TEST(FilmPositionReaders, PastTheDayIsSkippedAndNamed)
{
    const struct {
        const Reader &reader;
        const char *rate, *in, *out;
        // The title as kept, or the position named.
        const char *read;
        bool skipped;
    } cases[] = {
        // 16 frames a foot: the day is 135,000 feet at 25, 129,600 at 24.
        {titra4, "25", "0100.00", "134999.15", "/tc 00:01:04:00 23:59:59:24", false},
        {titra4, "25", "0100.00", "135000.00", "135000.00", true},
        {titra4, "24", "129600.00", "129600.05", "129600.00", true},
        {titra2, "25", "0100.00", "135000.00", "135000.00", true},
        {titra2, "24", "0100.00", "129599.15", "/tc 00:01:06:16 23:59:59:23", false},
        // Titra's out position is the title's last frame.
        {titra, "25", "0100.00", "134999.14", "/tc 00:01:04:00 23:59:59:24", false},
        {titra, "25", "0100.00", "134999.15", "134999.15", true},
        {mauritius, "25", "135000.00", "135001.00", "135000.00", true},
        {euroLab, "25", "0100.00", "200000.00", "200000.00", true},
        {titracode, "25", "0100-00", "135000-00", "135000-00", true},
        {titracode, "24", "0100-00", "129599-15", "/tc 00:01:06:16 23:59:59:23", false},
        {titra3, "25", "134990 00", "", "/tc 23:59:53:15 23:59:54:06", false},
        {titra3, "25", "135000 00", "", "135000.00", true},
        {filmtext, "25", "0100-00", "134999-14", "/tc 00:01:04:00 23:59:59:24", false},
        {filmtext, "25", "0100-00", "134999-15", "134999-15", true},
        {filmtext, "24", "129600-00", "129600-05", "129600-00", true},
        {softitrage, "25", "1.0100.00", "1.135000.00", "1.135000.00", true},
        {ledit10, "25", "0100.00", "135000.00", "135000.00", true},
        {ledit10, "25", "100", "2160000", "2160000", true},
        {bsPlayer, "25", "100", "2160000", "2160000", true},
        {bsPlayer, "24", "2073599", "2073599", "/tc 23:59:59:23 23:59:59:23", false},
        // A sign makes a position none: never 0, never read without it.
        {titra4, "25", "-0001.00", "0002.00", "-0001.00", true},
        {titra4, "25", "+0003.00", "0004.00", "+0003.00", true},
        {titra4, "25", "0003.-5", "0004.00", "0003.-5", true},
        {mauritius, "25", "-0001.00", "0002.00", "-0001.00", true},
        {euroLab, "25", "-0001.00", "0002.00", "-0001.00", true},
        {titracode, "25", "-0001-00", "0002-00", "-0001-00", true},
        {softitrage, "25", "1.-0001.00", "1.0002.00", "1.-0001.00", true},
        {filmtext, "25", "+0001-00", "0002-00", "+0001-00", true},
        {bsPlayer, "25", "-1", "50", "-1", true},
        {ledit10, "25", "+100", "200", "+100", true},
        {titra2, "25", "-0001.00", "0002.00", "-0001.00", true},
        {titra2, "25", "+0003.00", "0004.00", "+0003.00", true},
        {titra2, "25", "-0000.00", "0004.00", "-0000.00", true},
        {titra2, "25", "0003.00", "-0004.00", "-0004.00", true},
        {titra3, "25", "-0001 00", "", "-0001.00", true},
        {titra3, "25", "+0003 00", "", "+0003.00", true},
        {titra3, "25", "0003 -0", "", "0003.-0", true},
        {filmtext, "25", "-0001-00", "0002-00", "-0001-00", true},
        {filmtext, "25", "-0000-00", "0002-00", "-0000-00", true},
        {filmtext, "25", "0003-00", "0004--05", "0004--05", true},
        {softitrage, "25", "1.+0003.00", "1.0004.00", "1.+0003.00", true},
        {softitrage, "25", "1.-0000.00", "1.0004.00", "1.-0000.00", true},
        {euroLab2, "25", "-0001.00", "0002.00", "-0001.00", true},
        {euroLab2, "25", "+0003.00", "0004.00", "+0003.00", true},
        {euroLab2, "25", "-0000.00", "0004.00", "-0000.00", true},
        {euroLab2, "25", "0003.00", "-0004.00", "-0004.00", true},
        {cinetyp, "25", "-16", "50", "-16", true},
        {cinetyp, "25", "+48", "64", "+48", true},
        {cinetyp, "25", "-0001:00", "0002:00", "-0001:00", true},
        {cinetyp, "25", "-0000:00", "0002:00", "-0000:00", true},
        // A blank before a position parts it from what stands before: it is
        // read, never as 0 nor as its frames.
        {titracode, "25", " 0003-00", "0004-00", "/tc 00:00:01:23 00:00:02:14", false},
        {titra3, "25", " 0003 00", "", "/tc 00:00:01:23 00:00:02:14", false},
        {titra3, "25", "0003  00", "", "/tc 00:00:01:23 00:00:02:14", false},
        // A blank or other digits inside a frame count is none.
        {bsPlayer, "25", "7 5", "100", "7 5", true},
        {bsPlayer, "25", "\uFF17\uFF15", "100", "\uFF17\uFF15", true},
        {titra4, "25", "0\uFF103.00", "0004.00", "0\uFF103.00", true},
        // Titra 4 and Cinetyp Film read the number a field begins with: text
        // after a whole position is no part of it, but what goes on as the
        // number (a digit, a sign, a blank inside) is, and is none.
        {titra4, "25", "0003.00 in", "0004.00; out", "/tc 00:00:01:23 00:00:02:14", false},
        {titra4, "25", "0003.00", "0004.00 5", "0004.00 5", true},
        {titra4, "25", "0003.00", "0004.0\uFF15", "0004.0\uFF15", true},
        {titra4, "25", "0003.00 -5", "0004.00", "0003.00 -5", true},
        {titra4, "25", "0003 x", "0004.00", "0003 x", true},
        {titra4, "25", "0003.00 x", "135000.00 x", "135000.00 x", true},
        {cinetyp, "25", "3:00:00", "4:00:12", "/tc 00:00:01:23 00:00:02:14", false},
        {cinetyp, "25", "48", "64:00", "/tc 00:00:01:23 00:00:02:14", false},
        {cinetyp, "25", "48x", "64;", "/tc 00:00:01:23 00:00:02:14", false},
        {cinetyp, "25", "4\uFF18", "64", "4\uFF18", true},
        {cinetyp, "25", "3:0\uFF10", "4:00", "3:0\uFF10", true},
        {cinetyp, "25", "48-5", "64", "48-5", true},
        {cinetyp, "25", "3x:00", "4:00", "3x:00", true},
        // A frame field or count past what 32 bits hold is past the day,
        // never wrapped or cut.
        {titra4, "25", "0003.2147483648", "0004.00", "0003.2147483648", true},
        {titra2, "25", "0003.2147483648", "0004.00", "0003.2147483648", true},
        {titra, "25", "0003.2147483648", "0004.00", "0003.2147483648", true},
        {mauritius, "25", "0003.2147483648", "0004.00", "0003.2147483648", true},
        {euroLab, "25", "0003.2147483648", "0004.00", "0003.2147483648", true},
        {ledit10, "25", "0003.2147483648", "0004.00", "0003.2147483648", true},
        {titracode, "25", "0003-2147483648", "0004-00", "0003-2147483648", true},
        {softitrage, "25", "1.0003.2147483648", "1.0004.00", "1.0003.2147483648", true},
        {filmtext, "25", "0003-2147483648", "0004-00", "0003-2147483648", true},
        {titra3, "25", "0003 2147483648", "", "0003.2147483648", true},
        // Cinetyp Film names one by the label it would have had.
        {cinetyp, "25", "3:2147483648", "4:00", "23860:55:47:21", true},
        {cinetyp, "25", "4294967344", "64", "47721:51:33:19", true},
        {euroLab2, "25", "0003.2147483648", "0004.00", "0003.2147483648", true},
        {euroLab2, "25", "2147483648.00", "2147483649.00", "2147483648.00", true},
        {bsPlayer, "25", "4294967297", "4294967298", "4294967297", true},
        {ledit10, "25", "4294967297", "4294967298", "4294967297", true},
    };
    for (const auto &c : cases) {
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QString::fromLatin1(c.rate))) << c.rate;
        const std::string where = std::string(c.reader.label) + " at " + c.rate + ": " + c.in + " " + c.out;
        const ImportStatus status = ConverterHarness::importBytes(session, QLatin1String(c.reader.label),
                                                                  QStringLiteral("UTF-8"), QStringLiteral("film.txt"),
                                                                  c.reader.file(c.in, c.out));
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << where;
        const QStringList titles = session.titlelist().split(QStringLiteral("\r\r"));
        ASSERT_FALSE(titles.isEmpty()) << where;
        EXPECT_TRUE(titles.first().endsWith(QStringLiteral("\rFirst"))) << where;
        // The titles after it are read whatever became of it.
        EXPECT_TRUE(titles.last().endsWith(QStringLiteral("\rAfter"))) << where << ": " << titles.last().toStdString();
        const QString read = QString::fromUtf8(c.read);
        if (!c.skipped) {
            ASSERT_EQ(titles.size(), 3) << where;
            EXPECT_TRUE(titles[1].contains(read + QStringLiteral("\rLast"))) << where << ": " << titles[1].toStdString();
            EXPECT_TRUE(status.messages.isEmpty()) << where << ": " << status.messages.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(titles.size(), 2) << where;
        EXPECT_EQ(status.messages,
                  (QStringList{QStringLiteral("film.txt: 1 title has an unreadable or reversed time: title 2, "
                                              "\u201cLast\u201d. Its time \u201c%1\u201d cannot be read.")
                                   .arg(read)}))
            << where << ": " << status.messages.join(u' ').toStdString();
    }
}

// An empty line after a title's number, or between its positions, never
// loses the title or its text: where its positions follow, it is passed
// over; where it stands for a position, that point is not set, the title
// kept untimed and named.
TEST(FilmPositionReaders, AnEmptyLineInATitlesHeadKeepsItsText)
{
    const struct {
        const Reader &reader;
        const char *in, *out;
        // The second title's "/tc" line; "" where it is kept untimed.
        const char *timing;
    } cases[] = {
        {titra4, "\n0003.00", "0004.00", "/tc 00:00:01:23 00:00:02:14"},
        {titra4, "0003.00", "\n0004.00", "/tc 00:00:01:23 00:00:02:14"},
        {mauritius, "\n0003.00", "0004.00", "/tc 00:00:01:23 00:00:02:14"},
        {softitrage, "\n1.0003.00", "1.0004.00", "/tc 00:00:01:23 00:00:02:14"},
        {softitrage, "\n\n1.0003.00", "1.0004.00", "/tc 00:00:01:23 00:00:02:14"},
        {softitrage, "1.0003.00", "\n1.0004.00", "/tc 00:00:01:23 00:00:02:14"},
        {softitrage, "", "1.0004.00", ""},
        {softitrage, "1.0003.00", "", ""},
        {softitrage, " ", "1.0004.00", ""},
    };
    for (const auto &c : cases) {
        const std::string where = std::string(c.reader.label) + ": [" + c.in + "] [" + c.out + "]";
        const auto [titlelist, told] = ConverterHarness::imported(c.reader.label, c.reader.file(c.in, c.out));
        const QStringList titles = titlelist.split(QStringLiteral("\r\r"));
        ASSERT_EQ(titles.size(), 3) << where << ": " << titlelist.toStdString();
        EXPECT_EQ(titles[0], QStringLiteral("/file 0001\r/tc 00:00:00:16 00:00:01:07\rFirst")) << where;
        EXPECT_TRUE(titles[2].endsWith(QStringLiteral("/tc 00:00:03:05 00:00:03:21\rAfter"))) << where;
        if (*c.timing) {
            EXPECT_EQ(titles[1], QStringLiteral("/file 0002\r%1\rLast").arg(QLatin1String(c.timing))) << where;
            EXPECT_TRUE(told.isEmpty()) << where << ": " << told.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(titles[1], QStringLiteral("/file 0002\rLast")) << where;
        EXPECT_EQ(told, QStringList{QStringLiteral("film.txt: 1 title has an unreadable or reversed time: title 2, "
                                                   "\u201cLast\u201d. Its time \u201c\u201d cannot be read.")})
            << where;
    }
}

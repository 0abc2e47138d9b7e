// Every reader of film positions (feet and frames, or a frame count) reads
// them against the end of the import's day by the rule of clock times and
// labels: a title at or past the day's frames is skipped, counted and
// named by the position the file gives, never wrapped to the next day.
#include "ConverterHarness.h"
#include "import/ImportSession.h"

#include <gtest/gtest.h>

namespace {

// A reader and a file of two titles, "First" and "Last", the second at
// the positions given.
struct Reader {
    const char *label;
    QByteArray (*file)(const char *in, const char *out);
};

const Reader titra4 = {"Titra 4", [](const char *in, const char *out) {
                           return QByteArray("1\n0001.00\n0002.00\nFirst\n\n2\n") + in + "\n" + out + "\nLast\n";
                       }};
const Reader titra2 = {"Titra 2", [](const char *in, const char *out) {
                           return QByteArray("1 0001.00-0002.00\nFirst\n\n2 ") + in + "-" + out + "\nLast\n";
                       }};
const Reader titra = {"Titra", [](const char *in, const char *out) {
                          return QByteArray("@\r0001.00-0002.00\rFirst\r@\r") + in + "-" + out + "\rLast";
                      }};
const Reader mauritius = {"Mauritius Film", [](const char *in, const char *out) {
                              return QByteArray("1\n0001.00 / 0002.00\nFirst\n\n2\n") + in + " / " + out + "\nLast";
                          }};
const Reader euroLab = {"EuroLab", [](const char *in, const char *out) {
                            return QByteArray("# header\nin: 0001.00\nFirst\nout: 0002.00\nin: ") + in + "\nLast\nout: "
                                   + out + "\n";
                        }};
const Reader ledit10 = {"Ledit10", [](const char *in, const char *out) {
                            return QByteArray("*1 0001.00-0002.00 x\nFirst\n*2 ") + in + "-" + out + " x\nLast\n";
                        }};
const Reader titracode = {"Titracode", [](const char *in, const char *out) {
                              return QByteArray(".NUM_ST.1\n.DEBUT_ST.0001-00 .FIN_ST.0002-00\n.TEXTE.First\n.NUM_ST.2\n"
                                                ".DEBUT_ST.")
                                     + in + " .FIN_ST." + out + "\n.TEXTE.Last\n";
                          }};
const Reader softitrage = {"Softitrage", [](const char *in, const char *out) {
                               return QByteArray("[HEADER]\n[BODY]\n[1]\n1.0001.00\n1.0002.00\nFirst\n[2]\n") + in + "\n"
                                      + out + "\nLast\n[FOOTER]\n";
                           }};
// Length, then the in point's feet and frames.
const Reader titra3 = {"Titra 3", [](const char *in, const char *) {
                           return QByteArray("Preamble\n\n0001.00 0001 00\nFirst\n\n0001.00 ") + in + "\nLast\n\n";
                       }};
// The out position is the title's last frame.
const Reader filmtext = {"Filmtext Studio", [](const char *in, const char *out) {
                             return QByteArray("----------\r1 0001-00 x 0002-00\rFirst\r\r\r2 ") + in + " x " + out
                                    + "\rLast";
                         }};
const Reader bsPlayer = {"BSPlayer", [](const char *in, const char *out) {
                             return QByteArray("{16}{32}First\n{") + in + "}{" + out + "}Last\n";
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
        if (!c.skipped) {
            ASSERT_EQ(titles.size(), 2) << where;
            EXPECT_TRUE(titles[1].contains(QLatin1String(c.read) + QStringLiteral("\rLast"))) << where << ": "
                                                                                               << titles[1].toStdString();
            EXPECT_TRUE(status.messages.isEmpty()) << where << ": " << status.messages.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(titles.size(), 1) << where;
        EXPECT_EQ(status.messages,
                  (QStringList{QStringLiteral("film.txt: 1 title has an unreadable or reversed time: title 2, "
                                              "\u201cLast\u201d. Its time \u201c%1\u201d cannot be read.")
                                   .arg(QLatin1String(c.read))}))
            << where;
    }
}

/*
 * Checks the macro in three layers: the script that turns two typed fields into numbered lines,
 * the converter from key names to key codes, and the player that carries out one line per tick.
 * The player has no clock of its own here: a test calls tick() and reads the period that a timer
 * would be given next. Strokes go to the recording poster passed to each tick, so a run can be
 * compared as a list. A run goes from Waiting to Playing and back to Idle, or through Stopping
 * when it is cut short.
 */
#include "tools/AvidScript.h"
#include "tools/AvidScriptPlayer.h"
#include "tools/KeyConverter.h"

#include "platform/RecordingKeyPoster.h"

#include <gtest/gtest.h>

namespace {

QStringList linesOf(const AvidScript &script)
{
    QStringList lines;
    // The index is 64 bits wide because size() can pass the 32-bit range: a thousand million
    // titles make 9000000001 lines.
    for (qint64 k = 0; k < script.size(); ++k)
        lines << script.line(k);
    return lines;
}

using State = AvidScriptPlayer::State;

} // namespace

TEST(AvidScript, TwoTitlesGiveTheNineLinesOfEachAfterTheShortPause)
{
    // Eight lines follow the echo of a title, which makes nine per title. The short pause at the
    // very top stands once, before the first title.
    const QStringList title = {QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("b"),
                               QStringLiteral("period 500"), QStringLiteral("period 50"), QStringLiteral("esc"),
                               QStringLiteral("s"), QStringLiteral("esc")};
    const QStringList expected = QStringList{QStringLiteral("period 50"), QStringLiteral("echo 1/2")} + title
                                 + QStringList{QStringLiteral("echo 2/2")} + title;
    EXPECT_EQ(linesOf(AvidScript(QStringLiteral("2"), QStringLiteral("500"))), expected);
}

TEST(AvidScript, SizeAndPauseLinesFollowTheLeadingNumbersOfTheFields)
{
    // The size is 1 + 9 * titles, and the short pause is a tenth of the long one, so "333" gives
    // 33.3. "2.7 titles" counts as 2.7, which leaves room for titles 1 and 2 and gives 19 lines.
    // Text without a leading number counts as 0, yet the long pause line repeats the field as
    // typed: "period abc".
    const struct {
        const char *titles;
        const char *pause;
        qint64 size;
        const char *shortPause;
        const char *longPause;
    } cases[] = {
        {"50", "500", 1 + 9 * 50, "period 50", "period 500"},
        {"1", "333", 10, "period 33.3", "period 333"},
        {"3", "5", 28, "period 0.5", "period 5"},
        {"0", "500", 1, "period 50", nullptr},
        {"-4", "500", 1, "period 50", nullptr},
        {"", "500", 1, "period 50", nullptr},
        {"two", "500", 1, "period 50", nullptr},
        {"2.7 titles", "abc", 19, "period 0", "period abc"},
        {"1000000000", "500", 1 + 9 * qint64(1000000000), "period 50", "period 500"},
    };
    for (const auto &c : cases) {
        const AvidScript script(QString::fromUtf8(c.titles), QString::fromUtf8(c.pause));
        EXPECT_EQ(script.size(), c.size) << c.titles;
        EXPECT_EQ(script.line(0), QString::fromUtf8(c.shortPause)) << c.pause;
        if (c.longPause) {
            EXPECT_EQ(script.line(5), QString::fromUtf8(c.longPause)) << c.pause;
            EXPECT_EQ(script.line(6), QString::fromUtf8(c.shortPause)) << c.pause;
        }
    }
    // N rounded in the echo, titles while i <= N.
    EXPECT_EQ(AvidScript(QStringLiteral("2.7"), QStringLiteral("500")).line(10), QStringLiteral("echo 2/3"));
    EXPECT_EQ(AvidScript(QStringLiteral("1000000000"), QStringLiteral("500")).line(1 + 9 * qint64(999999999)),
              QStringLiteral("echo 1000000000/1000000000"));
}

TEST(KeyConverter, KnowsFourKeyNames)
{
    // Case does not matter, but the whole name has to match: "escape" is not "esc". A name that is
    // not known gives 0.
    const struct {
        const char *name;
        qint32 code;
    } cases[] = {{"esc", 53}, {"s", 1}, {"t", 17}, {"b", 11}, {"S", 1}, {"x", 0}, {"", 0}, {"escape", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(KeyConverter::NameToKey(QString::fromUtf8(c.name)), c.code) << c.name;
}

TEST(AvidScriptPlayer, KeyLinesTakeTheirModifierPrefixesFromAnywhere)
{
    // The four flags stand for alt or option, command, shift and control, in that order. A prefix
    // is cut out wherever it stands, so "tcontrol-" leaves "t" with control set, and a repeated
    // prefix counts once. For "x" the key code is 0 but the character code is still 120.
    const struct {
        const char *line;
        const char *name;
        KeyStroke stroke;
    } cases[] = {
        {"s", "s", {1, 115, false, false, false, false}},
        {"esc", "esc", {53, 27, false, false, false, false}},
        {"shift-command-s", "s", {1, 115, false, true, true, false}},
        {"alt-b", "b", {11, 98, true, false, false, false}},
        {"option-b", "b", {11, 98, true, false, false, false}},
        {"tcontrol-", "t", {17, 116, false, false, false, true}},
        {"shift-shift-t", "t", {17, 116, false, false, true, false}},
        {"x", "x", {0, 120, false, false, false, false}},
        {"option-alt-command-shift-control-esc", "esc", {53, 27, true, true, true, true}},
    };
    for (const auto &c : cases) {
        const AvidScriptPlayer::KeyLine key = AvidScriptPlayer::keyLine(QString::fromUtf8(c.line));
        EXPECT_EQ(key.name, QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(key.stroke, c.stroke) << c.line;
    }
}

TEST(AvidScriptPlayer, PlaysTheWorkedExampleTickByTick)
{
    RecordingKeyPoster poster;
    AvidScriptPlayer player;
    EXPECT_TRUE(player.timerOn());
    EXPECT_EQ(player.period(), 1000);
    player.tick(&poster); // the first tick after creation settles the window
    EXPECT_EQ(player.state(), State::Idle);
    EXPECT_FALSE(player.timerOn());

    player.start(QStringLiteral("2"), QStringLiteral("500"));
    EXPECT_EQ(player.state(), State::Waiting);
    EXPECT_TRUE(player.timerOn());
    EXPECT_EQ(player.period(), 2000);
    EXPECT_EQ(player.echo(), QStringLiteral("Click on Timeline now"));

    // A period line changes the period and leaves the echo alone; an echo or key line does the
    // reverse, a key showing its own name. So tick 6 gives 500 with "b" still shown, and tick 7
    // goes back to 50.
    const struct {
        qint32 period; // after the tick
        const char *echo;
    } ticks[] = {
        {50, "Click on Timeline now"}, {50, "1/2"}, {50, "s"}, {50, "t"}, {50, "b"}, {500, "b"}, {50, "b"},
        {50, "esc"}, {50, "s"}, {50, "esc"}, {50, "2/2"}, {50, "s"}, {50, "t"}, {50, "b"}, {500, "b"},
        {50, "b"}, {50, "esc"}, {50, "s"}, {50, "esc"},
    };
    for (const auto &t : ticks) {
        player.tick(&poster);
        // The state stays Playing even after the nineteenth and last line, since the end is
        // noticed only by the tick after it.
        EXPECT_EQ(player.state(), State::Playing);
        EXPECT_EQ(player.period(), t.period);
        EXPECT_EQ(player.echo(), QString::fromUtf8(t.echo));
    }
    player.tick(&poster); // tick 20: nothing left
    EXPECT_EQ(player.state(), State::Idle);
    EXPECT_FALSE(player.timerOn());
    EXPECT_EQ(player.echo(), QString());

    const KeyStroke s{1, 115}, t{17, 116}, b{11, 98}, esc{53, 27};
    const QList<KeyStroke> title = {s, t, b, esc, s, esc};
    EXPECT_EQ(poster.posted, title + title);
}

TEST(AvidScriptPlayer, StopEndsTheRunAtTheNextTickAndANewRunStartsAfresh)
{
    RecordingKeyPoster poster;
    AvidScriptPlayer player;
    player.start(QStringLiteral("2"), QStringLiteral("500"));
    player.stop(); // within the first 2000 ms
    EXPECT_EQ(player.state(), State::Stopping);
    // A second stop() must not end the run by itself; the change to Idle is left to the tick.
    player.stop();
    EXPECT_EQ(player.state(), State::Stopping);
    player.tick(&poster);
    EXPECT_EQ(player.state(), State::Idle);
    EXPECT_TRUE(poster.posted.isEmpty());

    player.start(QStringLiteral("1"), QStringLiteral("500"));
    for (int k = 0; k < 4; ++k)
        player.tick(&poster); // period, echo, s, t
    player.stop();
    player.tick(&poster);
    EXPECT_EQ(player.state(), State::Idle);
    // The first two ticks took the period and echo lines, the next two posted "s" and "t", and the
    // tick after stop() posted nothing.
    EXPECT_EQ(poster.posted.size(), 2);

    player.start(QStringLiteral("1"), QStringLiteral("500"));
    player.tick(&poster);
    player.tick(&poster);
    EXPECT_EQ(player.echo(), QStringLiteral("1/1")); // from the top again
    player.stop();
    player.stop();
    player.tick(&poster);
    player.stop(); // idle: nothing
    EXPECT_EQ(player.state(), State::Idle);
}

TEST(AvidScriptPlayer, NoTitlesPlaysThePauseLineOnlyAndABadPauseGivesPeriodZero)
{
    RecordingKeyPoster poster;
    AvidScriptPlayer player;
    // Without titles the script is the single line "period 50": one tick plays it, the next ends
    // the run.
    player.start(QStringLiteral("0"), QStringLiteral("500"));
    player.tick(&poster);
    EXPECT_EQ(player.period(), 50);
    player.tick(&poster);
    EXPECT_EQ(player.state(), State::Idle);

    player.start(QStringLiteral("1"), QStringLiteral("abc"));
    QList<qint32> periods;
    // Ten ticks play the 1 + 9 lines of one title. Both "period 0" and "period abc" set 0, and the
    // six keys are posted all the same.
    for (int k = 0; k < 10; ++k) {
        player.tick(&poster);
        periods << player.period();
    }
    EXPECT_EQ(periods, QList<qint32>(10, 0));
    EXPECT_EQ(poster.posted.size(), 6);

    // The run before is still one tick short of its end, so start() has to replace it. The script
    // says "period 33.3", and the player keeps the whole milliseconds, 33.
    player.start(QStringLiteral("1"), QStringLiteral("333"));
    player.tick(&poster);
    EXPECT_EQ(player.period(), 33);
}

TEST(AvidScriptPlayer, PeriodAndEchoLinesReadWhatFollowsTheirWord)
{
    RecordingKeyPoster poster;
    AvidScriptPlayer player;
    // One player goes through the rows in order, so they build on each other: the 7 left by
    // "period   7.9" is still there after both echo lines. A bare "echo" empties the text, and a
    // missing or negative number gives 0.
    const struct {
        const char *line;
        qint32 period;
        const char *echo;
    } cases[] = {
        {"period", 0, ""},        {"period 42", 42, ""}, {"period   7.9", 7, ""},
        {"echo 3/50", 7, "3/50"}, {"echo", 7, ""},       {"period -5", 0, ""},
    };
    for (const auto &c : cases) {
        player.carryOut(QString::fromUtf8(c.line), &poster);
        EXPECT_EQ(player.period(), c.period) << c.line;
        EXPECT_EQ(player.echo(), QString::fromUtf8(c.echo)) << c.line;
    }
    EXPECT_TRUE(poster.posted.isEmpty());
}

/*
 * Checks the conversions between a frame count and its written forms: labels, hundredths, digital
 * cinema ticks, feet, metres, key numbers and dates, along with the TimecodeDigits functions that
 * judge and read label text. Labels are read as one packed number, with hours, minutes, seconds
 * and frames as pairs of decimal digits, which a TimeCode turns into frames at its rate. The tests
 * of form look at a text's shape alone, while IsTC, label and labelText also weigh its values
 * against the rate.
 */
#include "platform/Date.h"
#include "timecode/TimeCode.h"
#include "timecode/TimecodeDigits.h"

#include <gtest/gtest.h>

namespace {

TimeCode at(const char *rate, qint32 frames)
{
    TimeCode tc;
    // The rate comes first, so that SetFrames wraps the count by the day of that rate.
    tc.SetFps(QLatin1String(rate), false);
    tc.SetFrames(frames);
    return tc;
}

} // namespace

TEST(TimeCodeText, Forms)
{
    // Fractions are the frames over the nominal rate: 12 frames at 25 are 12 / 25 = .48 in qt and
    // 12 * 250 / 25 = 120 ticks in dlp, while 15 frames at 29.97 count as 15 / 30 = .50. The
    // seconds form cuts the frames off and does not round up.
    struct Case { const char *rate; qint32 frame; const char *video, *qt, *dlp, *seconds; };
    const Case cases[] = {
        {"25", 90012, "01:00:00:12", "01:00:00.48", "01:00:00:120", "01:00:00"},
        {"29.97 DF", 45, "00:00:01;15", "00:00:01.50", "00:00:01:125", "00:00:01"},
        {"23.98", 12, "00:00:00:12", "00:00:00.50", "00:00:00:125", "00:00:00"},
        {"24", 3, "00:00:00:03", "00:00:00.13", "00:00:00:031", "00:00:00"},  // halves away
        {"25", 2159999, "23:59:59:24", "23:59:59.96", "23:59:59:240", "23:59:59"},
    };
    for (const Case &c : cases) {
        const TimeCode tc = at(c.rate, c.frame);
        EXPECT_EQ(tc.GetText(), QLatin1String(c.video)) << c.rate << " " << c.frame;
        EXPECT_EQ(tc.GetTextQT(), QLatin1String(c.qt)) << c.rate << " " << c.frame;
        EXPECT_EQ(tc.GetTextDLP(), QLatin1String(c.dlp)) << c.rate << " " << c.frame;
        EXPECT_EQ(tc.GetTextSeconds(), QLatin1String(c.seconds)) << c.rate << " " << c.frame;
    }
}

TEST(TimeCodeText, SetTextReadsTheDigitsAsOneNumber)
{
    // Digits fill the fields from the right, so 5:00 is 5 seconds, 125 frames. A negative number
    // counts back from the end of the day: 2160000 - 25 = 2159975. Drop frame has no 00:01:00;00,
    // which gives 1799, the last frame before that minute.
    struct Case { const char *rate; const char *text; qint32 frame; };
    const Case cases[] = {
        {"25", "01:00:00:12", 90012},   {"25", "01000012", 90012},
        {"25", "5:00", 125},            {"25", "12", 12},
        {"25", "1:2:3:4", 334},         // 00:00:12:34, frames carry: 00:00:13:09
        {"25", "-00:00:01:00", 2159975}, {"25", "abc", 0},
        {"25", "", 0},                  {"25", "01.00.00.12", 90012},
        {"29.97 DF", "00:01:00;00", 1799}, {"29.97 DF", "00:01:00;02", 1800},
        {"25", "99999999999999", 0},    // saturates; no fault
    };
    for (const Case &c : cases) {
        // Starting at 77 shows that an empty text or one of letters sets the count to 0 and does
        // not just leave it alone.
        TimeCode tc = at(c.rate, 77);
        tc.SetText(QLatin1String(c.text));
        // For the saturated number only the range is checked: the count must lie within the day.
        if (QLatin1String(c.text) == QLatin1String("99999999999999")) {
            EXPECT_GE(tc.GetFrames(), 0);
            EXPECT_LT(tc.GetFrames(), 2160000);
            continue;
        }
        EXPECT_EQ(tc.GetFrames(), c.frame) << c.rate << " '" << c.text << "'";
        EXPECT_FALSE(tc.Error());
    }
    TimeCode carry = at("25", 0);
    carry.SetText(QStringLiteral("1:2:3:4"));
    EXPECT_EQ(carry.GetText(), QStringLiteral("00:00:13:09"));
}

// The separators are left out wherever they stand, before the blanks and
// the sign too; the number saturates at 32 bits.
TEST(TimeCodeText, TheDigitsOfATimecode)
{
    // With the separators gone, 21474:83648 joins into 2147483648, one past the limit, and becomes
    // 2147483647. Reading stops at the first character that is no digit, so 12ab34 gives 12, and
    // "- 5" gives 0 because a blank follows the sign.
    struct Case { const char *text; qint32 digits; };
    const Case cases[] = {
        {"01:00:00;12", 1000012}, {"1:2:3:4", 1234},         {"", 0},           {"x", 0},
        {" \t01.02", 102},        {": -:5", -5},             {"+7:", 7},        {"12ab34", 12},
        {"12 34", 12},            {"- 5", 0},                {"2147483646", 2147483646},
        {"2147483647", 2147483647}, {"21474:83648", 2147483647}, {"99999999999999999999", 2147483647},
        {"-2147483647", -2147483647}, {"-2147483648", -2147483647 - 1}, {"-999999999999", -2147483647 - 1},
        // A label's own length and separators, yet not all digits.
        {"12:34:56.78", 12345678},    {"01:0x:00:12", 10},         {"-1:00:00:00", -1000000},
        {" 1:00:00:00", 1000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TimecodeDigits::read(QString::fromLatin1(c.text)), c.digits) << c.text;
}

// The form of a timecode, whatever its values; what foreign lists' timing
// lines are told from text and binary rubbish by.
TEST(TimeCodeText, TheFormOfATimecode)
{
    // The accepted texts have two to four groups of one to three digits, and impossible values
    // such as 99 do not matter. A comma, a sign, an outer blank or an empty group is enough to
    // refuse.
    for (const char *text : {"10:00:01:05", "10.00.01.05", "01:00:00;12", "00:00:05", "1:0", "99:99:99:999"})
        EXPECT_TRUE(TimecodeDigits::isTimecodeForm(QLatin1String(text))) << text;
    for (const char *text : {"", "10", "10:", ":10", "10::00", "1:2:3:4:5", "1000:00", "10:00 ", " 10:00", "10:00:01,000",
                             "x:1", "-1:00", "GLIBC_2.2.5", "10:0a"})
        EXPECT_FALSE(TimecodeDigits::isTimecodeForm(QLatin1String(text))) << text;
}

// A label's form, digits alone too, and the shape of one in a label's
// place, whatever its values: what a list's time lines are told by.
TEST(TimeCodeText, TheShapeOfALabel)
{
    for (const char *text : {"500", "00000500", "10:00:01:05"})
        EXPECT_TRUE(TimecodeDigits::isLabelForm(QLatin1String(text))) << text;
    for (const char *text : {"", "5x", "-500", "10:"})
        EXPECT_FALSE(TimecodeDigits::isLabelForm(QLatin1String(text))) << text;
    // This check is looser: dashes, a stray letter, a missing first field, a fifth field or
    // full-width digits still mark a label's place.
    for (const QString &text : {QStringLiteral("10:00:01:00"), QStringLiteral("--:--:--:--"), QStringLiteral("00:00:0x:00"),
                                QStringLiteral(":03:00"), QStringLiteral("1:00:03:00:00"), QStringLiteral("\uFF11\uFF10:\uFF10\uFF10")})
        EXPECT_TRUE(TimecodeDigits::standsForLabel(text)) << text.toStdString();
    for (const char *text : {"", "10", "x:y", "Re:", "10:00 ", "a.b", "10:0000", ":", "...", ";;"})
        EXPECT_FALSE(TimecodeDigits::standsForLabel(QString::fromLatin1(text))) << text;
    // Separators alone: a label whose digits the list left out.
    for (const char *text : {"::", ":::"})
        EXPECT_TRUE(TimecodeDigits::standsForLabel(QString::fromLatin1(text))) << text;
}

// A point a list leaves not set: a label's shape without a digit, which a
// reader finds in a time's place as it finds a label.
TEST(TimeCodeText, APointNotSet)
{
    for (const char *text : {"--:--:--:--", "--:--", "::", "--.--.--.--"}) {
        EXPECT_TRUE(TimecodeDigits::isUnsetLabel(QString::fromLatin1(text))) << text;
        EXPECT_TRUE(TimecodeDigits::isLabelOrNotSet(QString::fromLatin1(text))) << text;
    }
    for (const char *text : {"", " ", "--", "00:00:0x:00", "-:-x-:"})
        EXPECT_FALSE(TimecodeDigits::isUnsetLabel(QString::fromLatin1(text))) << text;
    for (const char *text : {"500", "10:00:01:05"})
        EXPECT_TRUE(TimecodeDigits::isLabelOrNotSet(QString::fromLatin1(text))) << text;
    // 00:00:0x:00 stands for a label, yet is neither of the two here: its digits rule out a point
    // not set, its letter a label.
    for (const char *text : {"", "--", "00:00:0x:00", "Re:"})
        EXPECT_FALSE(TimecodeDigits::isLabelOrNotSet(QString::fromLatin1(text))) << text;
    // isNotSet asks less than isUnsetLabel, which refuses a lone blank. A full-width digit counts
    // as a digit, so one is enough to make the text set.
    EXPECT_TRUE(TimecodeDigits::isNotSet(u" "));
    EXPECT_FALSE(TimecodeDigits::isNotSet(u"\uFF11:--"));
}

// Whether the digits of a text fit a timecode's eight.
TEST(TimeCodeText, DigitsATimecodeCanHold)
{
    for (const char *text : {"10:00:01:05", "", "-->", "1:2:3:4", "99:99:99:99"})
        EXPECT_TRUE(TimecodeDigits::isReadable(QLatin1String(text))) << text;
    // Digits are counted, not weighed: 00:00:01:100 is only 1100 as a number, but its nine digits
    // are one too many.
    for (const char *text : {"100:00:00:00", "00:00:01:100", "00:00:01:0000000000000000000000000000000000000009"})
        EXPECT_FALSE(TimecodeDigits::isReadable(QLatin1String(text))) << text;
}

TEST(TimeCodeText, DigitalCinemaTicks)
{
    struct Case { const char *text; qint32 frame; };
    // A second has 250 ticks, so a frame at the default 25 has 10. 249 ticks are 24.9 frames and
    // round to 25, a full second; 00:00:02:040 is 50 + 4 = 54.
    const Case cases[] = {
        {"01:00:00:120", 90012}, {"00:00:00:249", 25}, {"01:00:00", 90000}, {"00:00:02:040", 54},
    };
    for (const Case &c : cases) {
        TimeCode tc;
        tc.SetTextDLP(QLatin1String(c.text));
        EXPECT_EQ(tc.GetFrames(), c.frame) << c.text;
    }
    // Every frame's ticks read back to the same frame.
    for (const char *rate : {"23.98", "25", "29.97 DF", "59.94"}) {
        TimeCode tc = at(rate, 0);
        // Written ticks are rounded, but even at nominal 60 a frame spans about 4.17 of them, so
        // the nearest frame is the right one. 7200 frames pass the first minute at each rate and
        // so take in dropped labels.
        for (qint32 n = 0; n < 7200; ++n) {
            tc.SetFrames(n);
            const QString dlp = tc.GetTextDLP();
            tc.SetTextDLP(dlp);
            ASSERT_EQ(tc.GetFrames(), n) << rate << " " << dlp.toStdString();
        }
    }
}

// A label's frames as SetText reads them, before the day wraps them.
TEST(TimeCodeText, FramesOfALabelPastTheDay)
{
    TimeCode pal = TimeCode::atRate(QStringLiteral("25"));
    EXPECT_EQ(pal.FramesInDay(), 2160000);
    EXPECT_EQ(pal.FramesOfText(QStringLiteral("23:59:59:24")), 2159999);
    // One day of 2160000 frames and 5 more, which SetText would wrap to 5.
    EXPECT_EQ(pal.FramesOfText(QStringLiteral("24:00:00:05")), 2160005);
    TimeCode drop = TimeCode::atRate(QStringLiteral("29.97 DF"));
    EXPECT_EQ(drop.FramesInDay(), 2589408);
    EXPECT_EQ(drop.FramesOfText(QStringLiteral("23:59:59;29")), 2589407);
    EXPECT_EQ(drop.FramesOfText(QStringLiteral("24:00:00;00")), 2589408);
    EXPECT_DOUBLE_EQ(TimeCode::TicksOfDLP(QStringLiteral("24:00:00:005")), 86400 * 250 + 5);
}

TEST(TimeCodeText, IsTCOnValues)
{
    // The value is a packed label: 1000025 is 01:00:00:25, a frame that 25 does not have. 0 is
    // refused although a count of 0 has that label. Drop frame refuses 10000 and 10001, and 10003
    // too at 59.94, but takes 100000, since minutes divisible by ten skip nothing.
    struct Case { const char *rate; qint32 value; bool valid; };
    const Case cases[] = {
        {"25", 0, false},          {"25", 1, true},           {"25", 1000025, false},
        {"25", 23595924, true},    {"25", 24000000, false},   {"25", 600000, false},
        {"25", 6000, false},       {"29.97 DF", 0, false},    {"29.97 DF", 1, true},
        {"29.97 DF", 100000, true}, {"29.97 DF", 1000000, true}, {"29.97 DF", 10000, false},
        {"29.97 DF", 10001, false}, {"29.97 DF", 10002, true}, {"29.97 NDF", 10000, true},
        {"59.94", 10002, false},   {"59.94", 10003, false},   {"59.94", 10004, true},
        {"59.94", 200000, true},   {"59.94", 59, true},       {"23.98", 24, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(at(c.rate, 0).IsTC(c.value), c.valid) << c.rate << " " << c.value;
}

TEST(TimeCodeText, IsTCOnText)
{
    // The text has to look like a label besides holding a valid number: 1:00 is refused although
    // it packs to a plain second, while 1:2:3 passes as 00:00:01:23.
    struct Case { const char *text; bool valid; };
    const Case cases[] = {
        {"00:00:00:00", false}, {"00:00:00:01", true}, {"01:00:00:25", false},
        {"23:59:59:24", true},  {"24:00:00:00", false}, {"1:00", false},
        {"01-00-00-00", false}, {"", false},           {"10:00:00:00 ", true},
        {"1:2:3", true},        {"01.00.00.00", true}, {"-00:00:01:00", false},
        {"00:00 01:00", false}, // the blank ends the number: 0000
    };
    for (const Case &c : cases)
        EXPECT_EQ(at("25", 0).IsTC(QLatin1String(c.text)), c.valid) << "'" << c.text << "'";
    EXPECT_FALSE(at("29.97 DF", 0).IsTC(QStringLiteral("00:01:00;00")));
    EXPECT_TRUE(at("29.97 DF", 0).IsTC(QStringLiteral("00:01:00;02")));
}

TEST(TimeCodeText, FeetMetresAndKeys)
{
    TimeCode tc;
    tc.SetFrames(100);
    // The decimals are a frame number, not a fraction: gauge 35 has 16 frames to the foot, and 100
    // = 6 * 16 + 4 is written 6.04.
    EXPECT_DOUBLE_EQ(tc.GetFeet(), 6.04);
    EXPECT_NEAR(tc.GetMeter(), 1.923, 0.001);
    tc.SetPrefix(QStringLiteral("KJ23 "));
    EXPECT_EQ(tc.GetKey(), QStringLiteral("KJ23 0006+04"));

    struct Case { qint32 gauge; double feet; qint32 frame; };
    // Gauge 16 has 40 frames to the foot, so 2.2 means 2 * 40 + 20. Frames beyond a foot are
    // added, not refused: 1.20 at 35 is 16 + 20 = 36.
    const Case feet[] = {{35, 6.04, 100}, {16, 2.2, 100}, {35, 1.15, 31}, {35, 1.20, 36}};
    for (const Case &c : feet) {
        TimeCode f;
        f.SetGauge(c.gauge);
        f.SetFeet(c.feet);
        EXPECT_EQ(f.GetFrames(), c.frame) << c.gauge << " " << c.feet;
    }
    // Every count that GetFeet writes reads back.
    for (const qint32 gauge : {16, 35}) {
        TimeCode f;
        f.SetGauge(gauge);
        // Decimals such as 6.04 are not exact in binary, so a reader that cut instead of rounding
        // could lose a frame at some counts; hence the long run.
        for (qint32 n = 0; n < 20000; ++n) {
            f.SetFrames(n);
            f.SetFeet(f.GetFeet());
            ASSERT_EQ(f.GetFrames(), n) << gauge;
        }
    }

    TimeCode m;
    m.SetMeter(10);
    // A metre is 52 frames here, which also gives the 100 / 52 = 1.923 above.
    EXPECT_EQ(m.GetFrames(), 520);
    EXPECT_DOUBLE_EQ(m.GetMeter(), 10.0);

    TimeCode key;
    key.SetKey(QStringLiteral("KJ23 0006+04"));
    EXPECT_EQ(key.GetFrames(), 100);
    EXPECT_EQ(key.GetKey(), QStringLiteral("KJ23 0006+04"));
    key.SetKey(QStringLiteral("0006+04"));
    EXPECT_EQ(key.GetKey(), QStringLiteral("0006+04"));  // prefix now empty
    // A key has four digits for the feet: 9999 * 16 + 15 = 159999 is the last count that fits, and
    // one more gives an empty key and an error.
    key.SetFrames(159999);
    EXPECT_EQ(key.GetKey(), QStringLiteral("9999+15"));
    EXPECT_FALSE(key.Error());
    key.SetFrames(160000);
    EXPECT_EQ(key.GetKey(), QString());
    EXPECT_EQ(key.Errormessage(), QStringLiteral("Invalid Frames. Overflow"));

    TimeCode negative;
    // SetFrames would wrap a negative count into the day; this call leaves it negative, so that
    // GetKey has one to refuse.
    negative.SetTotalSeconds(-1);
    EXPECT_EQ(negative.GetKey(), QString());
    EXPECT_EQ(negative.Errormessage(), QStringLiteral("Invalid Frames. Frames must be positive."));
}

TEST(TimeCodeText, Dates)
{
    TimeCode tc;
    tc.SetFrames(90010);
    const Date date = tc.GetTime();
    // Dates count from the start of 1904. 90010 frames at 25 are 3600.4 seconds, hence hour 1, and
    // the .4 brings the last 10 frames back through SetTime.
    EXPECT_DOUBLE_EQ(date.totalSeconds(), 3600.4);
    EXPECT_EQ(date.year(), 1904);
    EXPECT_EQ(date.hour(), 1);

    TimeCode back;
    back.SetTime(date);
    EXPECT_EQ(back.GetFrames(), 90010);
    back.SetTime(Date::fromComponents(2024, 5, 1, 10, 0, 0));  // beyond 32 bits of frames
    // The count stops at the largest 32-bit value; it is neither wrapped into the day nor reported
    // as an error.
    EXPECT_EQ(back.GetFrames(), INT_MAX);
    EXPECT_FALSE(back.Error());
}

// A label as a list writes it: its fields one by one, blanks around it no
// part of it, never past the day nor one drop frame skips; as a point holds
// it, its own form with every field of two digits.
TEST(TimeCodeText, ALabelFieldByField)
{
    const TimecodeDigits::LabelRate at25{25.0, false};
    const TimecodeDigits::LabelRate at2997{29.97, true};
    const TimecodeDigits::LabelRate at2398{24000.0 / 1001, false};
    struct Case {
        const char *text;
        TimecodeDigits::LabelRate rate;
        // A packed label, not a frame count. -1 cannot be mistaken for one, as a text with a sign
        // is refused.
        qint32 value; // -1: no label
        const char *point;
    };
    // Frames beyond the rate pass while the day has room: 00:00:01:30 is taken at 25, 23:59:59:25
    // is not. A skipped label is refused with a semicolon and moved back without one. The number
    // of fields is kept, so 1:00:01 becomes 00:59:29, and digits without separators stay without.
    const Case cases[] = {
        {"10:00:05:00", at25, 10000500, "10:00:05:00"},
        {"10:00:05:0", at25, 10000500, "10:00:05:00"},
        {" \t0:0:5:0 ", at25, 500, "00:00:05:00"},
        {"00:10:00;2", at2997, 100002, "00:10:00;02"},
        {"05.12", at25, 512, "05.12"},
        {"7", at25, 7, "7"},
        {"10000500", at25, 10000500, "10000500"},
        {" 10000500", at25, 10000500, "10000500"},
        {"00:00:01:30", at25, 130, "00:00:01:30"},
        {"23:59:59:23", at2398, 23595923, "23:59:59:23"},
        {"23:59:59:24", at2398, -1, nullptr},
        {"23:59:59:25", at25, -1, nullptr},
        {"24:00:00:00", at25, -1, nullptr},
        {"00:01:00;00", at2997, -1, nullptr},
        {"00:01:00;01", at2997, -1, nullptr},
        {"00:01:00;02", at2997, 10002, "00:01:00;02"},
        {"00:10:00;00", at2997, 100000, "00:10:00;00"},
        // A label drop frame skips, written without ";" before the frames: a
        // list counted without dropping, read as the frame before it.
        {"00:01:00:00", at2997, 5929, "00:00:59:29"},
        {"00:02:00.01", at2997, 15929, "00:01:59.29"},
        {"1:00:01", at2997, 5929, "00:59:29"},
        {"00010000", at2997, 5929, "00005929"},
        {"00:01:00:00", {30.0, false}, 10000, "00:01:00:00"},
        {"01:00::00", at25, -1, nullptr},
        {"01:00: 1:00", at25, -1, nullptr},
        {"01:00:100:00", at25, -1, nullptr},
        {"1:00:03:00:00", at25, -1, nullptr},
        {"01:00:00:00:", at25, -1, nullptr},
        {":01:00:00", at25, -1, nullptr},
        {"-00:00:05:00", at25, -1, nullptr},
        {"00:00:0x:00", at25, -1, nullptr},
        {"123456789", at25, -1, nullptr},
        {"", at25, -1, nullptr},
        {"  ", at25, -1, nullptr},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const std::optional<qint32> value = TimecodeDigits::label(text, c.rate);
        EXPECT_EQ(value.value_or(-1), c.value) << c.text;
        const std::optional<QString> point = TimecodeDigits::labelText(text, c.rate);
        EXPECT_EQ(point.has_value(), c.point != nullptr) << c.text;
        // A mismatch is already reported above; the guard keeps the comparison from reading an
        // empty optional or a null point.
        if (point && c.point) {
            EXPECT_EQ(point->toStdString(), c.point) << c.text;
        }
    }
}

// A line in the place of two labels joined by a backslash, whether or not
// they can be read.
TEST(TimeCodeText, ALineOfTwoLabels)
{
    for (const char *line : {"10:00:01:00\\10:00:03:00", " 10:00:01:00 \\ 10:00:03:0", "-1\\x2", "1.2\\3",
                             "--:--\\--:--", "\\10:00:03:00", "10:00:01:00\\ "})
        EXPECT_TRUE(TimecodeDigits::isLabelPair(QString::fromLatin1(line), u'\\')) << line;
    // A second backslash spoils the pair. An empty side fails next to the bare digit of \1, though
    // it passes next to the full label of \10:00:03:00 above.
    for (const char *line : {"10:00:01:00", "C:\\Windows", "x\\10:00:03:00", "1\\2\\3", "\\1", "1\\", "Re:\\x"})
        EXPECT_FALSE(TimecodeDigits::isLabelPair(QString::fromLatin1(line), u'\\')) << line;
}

/*
 * Feeds hand-built and stored binary subtitle data to the converter and compares the titles that
 * come out with expected dumps. Synthetic input is a 384-byte header followed by 128-byte blocks,
 * so a test can set one number, frame count or text field and leave the rest zero. Some tests call
 * the converter directly or through the harness, while others import through a session, which adds
 * the outcome, the frame rate and the user messages. Expected dumps put a carriage return between
 * lines and an empty line between titles.
 */
#include "ConverterHarness.h"
#include "TestBytes.h"

#include "import/ImportSession.h"
#include "import/c890Converter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;
using TestBytes::bytes;

namespace {

// One 128-byte block; a field given as null is left without its 0x7F.
QByteArray block(int number, int in, int out, const QByteArray &first, const QByteArray &second)
{
    // Offsets within a block: number in bytes 4-5, in count in 6-8, out count in 9-11, all high
    // byte first, then text at 20 and 77. Each replace swaps equal lengths, so the block stays 128
    // bytes as long as the second text has at most 50 bytes and leaves room for its 0x7F. A first
    // text over 56 bytes would run into the second field.
    QByteArray b(128, '\0');
    const QByteArray head = bytes({number >> 8, number & 0xFF, in >> 16, (in >> 8) & 0xFF, in & 0xFF,
                                   out >> 16, (out >> 8) & 0xFF, out & 0xFF});
    b.replace(4, head.size(), head);
    b.replace(20, first.size(), first);
    // Null and empty differ here: a "" argument is empty but not null, so it still gets its 0x7F,
    // while QByteArray() gets none.
    if (!first.isNull())
        b[20 + first.size()] = 0x7F;
    b.replace(77, second.size(), second);
    if (!second.isNull())
        b[77 + second.size()] = 0x7F;
    return b;
}

QByteArray file(const QByteArray &blocks)
{
    // The header is filled with 'h' rather than zeros, so header bytes read as a block would show
    // up in the result.
    return QByteArray(384, 'h') + blocks;
}

QString convert(c890Converter &converter, const QByteArray &data, const char *rate = "25")
{
    Settings settings{QString::fromLatin1(rate)};
    return ConverterHarness::convertBytes(converter, data, settings);
}

} // namespace

// Prefix bytes such as 0x82 combine with the letter after them: 0x82 0x45 gives É. 0x88 opens
// italics and 0x98 closes them; an unclosed run is closed at the end of the text, but a stray 0x98
// still yields its tag. Unknown bytes appear as hex, except that 0x89 vanishes when it has nothing
// to combine with.
TEST(c890Converter, CleanTextCodes)
{
    const struct {
        QByteArray raw;
        const char *text;
    } cases[] = {
        {bytes({0x01, 0x06, 0x11, 0x14, 0x16, 0x1B, 0x1C, 0x1D, 0x5B, 0x5D, 0x7E, 'a'}), "çşÇ²Şæøåİ\u00C5ıa"},
        {bytes({0x82, 0x45, 0x82, 0x41, 0x87, 0x63}), "ÉÁç"},
        {bytes({0x81, 'e', 0x83, 'O', 0x85, 'n', 0x85, 'e', 0x86, 'y', 0x8C, 'A', 0x87, 'C'}), "èÔñeÿÅÇ"},
        {bytes({0x89, 'G', 0x89, 'g', 0x89, 0x78}), "Ğğx"},
        {bytes({0x88, 'a', 0x98, 'b', 0x98}), "<i>a</i>b</i>"},
        {bytes({0x88, 'o', 'p', 'e', 'n'}), "<i>open</i>"},
        {bytes({0x84, 0xFF, 0xBE}), "<!84><!FF>-"},
        {bytes({0x82, 'x', 'y', 0x82}), "<!8278>y<!82>"}, // a prefix before no key letter stays visible
        {bytes({'a', 0x89}), "a"},
    };
    // One converter serves all cases, so italics left open in one text must not leak into the
    // next.
    c890Converter converter;
    for (const auto &c : cases)
        EXPECT_EQ(converter.CleanText(c.raw), QString::fromUtf8(c.text)) << c.raw.toHex(' ').toStdString();
}

TEST(c890Converter, BlocksBecomeTitles)
{
    // The event is the number without its low four bits: 0x31 is 49, and 49 / 16 gives event 3.
    // When those low bits are not zero, the full number is kept in an extra "// event 49" line,
    // which is enough to keep a title that has no text. At 25 fps, 256 frames are 10 seconds and 6
    // frames. At 29.97, frame 1800 reads 00:01:00;02 because drop frame skips labels 00 and 01 in
    // that minute. In the case without the first 0x7F, bytes 20-76 give the 57 zero characters
    // before "Two".
    const struct {
        const char *why;
        QByteArray blocks;
        const char *rate;
        QString dump;
    } cases[] = {
        {"number 0x30: event 3", block(0x30, 250, 300, "One", "Two"), "25",
         "/file 0003\r/tc 00:00:10:00 00:00:12:00\rOne\rTwo"},
        {"number 0x31: event 3 and its line", block(0x31, 250, 300, "One", ""), "25",
         "/file 0003\r/tc 00:00:10:00 00:00:12:00\rOne\r// event 49"},
        {"00 01 00 is 256 frames", block(0x10, 256, 256, "T", ""), "25",
         "/file 0001\r/tc 00:00:10:06 00:00:10:06\rT"},
        {"drop frame at 29.97", block(0x10, 1800, 1801, "T", ""), "29.97",
         "/file 0001\r/tc 00:01:00;02 00:01:00;03\rT"},
        {"a first field without 0x7F runs to the block's end",
         block(0x10, 1, 2, QByteArray(), "Two").left(100), "25",
         QString("/file 0001\r/tc 00:00:00:01 00:00:00:02\r") + QString(57, QChar(0)) + "Two" + "\rTwo"},
        {"nothing but 0 in number and counts: dropped", block(0, 0, 0, "Text", ""), "25", ""},
        {"no text and whole number: dropped", block(0x20, 10, 20, "", ""), "25", ""},
        {"no text, number with low bits: its event line", block(0x21, 10, 20, "", ""), "25",
         "/file 0002\r/tc 00:00:00:10 00:00:00:20\r// event 33"},
    };
    for (const auto &c : cases) {
        // A fresh converter ties the message and edl checks to this case. One edl is expected even
        // when every title is dropped.
        c890Converter converter;
        EXPECT_EQ(convert(converter, file(c.blocks), c.rate), c.dump) << c.why;
        EXPECT_TRUE(converter.messages.isEmpty()) << c.why;
        EXPECT_EQ(converter.edls.size(), 1) << c.why;
    }
}

TEST(c890Converter, ShortAndDamagedFiles)
{
    // Empty, one byte short of the header, and header only: all give no titles and no message, yet
    // still one edl.
    for (const int size : {0, 383, 384}) {
        c890Converter converter;
        EXPECT_EQ(convert(converter, QByteArray(size, 'x')), QString()) << size;
        EXPECT_TRUE(converter.messages.isEmpty());
        ASSERT_EQ(converter.edls.size(), 1);
        EXPECT_TRUE(converter.edls[0].events.isEmpty());
    }
    // A last block too short for its number and times is not read.
    c890Converter converter;
    // Number and times end at byte 11, so a block needs 12 bytes to be read. With 11 the second
    // block is dropped silently because the first gave a title; with 22 it also has bytes 20 and
    // 21, the "Tw" of its text.
    const QByteArray two = block(0x10, 250, 300, "One", "") + block(0x20, 350, 400, "Two", "");
    EXPECT_EQ(convert(converter, file(two.left(128 + 11))), QStringLiteral("/file 0001\r/tc 00:00:10:00 00:00:12:00\rOne"));
    EXPECT_TRUE(converter.messages.isEmpty());
    // One whose fields are cut still gives the bytes that are there.
    EXPECT_EQ(convert(converter, file(two.left(128 + 22))),
              QStringLiteral("/file 0001\r/tc 00:00:10:00 00:00:12:00\rOne\r\r/file 0002\r/tc 00:00:14:00 00:00:16:00\rTw"));
    // The same 11 bytes with no whole block before them leave no title at all, and only then is
    // the damage reported.
    EXPECT_EQ(convert(converter, file(two.left(11))), QString());
    EXPECT_EQ(converter.messages, QStringList{"The file \"film.txt\" is damaged: its data ends inside a record, and no title could be read."});
}

TEST(c890Converter, FixturesThroughTheSession)
{
    // A count of -1 means the number of titles is not checked; for that file only the outcome
    // matters.
    const struct {
        const char *name;
        int titles;
    } files[] = {{"sample.890", 2}, {"sample.890.truncated", 2}, {"sample.890.corrupted", -1}};
    for (const auto &f : files) {
        ImportSession session;
        const auto st = ConverterHarness::importBinaryFixture(session, QStringLiteral("Cavena (.890)"), f.name);
        EXPECT_EQ(st.outcome, ImportOutcome::Converted) << f.name;
        if (f.titles >= 0) {
            EXPECT_EQ(session.CurrentConverter()->titlelist.titles.size(), f.titles) << f.name;
        }
        // Only the intact sample's name ends in "890", so the full dump is compared for that one
        // alone.
        if (QByteArray(f.name).endsWith("890")) {
            EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 00:00:10:00 00:00:12:00\r<i>Café</i>\rZweite Zeile\r\r"
                                                          "/file 0002\r/tc 00:00:10:06 00:00:16:00\rEvent 33\r// event 33"));
        }
    }
}

// A frame count of a day's frames or more (its field holds up to
// 16,777,215) is past the day: the title is skipped and named by its count,
// never wrapped to the next day; the titles around it stay.
TEST(c890Converter, CountsPastTheDayAreSkippedAndNamed)
{
    // At 25 fps a day has 25 * 86400 = 2160000 frames, so 2159999 is the last valid count,
    // 23:59:59:24. At 29.97 drop frame it has 2589408. A null kept value means the middle title
    // must be skipped.
    const struct {
        const char *rate;
        int in, out;
        const char *kept;
    } cases[] = {
        {"25", 250, 2159999, "/tc 00:00:10:00 23:59:59:24"},
        {"25", 250, 2160000, nullptr},
        {"25", 16777215, 16777215, nullptr},
        {"29.97", 2589408, 2589410, nullptr},
    };
    for (const auto &c : cases) {
        ImportSession session;
        // The day's limit depends on the rate, so it is set before the import, and a refused rate
        // ends the test.
        ASSERT_TRUE(session.setFrameRate(QString::fromLatin1(c.rate)));
        const QByteArray blocks =
            block(0x10, 25, 50, "First", "") + block(0x20, c.in, c.out, "Middle", "") + block(0x30, 75, 100, "Last", "");
        const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Cavena (.890)"),
                                                                  QStringLiteral("UTF-8"), QStringLiteral("film.890"), file(blocks));
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << c.in << " " << c.out;
        const QStringList titles = session.titlelist().split(QStringLiteral("\r\r"));
        if (c.kept) {
            ASSERT_EQ(titles.size(), 3) << c.in << " " << c.out;
            EXPECT_EQ(titles[1], QStringLiteral("/file 0002\r") + QLatin1String(c.kept) + QStringLiteral("\rMiddle"));
            EXPECT_TRUE(status.messages.isEmpty()) << status.messages.join(u' ').toStdString();
            continue;
        }
        ASSERT_EQ(titles.size(), 2) << c.in << " " << c.out;
        EXPECT_TRUE(titles[0].endsWith(QStringLiteral("\rFirst")));
        EXPECT_TRUE(titles[1].endsWith(QStringLiteral("\rLast")));
        // The message names one count: the in count if that is past the day, otherwise the out
        // count. For 250 to 2160000 it names 2160000; for 2589408 to 2589410 it names 2589408.
        const int named = c.in >= (QByteArray(c.rate) == "25" ? 2160000 : 2589408) ? c.in : c.out;
        EXPECT_EQ(status.messages,
                  (QStringList{QStringLiteral("film.890: 1 title has an unreadable or reversed time: title 2, "
                                              "\u201cMiddle\u201d. Its time \u201c%1\u201d cannot be read.")
                                   .arg(named)}))
            << c.in << " " << c.out;
    }
}

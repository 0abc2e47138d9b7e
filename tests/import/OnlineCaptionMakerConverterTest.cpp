/*
 * Builds small caption files byte by byte, a padded magic followed by records, and checks the
 * titles that OnlineCaptionMakerConverter makes of them. A record holds an in point but no out
 * point, so much here is about where a title ends: shortly before the next record, or two seconds
 * after its own start when no usable record follows. Most tests call the converter through the
 * harness; those that need the session's messages or the fixture files go through ImportSession.
 */
#include "ConverterHarness.h"
#include "TestBytes.h"

#include "import/ImportSession.h"
#include "import/OnlineCaptionMakerConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;
using TestBytes::bytes;

namespace {

const QByteArray end = bytes({0x14, 0x2C}); // a closing code: its second byte is the dropped last one

// The first record starts at byte 54: the 19 characters of the magic are followed by 35 zero
// bytes. leftJustified does not cut, so a magic longer than 54 bytes would move the records.
QByteArray file(const QByteArray &records, const QByteArray &magic = "Online CaptionMaker")
{
    return magic.leftJustified(54, '\0') + records;
}

// The in point has to be eleven characters long, because no byte marks where it ends and the
// caption begins. The 0x00 closes the caption, so a caption passed in must not contain one.
QByteArray record(const char *in, const QByteArray &caption)
{
    return QByteArray(in) + caption + bytes({0});
}

QString convert(OnlineCaptionMakerConverter &converter, const QByteArray &data, const char *rate = "25")
{
    Settings settings{QString::fromLatin1(rate)};
    return ConverterHarness::convertBytes(converter, data, settings);
}

} // namespace

// A caption loses its last byte first; then each run of codes becomes one line break, and breaks
// at either end go. "Hello" with 0x14 0x2C loses the 0x2C, and the 0x14 left over adds no empty
// line.
TEST(OnlineCaptionMakerConverter, CaptionsBecomeLines)
{
    const struct {
        const char *why;
        QByteArray caption;
        QString lines;
    } cases[] = {
        {"a closing code", "Hello" + end, "Hello"},
        {"codes between lines, a leading one removed",
         bytes({0x14, 0x20}) + "Line one" + bytes({0x14, 0x2D}) + "Line two" + bytes({0x14, 0x2F}), "Line one\rLine two"},
        {"two codes in a row: one break", "a" + bytes({0x17, 0x20, 0x14, 0x20}) + "b" + end, "a\rb"},
        {"no code: the last byte is lost", "Hello", "Hell"},
        {"0xB3 disappears", "ab" + bytes({0xB3}) + "cd" + end, "abcd"},
        {"blanks stay", "  a  " + end, "  a  "},
        {"line ends in the text", "a\r\nb\nc" + end, "a\rb\rc"},
    };
    for (const auto &c : cases) {
        OnlineCaptionMakerConverter converter;
        // A lone record has no follower to end it, so its title runs two seconds, to 01:00:02:00.
        EXPECT_EQ(convert(converter, file(record("01:00:00:00", c.caption))),
                  "/file 0001\r/tc 01:00:00:00 01:00:02:00\r" + c.lines) << c.why;
    }
}

TEST(OnlineCaptionMakerConverter, OutPointsFromTheNextRecord)
{
    // The second record holds codes without text and the last one nothing. Neither gives a title
    // or uses up a number, so "Two" is title 2, but their in points still end the title before
    // them.
    const QByteArray data = file(record("01:00:00:00", "One" + end) + record("01:00:02:00", bytes({0x14, 0x20, 0x14, 0x2C}))
                                 + record("01:00:05:00", "Two" + end) + record("00:00:00:01", QByteArray()));
    OnlineCaptionMakerConverter converter;
    // An out point lies three frames before the next in point: 01:00:02:00 gives 01:00:01:22.
    // Three frames before 00:00:00:01 is frame -2, which wraps round midnight to 23:59:59:23.
    EXPECT_EQ(convert(converter, data), QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:01:22\rOne\r\r"
                                                       "/file 0002\r/tc 01:00:05:00 23:59:59:23\rTwo"));
    EXPECT_EQ(converter.edls.size(), 1);
    EXPECT_EQ(converter.edls[0].title, QStringLiteral("film.txt")); // not upper-cased
    // At 29.97 out points count drop frame; in points stay as written.
    EXPECT_EQ(convert(converter, data, "29.97"), QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:01;27\rOne\r\r"
                                                                "/file 0002\r/tc 01:00:05:00 23:59:59;28\rTwo"));
    // A different split distance.
    converter.splitdistance = 0;
    convert(converter, data);
    // At distance 0 the title ends on the next in point itself.
    EXPECT_EQ(converter.titlelist.titles[0].ende, QStringLiteral("01:00:02:00"));
}

// An in point past the day or with letters gives no title, named; the title
// before it ends as the last one does.
TEST(OnlineCaptionMakerConverter, AnInPointThatIsNoLabelSkipsItsCaption)
{
    const QByteArray data = file(record("01:00:00:00", "One" + end) + record("25:00:05:00", "Two" + end)
                                 + record("01:00:08:00", "Three" + end) + record("01:00:0x:00", "Four" + end)
                                 + record("01:00:20:00", "Five" + end));
    ImportSession session;
    const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Online CaptionMaker (.onl)"),
                                                              QStringLiteral("UTF-8"), QStringLiteral("film.onl"), data);
    ASSERT_EQ(status.outcome, ImportOutcome::Converted);
    // A record skipped for its time does use up its number, so the titles are 1, 3 and 5. Titles 1
    // and 3 run two seconds, as the unreadable time after them cannot end them.
    EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:02:00\rOne\r\r"
                                                  "/file 0003\r/tc 01:00:08:00 01:00:10:00\rThree\r\r"
                                                  "/file 0005\r/tc 01:00:20:00 01:00:22:00\rFive"));
    EXPECT_EQ(status.messages,
              QStringList{QStringLiteral("film.onl: 2 titles have unreadable or reversed times; the first is title 2, "
                                         "\u201cTwo\u201d. Its time \u201c25:00:05:00\u201d cannot be read.")});
}

TEST(OnlineCaptionMakerConverter, MagicShortFilesAndTails)
{
    // One converter serves every call below, so the checks also show that messages and edls are
    // made afresh on each run.
    OnlineCaptionMakerConverter converter;
    EXPECT_EQ(convert(converter, file(record("01:00:00:00", "One" + end), "Subtitle file")), QString());
    EXPECT_EQ(converter.messages, QStringList{"Online CaptionMaker Import\n\nWrong file format (magic)"});
    // A wrong magic ends the run before an edl is made. A right magic with no records, further
    // down, does give one.
    EXPECT_TRUE(converter.edls.isEmpty());

    EXPECT_EQ(convert(converter, file(record("01:00:00:00", "One" + end), "online captionmaker")),
              QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:02:00\rOne"));
    EXPECT_TRUE(converter.messages.isEmpty());

    // A tail of 1 to 11 bytes holds no record: the reading ends.
    for (const int tail : {0, 1, 11}) {
        EXPECT_EQ(convert(converter, file(record("01:00:00:00", "One" + end) + QByteArray(tail, '7'))),
                  QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:02:00\rOne")) << tail;
        EXPECT_EQ(convert(converter, file(QByteArray(tail, '7'))), QString()) << tail;
        EXPECT_EQ(converter.edls.size(), 1);
    }
    // A last caption without its 0x00 is what is there.
    EXPECT_EQ(convert(converter, file(QByteArray("01:00:00:00Cut") + end)),
              QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:02:00\rCut"));
}

TEST(OnlineCaptionMakerConverter, CancelKeepsTheTitlesRead)
{
    QByteArray records;
    // The in points lie one second apart, from 01:00:00:00 to 01:00:39:00. The text from
    // qPrintable lives until the end of this statement, long enough for record to copy it.
    for (int i = 0; i < 40; ++i)
        records += record(qPrintable(QStringLiteral("01:00:%1:00").arg(i, 2, 10, QLatin1Char('0'))), "Title" + end);
    OnlineCaptionMakerConverter converter;
    const QList<int> values = ConverterHarness::convertCancellingAt(converter, ImportContent::fromBytes(file(records)), 1);
    ASSERT_EQ(values.size(), 1);
    // The test asks for some titles but not all 40, and so does not depend on where exactly the
    // first report falls.
    EXPECT_GT(converter.titlelist.titles.size(), 0);
    EXPECT_LT(converter.titlelist.titles.size(), 40);
    EXPECT_EQ(converter.edls.size(), 1);
}

TEST(OnlineCaptionMakerConverter, FixturesThroughTheSession)
{
    // The corrupted file has to be converted, whatever its titles are; the other two are compared
    // in full.
    for (const char *name : {"sample.onl", "sample.onl.truncated", "sample.onl.corrupted"}) {
        ImportSession session;
        const auto st = ConverterHarness::importBinaryFixture(session, QStringLiteral("Online CaptionMaker (.onl)"), name);
        EXPECT_EQ(st.outcome, ImportOutcome::Converted) << name;
        if (QByteArray(name) == "sample.onl") {
            EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:01:22\rLine one\rLine two\r\r"
                                                          "/file 0002\r/tc 01:00:05:00 01:00:07:00\rHello!"));
        }
        // The cut falls inside the last caption, so "Hello!" shrinks to "Hell" while its number
        // and times stay.
        if (QByteArray(name) == "sample.onl.truncated") {
            EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:01:22\rLine one\rLine two\r\r"
                                                          "/file 0002\r/tc 01:00:05:00 01:00:07:00\rHell"));
        }
    }
}

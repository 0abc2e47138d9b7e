#include "ConverterHarness.h"
#include "OutsideTools.h"
#include "TestBytes.h"
#include "TestEnvironment.h"
#include "export/ExportFixture.h"
#include "export/SubtitleReaderOracle.h"

#include "import/EBUConverter.h"
#include "import/EBUConverterTeletext.h"
#include "import/ImportSession.h"
#include "platform/CancelToken.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;
using TestBytes::bytes;

namespace {

// A GSI block laid out as EBU Tech 3264 gives it: only CPN, DFC, CCT and TNB
// are filled in, the rest blanks.
QByteArray gsi(const QByteArray &cct = "00", const QByteArray &tnb = "00001", const QByteArray &dfc = "STL25.01")
{
    QByteArray block(1024, ' ');
    block.replace(0, 3, "850");
    block.replace(3, 8, dfc);
    block.replace(12, 2, cct);
    block.replace(238, 5, tnb);
    return block;
}

struct Tti {
    QByteArray text;
    QByteArray tci = bytes({10, 0, 1, 12});
    QByteArray tco = bytes({10, 0, 3, 0});
    int sn = 1;
    int vp = 22;
    int jc = 2;
    int cf = 0;
    int ebn = 0xFF;

    // The 128 bytes, the text field filled up with unused space.
    QByteArray block() const
    {
        QByteArray b = bytes({0, sn & 0xFF, sn >> 8, ebn, 0}) + tci + tco + bytes({vp, jc, cf});
        return b + text.left(112) + QByteArray(112 - qMin<qsizetype>(text.size(), 112), char(0x8F));
    }
};

QByteArray file(const QList<Tti> &blocks, const QByteArray &cct = "00")
{
    QByteArray f = gsi(cct, QByteArray::number(blocks.size()).rightJustified(5, '0'));
    for (const Tti &t : blocks)
        f += t.block();
    return f;
}

// Converts the bytes and returns the title-list text.
QString convert(EBUConverter &converter, const QByteArray &stl)
{
    Settings settings;
    settings.documentname = QStringLiteral("film.stl");
    settings.apply(converter);
    converter.Convert(ImportContent::fromBytes(stl), QString());
    return converter.titlelist.dump(true);
}

QString convert(const QByteArray &stl)
{
    EBUConverter converter;
    return convert(converter, stl);
}

// The titles the program reads from the bytes, as SubRip events at 25
// frames a second, to hold beside an independent reader's.
QList<SubtitleReaderOracle::Event> eventsOf(const QByteArray &stl)
{
    EBUConverter converter;
    convert(converter, stl);
    TimeCodeOld tc(25);
    const auto milliseconds = [&tc](const QString &label) { return qint64(tc.TCtoFrames(tc.TextToTC(label))) * 40; };
    QList<SubtitleReaderOracle::Event> events;
    for (const cTitle &title : converter.titlelist.titles)
        events << SubtitleReaderOracle::Event{milliseconds(title.start), milliseconds(title.ende), title.lines.join(u'\n')};
    return events;
}

const QString head = QStringLiteral("/file 0001\r/tc 10:00:01:12 10:00:03:00\r");

// A teletext reading: every title gets its vertical word and a colour word.
class VerticalConverter : public EBUConverter {
protected:
    QString DetectComments(const QByteArray &text) override
    {
        seen << text;
        return QStringLiteral(" yellow");
    }
    bool ShowVertical() override { return true; }

public:
    QList<QByteArray> seen;
};

} // namespace

TEST(EBUConverter, ConstructorNamesTheFormat)
{
    EBUConverter converter;
    EXPECT_EQ(converter.label, QStringLiteral("EBU (STL Binary)"));
    EXPECT_TRUE(converter.binaryfile);
}

TEST(EBUConverter, FileLengths)
{
    const QByteArray one = file({Tti{"A"}});
    ASSERT_EQ(one.size(), 1152);
    EXPECT_EQ(convert(one), head + "A");

    // One byte short of a TTI block: its text is all there, and read.
    EBUConverter shortOne;
    EXPECT_EQ(convert(shortOne, one.left(1151)), head + "A");
    EXPECT_EQ(shortOne.messages, QStringList{"film.stl ends inside its last text block, with 127 of its 128 bytes; "
                                             "the block's text is all there and was read."});
    // The header alone: no block, nothing said.
    EBUConverter header;
    EXPECT_EQ(convert(header, one.left(1024)), QString());
    EXPECT_TRUE(header.edls.isEmpty());
    EXPECT_TRUE(header.messages.isEmpty());

    // Shorter than the GSI block: not an EBU STL file.
    for (const qsizetype size : {0, 1, 1023}) {
        EBUConverter tiny;
        EXPECT_EQ(convert(tiny, one.left(size)), QString());
        EXPECT_TRUE(tiny.edls.isEmpty());
        ASSERT_EQ(tiny.messages.size(), 1) << size;
        EXPECT_EQ(tiny.messages[0],
                  QStringLiteral("film.stl is not an EBU STL file: it is shorter than the 1024 bytes of its header."));
    }
}

// Every whole block the file holds is read, whatever TNB counts; a TNB
// that counts otherwise is said once.
TEST(EBUConverter, EveryBlockTheFileHoldsIsRead)
{
    const auto counted = [](const char *tnb, int follow) {
        return QStringLiteral("film.stl: its header counts %1 text blocks, but %2 follow it; all that follow were read.")
            .arg(QLatin1String(tnb))
            .arg(follow);
    };
    const QString cutOff = QStringLiteral("film.stl ends inside its last text block, with %1 of its 128 bytes; the "
                                          "block was dropped: its text is cut off.");
    // The header is held against the blocks read: a cut block dropped is
    // none of them, one whose text is all there is; a header that counts
    // the cut block agrees.
    const QString one =
        QStringLiteral("film.stl: its header counts 1 text block, but %1 follow it; all that follow were read.");
    const QString readOne =
        QStringLiteral("film.stl: its header counts %1 text blocks, but 1 follows it, which was read.");
    const QString read = QStringLiteral("film.stl ends inside its last text block, with %1 of its 128 bytes; the "
                                        "block's text is all there and was read.");
    const QString padding = QStringLiteral("film.stl ends in %1 bytes of unused space after its last text block; they "
                                           "hold no block and were left out.");
    const QByteArray whole = Tti{"W", bytes({10, 0, 1, 12}), bytes({10, 0, 3, 0}), 99}.block();
    const struct {
        QByteArray tnb;
        int blocks;
        QByteArray extra;
        QStringList messages;
    } cases[] = {
        {"00003", 3, {}, {}},
        {"00005", 3, QByteArray(100, 'x'), {counted("5", 3), cutOff.arg(100)}}, // TNB larger than the blocks present
        {"00002", 3, {}, {counted("2", 3)}},                                     // TNB smaller: the rest read too
        {"00008", 10, {}, {counted("8", 10)}},
        {"99999", 1, QByteArray(127, 'x'), {readOne.arg("99999"), cutOff.arg(127)}},
        {"00001", 2, {}, {one.arg(2)}},
        {"00001", 3, QByteArray(1, 'x'), {one.arg(3), cutOff.arg(1)}},
        // One stray byte after the blocks the header counts: only that byte is told.
        {"00001", 1, QByteArray(1, 'x'), {cutOff.arg(1)}},
        {"00002", 2, QByteArray(1, '\0'), {cutOff.arg(1)}},
        {"00002", 0, QByteArray(50, 'x'),
         {QStringLiteral("film.stl: its header counts 2 text blocks, but the file ends inside the first."),
          cutOff.arg(50)}},
        {"00001", 0, QByteArray(50, 'x'), {cutOff.arg(50)}},
        // A header that counts the cut block agrees: the cut is told.
        {"00003", 2, QByteArray(20, 'x'), {cutOff.arg(20)}},
        // A cut block whose text is all there is one of the blocks read.
        {"00002", 1, whole.left(60), {read.arg(60)}},
        {"00001", 1, whole.left(60), {one.arg(2), read.arg(60)}},
        // Numbers padded with blanks or NUL bytes, as some writers do.
        {"    2", 3, 0, {counted("2", 3)}},
        {"2    ", 3, 0, {counted("2", 3)}},
        {" 2   ", 3, 0, {counted("2", 3)}},
        {QByteArray("\0\0\0\0" "2", 5), 3, 0, {counted("2", 3)}},
        // A TNB that says nothing disagrees with nothing; one of 0 counts none.
        {"     ", 2, {}, {}}, {"-0003", 2, {}, {}}, {"abcde", 2, {}, {}},
        {"00000", 5, {}, {counted("0", 5)}}, {"00000", 1, {}, {readOne.arg("0")}},
        // Unused space after the last block is no block: said once, as that.
        {"00002", 2, QByteArray(127, char(0x8F)), {padding.arg(127)}},
        {"00002", 2, QByteArray(10, char(0x8F)), {padding.arg(10)}},
        {"00003", 2, QByteArray(127, char(0x8F)), {padding.arg(127), counted("3", 2)}},
        {"0  1 ", 3, QByteArray(50, 'x'), {cutOff.arg(50)}},
    };
    for (const auto &c : cases) {
        QByteArray stl = gsi("00", c.tnb);
        for (int i = 0; i < c.blocks; ++i)
            stl += Tti{"T", bytes({10, 0, 1, 12}), bytes({10, 0, 3, 0}), i + 1}.block();
        stl += c.extra;
        EBUConverter converter;
        convert(converter, stl);
        const std::string why = c.tnb.toHex(' ').toStdString() + " + " + std::to_string(c.extra.size());
        const qsizetype titles = c.blocks + (c.extra.startsWith(whole.left(16)) ? 1 : 0);
        EXPECT_EQ(converter.titlelist.titles.size(), titles) << why;
        ASSERT_EQ(converter.edls.size(), 1) << why;
        EXPECT_EQ(converter.edls[0].events.size(), titles) << why;
        EXPECT_EQ(converter.edls[0].title, QStringLiteral("FILM.STL"));
        EXPECT_EQ(converter.messages, c.messages) << why;
    }
}

// ttconv, an independent reader of EBU STL, reads the same titles at the
// same times: every block to the end of the file, past the header's count,
// and each field past its range running on into the next.
TEST(EBUConverter, AnIndependentReaderReadsTheSameBlocksAndTimes)
{
    SKIP_WITHOUT("ttconv");
    QList<Tti> blocks;
    for (int i = 1; i <= 10; ++i)
        blocks << Tti{"Title " + QByteArray::number(i), bytes({0, 0, 2 * i, 0}), bytes({0, 0, 2 * i, 20}), i};
    blocks[2].tco = bytes({0, 0, 6, 29});
    blocks[8].tco = bytes({0, 0, 60, 0});
    blocks[9].tci = bytes({0, 1, 61, 0});
    blocks[9].tco = bytes({0, 60, 0, 0});
    QByteArray stl = file(blocks);
    stl.replace(238, 5, "00008");
    const QList<SubtitleReaderOracle::Event> ours = eventsOf(stl);
    const std::optional<QString> theirs = SubtitleReaderOracle::ttconvSubrip(stl, QStringLiteral("film.stl"));
    ASSERT_TRUE(theirs);
    EXPECT_EQ(ours.size(), 10);
    EXPECT_EQ(ours, SubtitleReaderOracle::srtEvents(*theirs));
}

// ttconv runs a byte of 255 in minutes or seconds on into the next field,
// where the program reads it as the format's undefined time and skips the
// block: the blocks around it read alike.
TEST(EBUConverter, AnIndependentReaderReadsTheBlocksAroundAnUndefinedTime)
{
    SKIP_WITHOUT("ttconv");
    const QByteArray stl = file({Tti{"seconds", bytes({0, 0, 1, 0}), bytes({0, 0, 0xFF, 0}), 1},
                                 Tti{"between", bytes({0, 5, 0, 0}), bytes({0, 5, 2, 0}), 2},
                                 Tti{"minutes", bytes({0, 0xFF, 0, 0}), bytes({5, 0, 0, 0}), 3}});
    const QList<SubtitleReaderOracle::Event> ours = eventsOf(stl);
    const std::optional<QString> theirs = SubtitleReaderOracle::ttconvSubrip(stl, QStringLiteral("film.stl"));
    ASSERT_TRUE(theirs);
    const QList<SubtitleReaderOracle::Event> events = SubtitleReaderOracle::srtEvents(*theirs);
    ASSERT_EQ(ours.size(), 1);
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(ours[0], events[1]);
}

// A last block the file ends inside is read where its text is all there
// (its unused space begins among the bytes present) and dropped otherwise,
// said either way; where it goes on with a subtitle, that title is named.
TEST(EBUConverter, ALastBlockTheFileEndsInside)
{
    const auto block = [](int sn, int ebn, const QByteArray &text) {
        Tti t{text, bytes({10, 0, 1, 12}), bytes({10, 0, 3, 0}), sn};
        t.ebn = ebn;
        return t;
    };
    const QString read = QStringLiteral("film.stl ends inside its last text block, with %1 of its 128 bytes; the "
                                        "block's text is all there and was read.");
    const QString dropped = QStringLiteral("film.stl ends inside its last text block, with %1 of its 128 bytes; the "
                                           "block was dropped: its text is cut off.");
    const QString first = QStringLiteral("/file 0001\r/tc 10:00:01:12 10:00:03:00\r");
    const QString second = QStringLiteral("\r\r/file 0002\r/tc 10:00:01:12 10:00:03:00\r");
    const QByteArray sixty(60, 'b');
    const struct {
        const char *why;
        QList<Tti> blocks;
        qsizetype present; // of the last block
        QString dump;
        QString message;
    } cases[] = {
        {"one byte short", {block(1, 0xFF, "A"), block(2, 0xFF, "B")}, 127, first + "A" + second + "B", read.arg(127)},
        {"sixty bytes of text, all there", {block(1, 0xFF, "A"), block(2, 0xFF, sixty)}, 77,
         first + "A" + second + QString::fromLatin1(sixty), read.arg(77)},
        {"the text and its first unused space", {block(1, 0xFF, "A"), block(2, 0xFF, "B")}, 18,
         first + "A" + second + "B", read.arg(18)},
        {"an empty text", {block(1, 0xFF, "A"), block(2, 0xFF, "")}, 17,
         first + "A\r\r/file 0002\r/tc 10:00:01:12 10:00:03:00", read.arg(17)},
        {"the text without its end", {block(1, 0xFF, "A"), block(2, 0xFF, "B")}, 17, first + "A", dropped.arg(17)},
        {"sixty bytes of text, cut", {block(1, 0xFF, "A"), block(2, 0xFF, sixty)}, 76, first + "A", dropped.arg(76)},
        {"a full text field is never whole", {block(1, 0xFF, "A"), block(2, 0xFF, QByteArray(112, 'c'))}, 127,
         first + "A", dropped.arg(127)},
        {"no text field", {block(1, 0xFF, "A"), block(2, 0xFF, "B")}, 16, first + "A", dropped.arg(16)},
        {"a byte of the block", {block(1, 0xFF, "A"), block(2, 0xFF, "B")}, 1, first + "A", dropped.arg(1)},
        {"an extension block read", {block(1, 0x00, "one "), block(1, 0xFF, "two")}, 60, first + "one two",
         read.arg(60)},
        {"an extension block dropped", {block(1, 0x00, "one "), block(1, 0xFF, sixty)}, 60, first + "one",
         QStringLiteral("film.stl ends inside its last text block, with 60 of its 128 bytes, which goes on with the "
                        "text of title 1, \u201cone\u201d; the title was read without it.")},
        {"a block of another subtitle", {block(1, 0x00, "one "), block(2, 0xFF, sixty)}, 60, first + "one",
         dropped.arg(60)},
        {"too little of it to say whose", {block(1, 0x00, "one "), block(1, 0xFF, sixty)}, 3, first + "one",
         dropped.arg(3)},
    };
    for (const auto &c : cases) {
        const QByteArray whole = file(c.blocks);
        EBUConverter converter;
        EXPECT_EQ(convert(converter, whole.left(whole.size() - 128 + c.present)), c.dump) << c.why;
        EXPECT_EQ(converter.messages, QStringList{c.message}) << c.why;
        ASSERT_EQ(converter.edls.size(), 1) << c.why;
        EXPECT_EQ(converter.edls[0].events.size(), converter.titlelist.titles.size()) << c.why;
    }
}

TEST(EBUConverter, TimeCodes)
{
    const struct {
        QByteArray tci, tco;
        const char *tc; // "" for no title
    } cases[] = {
        {bytes({0, 0, 0, 0}), bytes({10, 0, 3, 0}), "00:00:00:00 10:00:03:00"}, // a title may start at zero
        {bytes({10, 0, 1, 12}), bytes({0, 0, 0, 0}), ""},                        // an unused block ends there
        {bytes({0, 0, 0, 0}), bytes({0, 0, 0, 0}), ""},
        // A field past its range runs on into the next; past the day's end,
        // or with hours, minutes or seconds of 255 (undefined), no title.
        {bytes({0xFF, 0, 1, 12}), bytes({10, 0, 3, 0}), ""},
        {bytes({10, 0, 1, 12}), bytes({10, 0, 0xFF, 0}), ""},
        {bytes({10, 0, 1, 12}), bytes({10, 0, 0xFE, 0}), "10:00:01:12 10:04:14:00"},
        {bytes({10, 0, 1, 12}), bytes({10, 0, 3, 0xFF}), "10:00:01:12 10:00:13:05"},
        {bytes({0, 0, 0, 1}), bytes({99, 100, 5, 9}), ""},
    };
    for (const auto &c : cases) {
        const QString dump = convert(file({Tti{"A", c.tci, c.tco}}));
        const QString tc = QString::fromLatin1(c.tc);
        EXPECT_EQ(dump, tc.isEmpty() ? QString() : "/file 0001\r/tc " + tc + "\rA") << c.tc;
    }
    EBUConverter converter;
    EXPECT_EQ(converter.EBUtoTCtext(bytes({1, 2, 3, 0xFF})), QStringLiteral("01:02:03:255"));
    EXPECT_EQ(converter.EBUtoTCtext(bytes({1, 2, 0xFF, 4})), QStringLiteral("01:02:255:04"));
    EXPECT_EQ(converter.EBUtoTCtext(bytes({0, 9, 10, 99})), QStringLiteral("00:09:10:99"));
}

// A byte of 255 in hours, minutes or seconds is an undefined time: the
// title is skipped, counted and named. Below it hours past the day skip the
// title likewise; minutes and seconds run on into the next field, said
// once, and so do frames of 255. No time drops its title unsaid.
TEST(EBUConverter, AByteOf255IsAnUndefinedTime)
{
    const QString minutes = QStringLiteral("film.stl: title 1, \u201cA\u201d, has the time %1, whose minutes reach "
                                           "60; such times were read as running on into the next hour.");
    const QString seconds = QStringLiteral("film.stl: title 1, \u201cA\u201d, has the time %1, whose seconds reach "
                                           "60; such times were read as running on into the next minute.");
    const QString skipped = QStringLiteral("film.stl: 1 title has an unreadable or reversed time: title 1, "
                                           "\u201cA\u201d. Its time \u201c%1\u201d cannot be read.");
    const struct {
        QByteArray tci, tco;
        const char *tc;   // the "/tc" line's times; "" for no title
        QString message;  // what the run says, "" for nothing
        QString tally;    // what the tally says, "" for nothing
    } cases[] = {
        {bytes({254, 0, 1, 12}), bytes({254, 0, 3, 0}), "", {}, skipped.arg("254:00:01:12")},
        {bytes({255, 0, 1, 12}), bytes({255, 0, 3, 0}), "", {}, skipped.arg("255:00:01:12")},
        {bytes({10, 0, 1, 12}), bytes({255, 0, 3, 0}), "", {}, skipped.arg("255:00:03:00")},
        {bytes({10, 0, 1, 12}), bytes({255, 255, 255, 255}), "", {}, skipped.arg("255:255:255:255")},
        {bytes({10, 254, 1, 12}), bytes({16, 0, 0, 0}), "14:14:01:12 16:00:00:00", minutes.arg("10:254:01:12"), {}},
        {bytes({10, 255, 0, 0}), bytes({16, 0, 0, 0}), "", {}, skipped.arg("10:255:00:00")},
        {bytes({10, 0, 1, 12}), bytes({10, 0, 254, 0}), "10:00:01:12 10:04:14:00", seconds.arg("10:00:254:00"), {}},
        {bytes({10, 0, 1, 12}), bytes({10, 0, 255, 0}), "", {}, skipped.arg("10:00:255:00")},
        {bytes({10, 0, 255, 12}), bytes({10, 5, 0, 0}), "", {}, skipped.arg("10:00:255:12")},
        {bytes({10, 0, 1, 12}), bytes({10, 0, 2, 255}), "10:00:01:12 10:00:12:05",
         QStringLiteral("film.stl: title 1, \u201cA\u201d, has the time 10:00:02:255, whose frames reach the file's 25 "
                        "frames a second; such times were read as running on into the next second."),
         {}},
    };
    for (const auto &c : cases) {
        EBUConverter converter;
        Settings settings;
        settings.documentname = QStringLiteral("film.stl");
        const QString dump = ConverterHarness::convertBytes(converter, file({Tti{"A", c.tci, c.tco}}), settings);
        const std::string why = (c.tci + c.tco).toHex(' ').toStdString();
        const QString tc = QString::fromLatin1(c.tc);
        EXPECT_EQ(dump, tc.isEmpty() ? QString() : "/file 0001\r/tc " + tc + "\rA") << why;
        EXPECT_EQ(converter.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << why;
        EXPECT_EQ(converter.unusabletimes, c.tally) << why;
    }
}

// Times are read at the rate the disk format code names and given the
// nearest frame of the import's rate; where both count the same labels a
// second they stand as they are.
TEST(EBUConverter, TimesAreReadAtTheFilesFrameRate)
{
    const struct {
        const char *dfc;
        const char *rate; // the import's
        QByteArray tci;
        const char *in;
    } cases[] = {
        {"STL25.01", "25", bytes({10, 0, 1, 12}), "10:00:01:12"},
        {"STL50.01", "25", bytes({0, 0, 11, 48}), "00:00:11:24"},
        {"STL50.01", "25", bytes({0, 0, 11, 12}), "00:00:11:06"},
        {"STL50.01", "29.97", bytes({0, 0, 11, 7}), "00:00:11;04"}, // 11.14 s
        {"STL30.01", "25", bytes({0, 0, 1, 18}), "00:00:01:15"},
        {"STL30.01", "25", bytes({10, 0, 0, 0}), "10:00:00:00"},
        {"STL30.01", "29.97", bytes({0, 0, 1, 18}), "00:00:01:18"},
        {"STL30.01", "30", bytes({0, 10, 0, 0}), "00:10:00:00"},
        {"STL25.01", "29.97", bytes({0, 0, 1, 12}), "00:00:01;14"}, // 1.48 s
        {"STL25.01", "29.97", bytes({0, 10, 0, 0}), "00:10:00;00"},
        {"STL25.01", "30", bytes({0, 0, 1, 12}), "00:00:01:14"},
        {"STL24.01", "23.98", bytes({1, 0, 0, 23}), "01:00:00:23"},
        {"STL24.01", "25", bytes({0, 0, 1, 12}), "00:00:01:13"},
    };
    for (const auto &c : cases) {
        Tti t{"A", c.tci, bytes({12, 0, 0, 0})};
        QByteArray stl = file({t});
        stl.replace(3, 8, c.dfc);
        EBUConverter converter;
        Settings settings{QString::fromLatin1(c.rate)};
        ConverterHarness::convertBytes(converter, stl, settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.dfc << " " << c.rate;
        EXPECT_EQ(converter.titlelist.titles[0].start, QLatin1String(c.in)) << c.dfc << " at " << c.rate;
        EXPECT_TRUE(converter.messages.isEmpty()) << c.dfc << " at " << c.rate;
    }
}

// A time at or past the end of the import's day skips its title, counted
// and named as every reader of clock times does; a field past its range runs
// on into the next first (a title to 23:59:59:99 at 25 ends past the day,
// not at its start). Where both rates count the same labels a second the
// day ends at the label 24:00:00:00, elsewhere at the end of the import
// day's last frame in real time.
TEST(EBUConverter, TheDaysEndAtEachRate)
{
    const struct {
        const char *dfc;
        const char *rate; // the import's
        QByteArray tci, tco;
        const char *read; // the "/tc" line, or the time named when the title is skipped
        bool skipped;
    } cases[] = {
        {"STL25.01", "25", bytes({23, 59, 58, 0}), bytes({23, 59, 59, 24}), "/tc 23:59:58:00 23:59:59:24", false},
        {"STL25.01", "25", bytes({24, 0, 0, 0}), bytes({24, 0, 1, 0}), "24:00:00:00", true},
        {"STL25.01", "25", bytes({23, 59, 58, 0}), bytes({23, 59, 59, 99}), "23:59:59:99", true},
        {"STL25.01", "25", bytes({23, 59, 58, 0}), bytes({23, 59, 59, 25}), "23:59:59:25", true},
        {"STL25.01", "25", bytes({23, 59, 0, 0}), bytes({23, 59, 60, 0}), "23:59:60:00", true},
        {"STL25.01", "25", bytes({99, 0, 0, 0}), bytes({99, 0, 1, 0}), "99:00:00:00", true},
        {"STL24.01", "23.98", bytes({23, 59, 58, 0}), bytes({23, 59, 59, 23}), "/tc 23:59:58:00 23:59:59:23", false},
        {"STL24.01", "23.98", bytes({23, 59, 58, 0}), bytes({24, 0, 0, 0}), "24:00:00:00", true},
        {"STL24.01", "24", bytes({23, 59, 58, 0}), bytes({23, 59, 59, 23}), "/tc 23:59:58:00 23:59:59:23", false},
        {"STL24.01", "24", bytes({23, 59, 58, 0}), bytes({24, 0, 0, 0}), "24:00:00:00", true},
        {"STL30.01", "29.97", bytes({23, 59, 58, 0}), bytes({23, 59, 59, 29}), "/tc 23:59:58:00 23:59:59:29", false},
        {"STL30.01", "29.97", bytes({23, 59, 58, 0}), bytes({24, 0, 0, 0}), "24:00:00:00", true},
        {"STL30.01", "30", bytes({23, 59, 58, 0}), bytes({23, 59, 59, 29}), "/tc 23:59:58:00 23:59:59:29", false},
        {"STL30.01", "30", bytes({23, 59, 58, 0}), bytes({24, 0, 0, 0}), "24:00:00:00", true},
        // Read in real time: the 29.97 drop-frame day ends at 23:59:59.9136,
        // the 23.98 day at 24:01:26.4.
        {"STL25.01", "29.97", bytes({23, 59, 58, 0}), bytes({23, 59, 59, 22}), "/tc 23:59:58;03 23:59:59;29", false},
        {"STL25.01", "29.97", bytes({23, 59, 58, 0}), bytes({23, 59, 59, 23}), "23:59:59:23", true},
        {"STL25.01", "23.98", bytes({23, 59, 58, 0}), bytes({24, 0, 0, 0}), "/tc 23:58:31:17 23:58:33:16", false},
        {"STL25.01", "23.98", bytes({24, 1, 26, 9}), bytes({24, 1, 26, 10}), "24:01:26:10", true},
        {"STL25.01", "30", bytes({23, 59, 58, 0}), bytes({24, 0, 0, 0}), "24:00:00:00", true},
    };
    for (const auto &c : cases) {
        QByteArray stl = file({Tti{"Last", c.tci, c.tco}});
        stl.replace(3, 8, c.dfc);
        EBUConverter converter;
        Settings settings{QString::fromLatin1(c.rate)};
        settings.documentname = QStringLiteral("film.stl");
        const QString dump = ConverterHarness::convertBytes(converter, stl, settings);
        const std::string why = std::string(c.dfc) + " at " + c.rate + ": " + c.read;
        if (!c.skipped) {
            EXPECT_EQ(dump, QStringLiteral("/file 0001\r%1\rLast").arg(QLatin1String(c.read))) << why;
            EXPECT_TRUE(converter.messages.isEmpty()) << why << converter.messages.join(u' ').toStdString();
            EXPECT_EQ(converter.unusabletimes, QString()) << why;
            continue;
        }
        EXPECT_EQ(dump, QString()) << why;
        EXPECT_TRUE(converter.edls.value(0).events.isEmpty()) << why;
        EXPECT_TRUE(converter.messages.isEmpty()) << why << converter.messages.join(u' ').toStdString();
        EXPECT_EQ(converter.unusabletimes,
                  QStringLiteral("film.stl: 1 title has an unreadable or reversed time: title 1, \u201cLast\u201d. "
                                 "Its time \u201c%1\u201d cannot be read.")
                      .arg(QLatin1String(c.read)))
            << why;
    }
}

// A disk format code of no rate the format knows: the import's rate, said once.
TEST(EBUConverter, UnknownDiskFormatCodeIsReadAtTheImportsRate)
{
    for (const QByteArray &dfc : {QByteArray("STL23.01"), QByteArray("        "), QByteArray("STL25.0\x01", 8)}) {
        QByteArray stl = file({Tti{"A"}, Tti{"B", bytes({10, 0, 4, 0}), bytes({10, 0, 5, 0}), 2}});
        stl.replace(3, 8, dfc);
        EBUConverter converter;
        Settings settings{QStringLiteral("29.97")};
        settings.documentname = QStringLiteral("film.stl");
        const QString dump = ConverterHarness::convertBytes(converter, stl, settings);
        EXPECT_TRUE(dump.startsWith(QStringLiteral("/file 0001\r/tc 10:00:01:12 10:00:03:00\rA"))) << dfc.constData();
        const QString shown = QString::fromLatin1(dfc).trimmed().replace(QChar(1), u'?');
        EXPECT_EQ(converter.messages,
                  QStringList{"film.stl names the disk format code \"" + shown +
                              "\", which is no frame rate of EBU STL; its times were read at the import's rate, "
                              "29.97 frames per second."})
            << dfc.constData();
    }
}

// Frames count up to one below the labels a second; a frame number that
// reaches them is read on into the next second, and said once, naming the
// first such title.
TEST(EBUConverter, FramesPastTheFilesRateAreSaidOnce)
{
    const struct {
        const char *dfc;
        const char *rate; // the import's
        QList<Tti> titles;
        const char *message; // "" for none
    } cases[] = {
        {"STL25.01", "25",
         {Tti{"first", bytes({0, 0, 5, 0}), bytes({0, 0, 6, 24})}, Tti{"second", bytes({0, 0, 7, 29}), bytes({0, 0, 9, 0}), 2},
          Tti{"third", bytes({0, 0, 10, 0}), bytes({0, 0, 11, 25}), 3}},
         "film.stl: title 2, \u201csecond\u201d, has the time 00:00:07:29, whose frames reach the file's 25 frames a "
         "second; such times were read as running on into the next second."},
        {"STL25.01", "29.97", {Tti{"out", bytes({0, 0, 5, 0}), bytes({0, 0, 6, 25})}},
         "film.stl: title 1, \u201cout\u201d, has the time 00:00:06:25, whose frames reach the file's 25 frames a "
         "second; such times were read as running on into the next second."},
        {"STL30.01", "25", {Tti{"ok", bytes({0, 0, 5, 29}), bytes({0, 0, 6, 0})}}, ""},
        // Seconds and minutes of 60 run on as frames do, each said once.
        {"STL25.01", "25",
         {Tti{"sec", bytes({0, 0, 60, 0}), bytes({0, 1, 61, 0})}, Tti{"min", bytes({0, 60, 0, 0}), bytes({0, 99, 0, 0}), 2},
          Tti{"again", bytes({0, 0, 60, 0}), bytes({2, 0, 0, 0}), 3}},
         "film.stl: title 1, \u201csec\u201d, has the time 00:00:60:00, whose seconds reach 60; such times were read "
         "as running on into the next minute.|"
         "film.stl: title 2, \u201cmin\u201d, has the time 00:60:00:00, whose minutes reach 60; such times were read "
         "as running on into the next hour."},
        // Said in title order, whichever field.
        {"STL25.01", "25",
         {Tti{"first", bytes({0, 0, 5, 0}), bytes({0, 0, 6, 0})}, Tti{"second", bytes({0, 0, 60, 0}), bytes({0, 1, 9, 0}), 2},
          Tti{"third", bytes({0, 1, 10, 25}), bytes({0, 1, 11, 0}), 3}},
         "film.stl: title 2, \u201csecond\u201d, has the time 00:00:60:00, whose seconds reach 60; such times were "
         "read as running on into the next minute.|"
         "film.stl: title 3, \u201cthird\u201d, has the time 00:01:10:25, whose frames reach the file's 25 frames a "
         "second; such times were read as running on into the next second."},
        // A file naming no rate counts the import's labels.
        {"STL99.01", "29.97", {Tti{"ok", bytes({0, 0, 5, 29}), bytes({0, 0, 6, 0})}}, ""},
    };
    for (const auto &c : cases) {
        QByteArray stl = file(c.titles);
        stl.replace(3, 8, c.dfc);
        EBUConverter converter;
        Settings settings{QString::fromLatin1(c.rate)};
        settings.documentname = QStringLiteral("film.stl");
        ConverterHarness::convertBytes(converter, stl, settings);
        EXPECT_EQ(converter.titlelist.titles.size(), c.titles.size()) << c.dfc;
        QStringList said = converter.messages;
        said.removeIf([](const QString &m) { return m.contains(QStringLiteral("disk format code")); });
        EXPECT_EQ(said, *c.message ? QString::fromUtf8(c.message).split(u'|') : QStringList()) << c.dfc << c.rate;
    }
}

TEST(EBUConverter, FabMarkersAndNumbers)
{
    for (const char *marker : {"FABst", "fabST", "FaBsTx"})
        EXPECT_EQ(convert(file({Tti{marker}})), QString()) << marker;
    EXPECT_EQ(convert(file({Tti{"FABs"}})), head + "FABs");

    Tti high{"A"};
    high.sn = 0xFFFF;
    EXPECT_EQ(convert(file({high})), QStringLiteral("/file 65535\r/tc 10:00:01:12 10:00:03:00\rA"));
}

// A subtitle's text goes on in its extension blocks, joined in their
// order; blocks of user data and comments are no titles.
TEST(EBUConverter, ExtensionUserDataAndCommentBlocks)
{
    const auto block = [](int sn, int ebn, const QByteArray &text, int cf = 0) {
        Tti t{text, bytes({10, 0, 1, 12}), bytes({10, 0, 3, 0}), sn};
        t.ebn = ebn;
        t.cf = cf;
        return t;
    };
    const QByteArray full = QByteArray(108, 'a') + " fir";
    const Tti userData = block(1, 0xFE, "user data");
    const Tti comment = block(2, 0xFF, "a comment", 1);
    const Tti next = block(3, 0xFF, "next");
    const QString nextTitle = QStringLiteral("/file 0003\r/tc 10:00:01:12 10:00:03:00\rnext");
    const struct {
        const char *why;
        QList<Tti> blocks;
        QString dump;
    } cases[] = {
        {"three blocks, a user-data block among them, then a comment block",
         {block(1, 0x00, full), userData, block(1, 0x01, bytes({'s', 't', 0x8A, 'B', 0xC2})), block(1, 0xFF, "e end"),
          comment, next},
         head + QString(108, u'a') + " first\rB\u00E9 end\r\r" + nextTitle},
        {"the blocks in another order than their numbers",
         {block(1, 0x01, "two "), block(1, 0x00, "one "), block(1, 0xFF, "three"), next},
         head + "one two three\r\r" + nextTitle},
        {"a subtitle whose last block is missing ends where the next begins",
         {block(1, 0x00, "one"), block(1, 0x01, " two"), next}, head + "one two\r\r" + nextTitle},
        {"an extension number seen again begins another title",
         {block(1, 0x00, "one"), block(1, 0x00, "again"), block(1, 0xFF, " end")},
         head + "one\r\r" + head + "again end"},
        {"a comment over two blocks", {block(2, 0x00, "a comm", 1), block(2, 0xFF, "ent", 1), next}, nextTitle},
        {"reserved extension numbers hold no text",
         {block(1, 0x00, "Block_00 "), block(1, 0xF0, "Block_F0"), block(1, 0xFD, "Block_FD"), block(1, 0xFF, "Block_FF"),
          next},
         head + "Block_00 Block_FF\r\r" + nextTitle},
        {"user data alone", {userData}, QString()},
        {"a block of each", {block(1, 0xFF, "A"), comment, userData}, head + "A"},
    };
    for (const auto &c : cases) {
        EBUConverter converter;
        EXPECT_EQ(convert(converter, file(c.blocks)), c.dump) << c.why;
        EXPECT_EQ(converter.edls.value(0).events.size(), converter.titlelist.titles.size()) << c.why;
    }
}

// The text field ends at its first unused-space byte; the teletext control
// codes inside a row take a character place, a blank between words.
TEST(EBUConverter, TextEndsAtUnusedSpaceAndControlsAreBlanks)
{
    const struct {
        QByteArray text;
        const char *cct;
        const char *lines; // UTF-8
    } cases[] = {
        {bytes({'x', 0x8F, 0x08, 0x88, 0xF8, 0xF8, 0xF8, 0xF8, 0xF0}), "00", "x"},
        {bytes({'a', 0x8F, 0x8A, 'b'}), "00", "a"},
        {QByteArray("undefined\x03\"x\""), "00", "undefined \"x\""},
        {bytes({'a', 0x08, 'b', 0x09, 'c'}), "00", "a b c"},
        {bytes({'a', ' ', 0x03, 'b', 0x03, ' ', 'c'}), "00", "a b c"},
        {bytes({'a', 0x03, 0x0D, 0x0B, 0x0B, 'b'}), "00", "a b"},
        {bytes({0x0D, 0x0B, 0x0B, 'a', 0x0A, 0x0A, 0x8A, 0x07, 'b', 0x07}), "00", "a\rb"},
        {bytes({'a', 0x03, 0x80, 'b', 0x81, 0x02}), "00", "a <i>b</i>"},
        {bytes({0x80, 0x03, 0x0D, 0x0B, 0x0B, 'C', 0x81}), "00", "<i>C</i>"},
        {bytes({'a', 0x0D, 0xC2, 'e'}), "00", "a \u00E9"},
        {bytes({0xD0, 0x08, 0xE0}), "01", "\u0430 \u0440"},
    };
    for (const auto &c : cases) {
        const QString lines = QString::fromUtf8(c.lines);
        EXPECT_EQ(convert(file({Tti{c.text}}, c.cct)), head + lines) << c.text.toHex(' ').constData();
    }
}

TEST(EBUConverter, StyleAndCommentLines)
{
    const struct {
        int jc, cf;
        QByteArray text;
        const char *lines;
    } cases[] = {
        {1, 0, "A", "/style left\rA"},
        {3, 0, "A", "/style right\rA"},
        {0, 0, "A", "A"},
        {2, 0, "A", "A"},
        {7, 0, "A", "A"},
        {2, 0, bytes({'A', 0x8A, 0x8A, 'B'}), "A\rB"},
        {2, 1, bytes({'A', 0x8A, 0x8A, 'B'}), nullptr}, // a comment: no title
        {1, 1, "A", nullptr},
    };
    for (const auto &c : cases) {
        Tti t{c.text};
        t.jc = c.jc;
        t.cf = c.cf;
        EXPECT_EQ(convert(file({t})), c.lines ? head + QString::fromLatin1(c.lines) : QString()) << c.jc << " " << c.cf;
    }
}

TEST(EBUConverter, LatinText)
{
    const struct {
        QByteArray text;
        const char *lines; // UTF-8; "-" for a title without lines
    } cases[] = {
        {bytes({0x80, 'H', 'e', 'l', 'l', 'o', 0x81}), "<i>Hello</i>"},
        {bytes({0x80, 'a', 0x8A, 'b', 0x81}), "<i>a\rb</i>"},
        // A face a row opens again while it is on (a teletext row opens its
        // faces) changes nothing; inside a row the codes stand as they are.
        {bytes({0x82, 0x80, 'a', 0x8A, 0x80, 0x82, 'b', 0x81, 0x8A, 0x03, 0x82, 'c', 0x83, 0x80, 'd'}), "<u><i>a\rb</i>\rc</u><i>d"},
        {bytes({0x80, 0x80, 'x', ' ', 0x80, 'y', 0x81, 0x81}), "<i><i>x <i>y</i></i>"},
        {"ab", "ab"},                              // the 110 filler bytes are dropped
        {QByteArray(112, char(0x8F)), "-"},       // only filler: a title without text
        {bytes({'a', 0x82, 'b', 0x83}), "a<u>b</u>"}, // underline on and off
        {bytes({0xA9, 'x', 0xB9, ' ', 0xAA, 'y', 0xBA}), "\u2018x\u2019 \u201Cy\u201D"},
        {bytes({0xF5, 0xF0, 0xC7, 'i', 0xCF, 'a'}), "\u0131\u0138i\u0307\u01CE"},
        {bytes({'a', 0x0D, 'b'}), "a b"},         // double height, inside its row
        {bytes({0x07, ' ', 'a', ' ', 0x8F, 'b'}), "a"},
        {bytes({0xC8, 'u', 0xFB, 0x8A, 0xCB, 'c', 0xC2}), "\u00FC\u00DF\r\u00E7"},
        {bytes({0x03, 0x0D, 0x0B, 0x0B, 'T', 'x'}), "Tx"}, // a teletext row start
    };
    for (const auto &c : cases) {
        const QString lines = QString::fromUtf8(c.lines);
        EXPECT_EQ(convert(file({Tti{c.text}})), lines == "-" ? head.chopped(1) : head + lines) << c.lines;
    }
}

// The ISO 8859 tables decode as iconv does; Greek loses its tonos marks.
TEST(EBUConverter, IsoAlphabets)
{
    const struct {
        const char *cct;
        const char *iconvName;
        QByteArray text;
    } cases[] = {
        {"01", "ISO-8859-5", bytes({0xBF, 0xE0, 0xD8, 0xD2, 0xD5, 0xE2})},
        {"02", "ISO-8859-6", bytes({0xD3, 0xE4, 0xC7, 0xE5})},
        {"03", "ISO-8859-7", bytes({0xCA, 0xE1, 0xEB, 0xDE, ' ', 0xEC, 0xDD, 0xF1, 0xE1})},
        {"04", "ISO-8859-8", bytes({0xF9, 0xEC, 0xE5, 0xED})},
        {"4 ", "ISO-8859-8", bytes({0xF9, 0xEC, 0xE5, 0xED})},
    };
    for (const auto &c : cases) {
        const auto utf8 = TestBytes::iconvBytes("UTF-8", c.iconvName, c.text);
        ASSERT_TRUE(utf8) << c.iconvName;
        EXPECT_EQ(convert(file({Tti{c.text}}, c.cct)), head + QString::fromUtf8(*utf8)) << c.cct;
    }
    // 0xB4 is the tonos in 8859-7, 0xB5 the dialytika tonos: both go.
    EXPECT_EQ(convert(file({Tti{bytes({'a', 0xB4, 0xB5, 'b', 0x80, 0xE1, 0x81})}}, "03")),
              head + QStringLiteral("ab<i>\u03B1</i>"));
}

// An unknown table is said once per file, however many lines it has; a
// blank table field is EBU Latin.
TEST(EBUConverter, UnknownCharacterCodeTable)
{
    EBUConverter converter;
    const QByteArray two = file({Tti{bytes({'A', 0x8A, 'B'})}, Tti{"C"}}, "05");
    EXPECT_EQ(convert(converter, two), head + "A\rB\r\r" + head + "C");
    EXPECT_EQ(converter.messages, QStringList{QStringLiteral("Unknown EBU encoding 5\n\nPlease contact developer")});
    convert(converter, two);
    EXPECT_EQ(converter.messages.size(), 1);

    EBUConverter blank;
    EXPECT_EQ(convert(blank, file({Tti{bytes({0xC8, 'a'})}}, "  ")), head + QStringLiteral("\u00E4"));
    EXPECT_TRUE(blank.messages.isEmpty());
}

TEST(EBUConverter, TeletextHooks)
{
    const struct {
        int vp;
        int jc;
        const char *style;
    } cases[] = {
        {23, 2, "/style yellow vertical(0)"},
        {20, 1, "/style yellow left vertical(-60)"},
        {1, 3, "/style yellow right vertical(-440)"},
    };
    for (const auto &c : cases) {
        VerticalConverter converter;
        Tti t{bytes({'a', 0x8A, 0x80, 'b', 0x81})};
        t.vp = c.vp;
        t.jc = c.jc;
        EXPECT_EQ(convert(converter, file({t})), head + QString::fromLatin1(c.style) + "\ra\r<i>b</i>");
        ASSERT_EQ(converter.seen.size(), 1);
        EXPECT_EQ(converter.seen[0], QByteArray("a\r<i>b</i>"));
    }
}

TEST(EBUConverterTeletext, RowsAndColourCodesBecomeStyleWords)
{
    const struct {
        const char *why;
        int vp;
        int jc;
        QByteArray text;
        const char *style;
        const char *lines;
    } cases[] = {
        {"double height, boxed, yellow", 20, 2, bytes({0x0D, 0x0B, 0x0B, 0x03, 'H', 'i'}),
         "/style color(255,255,0) vertical(-60)", "Hi"},
        {"no colour, left", 23, 1, QByteArray("Hi"), "/style left vertical(0)", "Hi"},
        {"the table's order decides", 1, 2, bytes({0x02, 'a', 0x8A, 0x01, 'b'}),
         "/style color(255,0,0) vertical(-440)", "a\rb"},
        {"white is dropped before the search", 22, 2, bytes({0x07, 'H', 'i'}), "/style vertical(-20)", "Hi"},
        {"black", 22, 2, bytes({0x00, 'H', 'i'}), "/style color(0,0,0) vertical(-20)", "Hi"},
    };
    for (const auto &c : cases) {
        EBUConverterTeletext converter;
        Tti t{c.text};
        t.vp = c.vp;
        t.jc = c.jc;
        EXPECT_EQ(convert(converter, file({t})),
                  head + QString::fromLatin1(c.style) + u'\r' + QString::fromLatin1(c.lines))
            << c.why;
    }
    EBUConverterTeletext converter;
    EXPECT_EQ(converter.label, QStringLiteral("EBU (STL Binary) Teletext"));
    EXPECT_TRUE(converter.binaryfile);
    Tti fab{QByteArray("FABst 1")};
    EXPECT_EQ(convert(converter, file({fab})), QString()) << "a block the reader skips gives no title";
}

// A title is named by its text, not by the style line the reader puts
// before it (every teletext title has one).
TEST(EBUConverterTeletext, TitlesAreNamedByTheirText)
{
    const auto tally = [](const char *line, const char *why) {
        return QStringLiteral("film.stl: 1 title has an unreadable or reversed time: title 1, \u201c%1\u201d. %2")
            .arg(QString::fromUtf8(line), QString::fromUtf8(why));
    };
    Tti late{bytes({0x03, 'H', 'i', 0x8A, 'b', 'y', 'e'}), bytes({24, 0, 0, 0}), bytes({24, 0, 1, 0})};
    Tti reversed{QByteArray("Hi"), bytes({10, 0, 5, 0}), bytes({10, 0, 3, 0})};
    Tti left{QByteArray("Hi"), bytes({24, 0, 0, 0}), bytes({24, 0, 1, 0})};
    left.jc = 1;
    Tti textless{QByteArray(), bytes({24, 0, 0, 0}), bytes({24, 0, 1, 0})};
    Tti start = left;
    start.text = "one ";
    start.tci = bytes({10, 0, 1, 12});
    start.tco = bytes({10, 0, 3, 0});
    start.ebn = 0x00;
    Tti rest = start;
    rest.text = QByteArray(60, 'b');
    rest.ebn = 0xFF;
    const struct {
        const char *why;
        bool teletext;
        QList<Tti> blocks;
        qsizetype cut; // bytes of the last block the file holds; 128 for all
        QString tally;
        QStringList messages;
    } cases[] = {
        {"a teletext title past the day", true, {late}, 128,
         tally("Hi", "Its time \u201c24:00:00:00\u201d cannot be read."), {}},
        {"a reversed teletext title", true, {reversed}, 128,
         tally("Hi", "It ends at 10:00:03:00, before it begins at 10:00:05:00."), {}},
        {"a justified title", false, {left}, 128, tally("Hi", "Its time \u201c24:00:00:00\u201d cannot be read."), {}},
        {"a teletext title without text", true, {textless}, 128,
         tally("", "Its time \u201c24:00:00:00\u201d cannot be read."), {}},
        {"a teletext title cut short", true, {start, rest}, 60, {},
         {QStringLiteral("film.stl ends inside its last text block, with 60 of its 128 bytes, which goes on with the "
                         "text of title 1, \u201cone\u201d; the title was read without it.")}},
    };
    for (const auto &c : cases) {
        EBUConverterTeletext teletext;
        EBUConverter plain;
        EBUConverter &converter = c.teletext ? teletext : plain;
        Settings settings;
        settings.documentname = QStringLiteral("film.stl");
        const QByteArray stl = file(c.blocks);
        ConverterHarness::convertBytes(converter, stl.left(stl.size() - 128 + c.cut), settings);
        EXPECT_EQ(converter.unusabletimes, c.tally) << c.why;
        EXPECT_EQ(converter.messages, c.messages) << c.why;
    }
}

TEST(EBUConverter, CancelKeepsTheTitlesSoFar)
{
    QList<Tti> blocks;
    for (int i = 0; i < 25; ++i)
        blocks << Tti{"T", bytes({10, 0, 1, 12}), bytes({10, 0, 3, 0}), i + 1};
    EBUConverter converter;
    Settings settings;
    settings.apply(converter);
    CancelToken cancel;
    cancel.cancel();
    converter.cancel = &cancel;
    converter.Convert(ImportContent::fromBytes(file(blocks)), QString());
    EXPECT_EQ(converter.titlelist.titles.size(), 1);
    ASSERT_EQ(converter.edls.size(), 1);
    EXPECT_EQ(converter.edls[0].events.size(), 1);
}

// Files the program's own EBU STL exporter writes come back with their
// times, text, italics and justification.
TEST(EBUConverter, RoundTripOfTheExporter)
{
    const struct {
        const char *encoding;
        const char *text; // UTF-8, CR between lines
    } cases[] = {
        {"Latin", "Gr\u00FC\u00DF Gott\r<i>fran\u00E7ais</i> \u00A3 <u>\u2018x\u2019</u> \u201Cy\u201D \u0131\u0138\u01CE"},
        {"LatinCyrillic", "\u041F\u0440\u0438\u0432\u0435\u0442\r<i>\u043C\u0438\u0440</i>"},
        {"LatinArabic", "\u0633\u0644\u0627\u0645"},
        {"LatinGreek", "\u039A\u03B1\u03BB\u03B7\r\u03BC\u03B5\u03C1\u03B1"},
        {"LatinHebrew", "\u05E9\u05DC\u05D5\u05DD"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString list = "/tc 10:00:01:12 10:00:03:00\r/style left\r" + text +
                             "\r\r/tc 10:00:04:00 10:00:06:24\r/style italic\rplain\r\r"
                             "/tc 11:59:59:24 12:00:00:00\r/style right\rlast";
        const QByteArray stl = ExportFixture::exportBytes(QStringLiteral("EBU (stl binary)"),
                                                          ExportFixture::document(list),
                                                          {{"textencoding", QString::fromLatin1(c.encoding)}});
        ASSERT_GT(stl.size(), 1024) << c.encoding;
        EBUConverter converter;
        EXPECT_EQ(convert(converter, stl),
                  "/file 0001\r/tc 10:00:01:12 10:00:03:00\r/style left\r" + text +
                      "\r\r/file 0002\r/tc 10:00:04:00 10:00:06:24\r<i>plain</i>\r\r"
                      "/file 0003\r/tc 11:59:59:24 12:00:00:00\r/style right\rlast")
            << c.encoding;
        EXPECT_TRUE(converter.messages.isEmpty());
    }
}

// Hand-made files of each character code table, through the session.
TEST(EBUConverter, HandMadeFilesThroughTheSession)
{
    const struct {
        const char *fixture;
        const char *first;
        const char *second;
    } cases[] = {
        {"latin.stl", "Gr\u00FC\u00DF Gott", "<i>fran\u00E7ais</i>"},
        {"cyrillic.stl", "\u041F\u0440\u0438\u0432\u0435\u0442", "\u043C\u0438\u0440"},
        {"arabic.stl", "\u0633\u0644\u0627\u0645", "\u0639\u0644\u064A\u0643\u0645"},
        {"greek.stl", "\u039A\u03B1\u03BB\u03AE", "\u03BC\u03AD\u03C1\u03B1"},
        {"hebrew.stl", "\u05E9\u05DC\u05D5\u05DD", "\u05E2\u05D5\u05DC\u05DD"},
    };
    for (const auto &c : cases) {
        ImportSession session;
        ASSERT_TRUE(session.setFormat(QStringLiteral("EBU (STL Binary)")));
        const ImportStatus status = session.importFile(
            FileRef(TestEnvironment::fixture(QStringLiteral("import/ebu/") + QString::fromLatin1(c.fixture))));
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << c.fixture;
        EXPECT_TRUE(status.messages.isEmpty()) << c.fixture;
        const QString first = QString::fromUtf8(c.first);
        EXPECT_EQ(session.titlelist(), "/file 0001\r/tc 10:00:01:12 10:00:03:00\r/style left\r" + first +
                                           "\r\r/file 0002\r/tc 10:00:04:00 10:00:06:24\r/style right\r" + first +
                                           "\r" + QString::fromUtf8(c.second))
            << c.fixture;
    }
}

// A title at 00:00:00:00 is a title: the exporter's own file of 220 titles,
// the first at zero, comes back whole.
TEST(EBUConverter, TitlesAtZeroComeBack)
{
    QStringList blocks{QStringLiteral("/tc 00:00:00:00 00:00:01:00\rfirst")};
    for (int i = 1; i < 220; ++i) {
        const QString second = QStringLiteral("00:%1:%2").arg(i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        blocks << QStringLiteral("/tc %1:00 %1:10\rT").arg(second);
    }
    const QByteArray stl =
        ExportFixture::exportBytes(QStringLiteral("EBU (stl binary)"), ExportFixture::document(blocks.join("\r\r")));
    EXPECT_EQ(stl.mid(256, 16), QByteArray("0000000000000000")); // TCP and TCF
    EBUConverter converter;
    EXPECT_TRUE(convert(converter, stl).startsWith(QStringLiteral("/file 0001\r/tc 00:00:00:00 00:00:01:00\rfirst\r\r")));
    EXPECT_EQ(converter.titlelist.titles.size(), 220);
}

// A file shaped as broadcast files are: header numbers padded with blanks,
// the first title at 00:00:00:00, ISO 6937 quotation marks and accents, and
// an unused block at the end.
TEST(EBUConverter, BroadcastShapedFile)
{
    for (const char *format : {"EBU (STL Binary)", "EBU (STL Binary) Teletext"}) {
        ImportSession session;
        ASSERT_TRUE(session.setFormat(QLatin1String(format)));
        const ImportStatus status =
            session.importFile(FileRef(TestEnvironment::fixture(QStringLiteral("import/ebu/broadcast.stl"))));
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << format;
        EXPECT_TRUE(status.messages.isEmpty()) << format;
        const QString vertical = QLatin1String(format).endsWith(QLatin1String("Teletext"))
                                     ? QStringLiteral("/style color(255,255,0) vertical(-60)\r")
                                     : QString();
        const QString first = QString::fromUtf8("\u201CGr\u00FC\u00DF Gott,\u201D sagte sie.\r\u2018Ja\u2019 \u2015 \u0137");
        const QString second = QString::fromUtf8("<i>Dzie\u0144 dobry</i> \u0131");
        EXPECT_EQ(session.titlelist(), "/file 0001\r/tc 00:00:00:00 00:00:02:10\r" + vertical + first + "\r\r" +
                                           "/file 0002\r/tc 00:00:03:00 00:00:05:00\r" + vertical + second)
            << format;
    }
}


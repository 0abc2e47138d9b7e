/*
 * Builds lists of title blocks parted by empty lines and checks the titles, edls and messages they
 * give. A block's first line holds number and times, its second is not read, and the rest is text
 * behind six leading characters that are cut off. Most tests hand text with bare CR line ends to
 * the converter; the one on the end of the list imports bytes through a session, to see the
 * messages a user gets. The last two tests contrast a run that fails, which leaves nothing, with
 * one that is cancelled, which keeps its titles.
 */
#include "ConverterHarness.h"

#include "import/ImportSession.h"
#include "import/StructuredTitlesConverter.h"
#include "platform/CancelToken.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

namespace {

// A header laid out like a title block, which is never read.
const QString header = QStringLiteral("0009   11:00:00:00,11:00:01:00\rnot read\r123456Header\r\r");

// Puts no line end after the last line, so a caller joining two blocks has to add "\r\r": one to
// end the line and one for the empty line that parts them.
QString block(const char *number, const char *times, const QStringList &text)
{
    // "second line" stands where text is not read. It shows up in a result only when the block is
    // read one line out of step.
    QString b = QString::fromLatin1(number) + QStringLiteral("   ") + QString::fromLatin1(times)
              + QStringLiteral("\rsecond line");
    for (const QString &line : text)
        b += QStringLiteral("\r") + line;
    return b;
}

} // namespace

TEST(StructuredTitlesConverter, TitleBlocksBecomeTitles)
{
    struct Case { const char *why; QString text; const char *dump; };
    // With two empty lines between blocks, the second becomes the first line of the next block.
    // Its number and times then stand in the unread second line, and "second line" is taken as
    // text, of which " line" is left after six characters. As such a block has no out time, its
    // text joins the title before.
    const Case cases[] = {
        {"a title block",
         header + block("0001", "10:00:01:00,10:00:03:12,ignored", {"123456Hello", "123456World"}),
         "/file 0001\r/tc 10:00:01:00 10:00:03:12\rHello\rWorld"},
        {"a short text line is empty", header + block("0002", "10:00:01:00,10:00:03:12", {"12345", "123456"}),
         "/file 0002\r/tc 10:00:01:00 10:00:03:12\r"}, // the block ends in one empty line
        {"an empty out time adds to the title before",
         header + block("0001", "10:00:01:00,10:00:03:12", {"123456A"}) + QStringLiteral("\r\r")
             + block("0002", "10:00:04:00,", {"123456B"}),
         "/file 0001\r/tc 10:00:01:00 10:00:03:12\rA\rB"},
        {"two empty lines: the next block's lines from its second on go to the title before",
         header + block("0001", "10:00:01:00,10:00:03:12", {"123456A"}) + QStringLiteral("\r\r\r")
             + block("0002", "10:00:04:00,10:00:05:00", {"123456B"}),
         "/file 0001\r/tc 10:00:01:00 10:00:03:12\rA\r line\rB"},
        {"only a header", header, ""},
    };
    for (const Case &c : cases) {
        for (const char *rate : {"25", "29.97"}) {
            StructuredTitlesConverter converter;
            Settings settings{QString::fromLatin1(rate)};
            // The times are taken over as written, whatever the rate.
            EXPECT_EQ(ConverterHarness::convert(converter, c.text, settings), QString::fromUtf8(c.dump))
                << c.why << " at " << rate;
            // Holds for the header-only case too: a list without titles still gives one edl and no
            // message.
            EXPECT_EQ(converter.edls.size(), 1) << c.why;
            EXPECT_TRUE(converter.messages.isEmpty()) << c.why;
        }
    }
}

// The block whose in time is "--:--:--:--" ends the list, as the format's
// writers end it: a list that ends there says nothing, and the blocks after
// it (none of only empty lines) are counted. An out point not set is no
// end: its title is kept untimed and named, and the later ones are read.
TEST(StructuredTitlesConverter, TheEndBlockEndsTheList)
{
    // Already ends with the parting empty line, so the cases can append their next block directly.
    const QString first = header + block("0001", "10:00:01:00,10:00:03:12", {"123456A"}) + QStringLiteral("\r\r");
    // Its text END must not appear in any expected list: the end block itself gives no title.
    const QString end = block("9999", "--:--:--:--,--:--:--:--", {"123456END"});
    const QString later = block("0003", "10:00:06:00,10:00:07:00", {"123456C"});
    const QString firstOnly = QStringLiteral("/file 0001\r/tc 10:00:01:00 10:00:03:12\rA");
    // The expected list wherever the end mark stops the reading after the first block.
    const struct {
        const char *why;
        QString file;
        QString list;
        // The complete messages, so an empty list means that nothing at all may be said. The three
        // empty lines between the two later blocks must not raise the count above 2.
        QStringList told;
    } cases[] = {
        {"the end block last", first + end, firstOnly, {}},
        {"empty lines after it", first + end + QStringLiteral("\r\r\r\r\r"), firstOnly, {}},
        {"blanks beside the mark", first + QStringLiteral("9999    --:--:--:-- ,--:--:--:--"), firstOnly, {}},
        {"blocks after it", first + end + QStringLiteral("\r\r") + later + QStringLiteral("\r\r\r\r") + later,
         firstOnly,
         {QStringLiteral("film.txt: 2 blocks after the end of the list (the block whose in time is --:--:--:--) were "
                         "not read.")}},
        {"an in time of the mark before a block",
         first + block("0002", "--:--:--:--,10:00:05:00", {"123456B"}) + QStringLiteral("\r\r") + later, firstOnly,
         {QStringLiteral("film.txt: 1 block after the end of the list (the block whose in time is --:--:--:--) was "
                         "not read.")}},
        {"an out point not set",
         first + block("0002", "10:00:04:00,--:--:--:--", {"123456B"}) + QStringLiteral("\r\r") + later,
         QStringLiteral("/file 0001\r/tc 10:00:01:00 10:00:03:12\rA\r\r/file 0002\rB\r\r"
                        "/file 0003\r/tc 10:00:06:00 10:00:07:00\rC"),
         {QString::fromUtf8("film.txt: 1 title has an unreadable or reversed time: title 2, \u201cB\u201d. "
                            "Its time \u201c--:--:--:--\u201d cannot be read.")}},
    };
    for (const auto &c : cases) {
        ImportSession session;
        // The blocks are built with CR and sent as CRLF bytes, so this test also covers decoding
        // and line ends, which the tests working on text do not reach.
        const ImportStatus status = ConverterHarness::importBytes(
            session, QStringLiteral("Structured Titles"), QStringLiteral("UTF-8"), QStringLiteral("film.txt"),
            QString(c.file).replace(u'\r', QStringLiteral("\r\n")).toUtf8());
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << c.why;
        EXPECT_EQ(session.titlelist(), c.list) << c.why;
        EXPECT_EQ(status.messages, c.told) << c.why;
    }
}

// A block without an out time adds its text to the title before, and the first block has none. The
// whole run is then given up: the good second block gives no title either, and no edl is made.
TEST(StructuredTitlesConverter, TextBeforeTheFirstTitleEndsWithTheSupportMessage)
{
    StructuredTitlesConverter converter;
    Settings settings;
    ConverterHarness::convert(converter,
                              header + block("0001", "10:00:01:00,", {"123456A"}) + QStringLiteral("\r\r")
                                  + block("0002", "10:00:04:00,10:00:05:00", {"123456B"}),
                              settings);
    EXPECT_TRUE(converter.titlelist.titles.isEmpty());
    EXPECT_TRUE(converter.edls.isEmpty());
    // Must stop the test when it fails, as the next line reads the first message.
    ASSERT_EQ(converter.messages.size(), 1);
    EXPECT_TRUE(converter.messages[0].startsWith(QStringLiteral("Could not convert the file.")));
}

TEST(StructuredTitlesConverter, CancelKeepsTheTitlesSoFar)
{
    StructuredTitlesConverter converter;
    Settings settings;
    // Convert is called directly below, so the settings have to be put on the converter by hand
    // first.
    settings.apply(converter);
    CancelToken cancel;
    // Cancelled before the run starts, so the first check the converter makes already finds it.
    // The converter is given only a pointer, and the token has to outlive the call.
    cancel.cancel();
    converter.cancel = &cancel;
    converter.Convert(ImportContent::fromText(header + block("0001", "10:00:01:00,10:00:03:12", {"123456A"})
                                              + QStringLiteral("\r\r")
                                              + block("0002", "10:00:04:00,10:00:05:00", {"123456B"})),
                      QString());
    // One title of two: the first block is still turned into a title before the cancel takes
    // effect, and the list is closed with its edl as in a full run.
    EXPECT_EQ(converter.titlelist.titles.size(), 1);
    EXPECT_EQ(converter.edls.size(), 1);
}

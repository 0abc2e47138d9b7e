/*
 * Imports small files through an ImportSession and then calls TabsAsBlanks::give on title lists
 * directly, to pin down what becomes of a tab inside a title's text. The first test runs each
 * reader twice, once for a document and once not, and compares both the list and the messages. The
 * second skips the readers and checks which lines of a list are rewritten and how the titles are
 * counted.
 */
#include "ConverterHarness.h"
#include "TestText.h"

#include "import/ImportSession.h"
#include "import/TabsAsBlanks.h"

#include <gtest/gtest.h>

namespace {

// Follows the file name in the message, hence the leading colon. The quoted text already shows the
// blank in place of the tab.
const QString told = s(": title 1, \u201ca /tc 00:00:20:00 00:00:21:00\u201d, held a tab in its text, given as a blank: "
                       "a document's title list takes a tab for a line end.");

} // namespace

// Whatever the reader, a tab in a title's text enters a document's list as
// a blank, told; a job's list keeps it.
TEST(TabsAsBlanks, EachReadersTextGoesToADocumentWithABlank)
{
    // Each file holds one title whose text after the tab looks like a timing command. Were the tab
    // taken for a line end, that part would stand on a line of its own and read as a second /tc.
    const struct {
        const char *format;
        const char *name;
        const char *file;
    } readers[] = {
        {"Subrip (.srt)", "film.srt", "1\n00:00:01,000 --> 00:00:02,000\na\t/tc 00:00:20:00 00:00:21:00\n"},
        {"Substation Alpha (.ssa)", "film.ssa",
         "[Script Info]\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
         "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a\t/tc 00:00:20:00 00:00:21:00\n"},
        {"QuickTime", "film.txt",
         "{QTtext} {font:Geneva}\n[00:00:01.000]\na\t/tc 00:00:20:00 00:00:21:00\n[00:00:02.000]\n"},
        // A reader around an exporter.
        {"Digital Cinema Distribution Master Subtitle", "film.xml",
         "<?xml version=\"1.0\"?><SubtitleReel xmlns=\"http://www.smpte-ra.org/schemas/428-7/2010/DCST\">"
         "<EditRate>25 1</EditRate><TimeCodeRate>25</TimeCodeRate><SubtitleList>"
         "<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:00\" TimeOut=\"00:00:02:00\">"
         "<Text>a\t/tc 00:00:20:00 00:00:21:00</Text></Subtitle></SubtitleList></SubtitleReel>"},
    };
    for (const auto &reader : readers) {
        SCOPED_TRACE(reader.format);
        for (const bool forDocument : {true, false}) {
            ImportSession session;
            session.setForDocument(forDocument);
            const ImportStatus status = ConverterHarness::importBytes(session, s(reader.format), s("UTF-8"),
                                                                     s(reader.name), reader.file);
            ASSERT_EQ(status.outcome, ImportOutcome::Converted);
            const QString line = forDocument ? s("a /tc 00:00:20:00 00:00:21:00") : s("a\t/tc 00:00:20:00 00:00:21:00");
            // The end of the list is compared, so whatever a reader puts before the timing line
            // doesn't matter, while the text must still be one line directly after it.
            EXPECT_TRUE(session.titlelist().endsWith(s("/tc 00:00:01:00 00:00:02:00\r") + line))
                << session.titlelist().toStdString();
            // Comparing with forDocument checks both ways: the message must be there for a
            // document and absent otherwise.
            EXPECT_EQ(status.messages.contains(s(reader.name) + told), forDocument) << status.messages.join(u'\n').toStdString();
        }
    }
}

// Only text lines change: a command line keeps its tab, an escaped text line
// its escape, and each title is counted once.
TEST(TabsAsBlanks, TextLinesAreGivenBlanksAndCommandLinesStand)
{
    // In the last case title 2 has tabs on two lines but counts once, so with title 3 the message
    // says 2 titles. The list keeps the escape "//x" while the message quotes the text as "/x". A
    // tab at the start of a line becomes a blank, which the quoted text leaves out.
    const struct {
        const char *list;
        const char *given;
        const char *message; // after "film.srt: "; "" for none
    } cases[] = {
        {"/file 0001\r/tc 00:00:01:00 00:00:02:00\rplain", "/file 0001\r/tc 00:00:01:00 00:00:02:00\rplain", ""},
        {"/style\tbold\rplain", "/style\tbold\rplain", ""},
        {"/tc 00:00:01:00 00:00:02:00\r\t/tc 00:00:20:00 00:00:21:00",
         "/tc 00:00:01:00 00:00:02:00\r /tc 00:00:20:00 00:00:21:00",
         "title 1, \u201c/tc 00:00:20:00 00:00:21:00\u201d, held a tab in its text, given as a blank: a document's "
         "title list takes a tab for a line end."},
        {"one\r\r//x\t/file x.tif\r\ta\t\tb\r\rthree\tfour",
         "one\r\r//x /file x.tif\r a  b\r\rthree four",
         "2 titles held a tab in their text, given as a blank (the first is title 2, \u201c/x /file x.tif\u201d): a "
         "document's title list takes a tab for a line end."},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.list);
        // give rewrites the list it is handed, so each case needs its own variable to compare
        // afterwards.
        QString list = s(row.list);
        const QStringList messages = TabsAsBlanks::give(list, s("film.srt"));
        EXPECT_EQ(list, s(row.given));
        EXPECT_EQ(messages, *row.message ? QStringList{s("film.srt: ") + s(row.message)} : QStringList());
    }
}

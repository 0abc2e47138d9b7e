/*
 * Tests SoftNI SUB in both directions: documents exported to bytes, and file text imported back
 * into "/tc" notation. In the file a title's text lines come first and a timing line closes them,
 * so the reader knows a title's times only after its text. The tests cover what the writer drops
 * or rewrites, what the reader takes as marks, and whether written text survives a round trip.
 */
#include "ExportFixture.h"

#include "export/SoftniSUBConverter.h"

#include <gtest/gtest.h>

namespace {

// The result stays undecoded because the writer uses a DOS code page, which the tests check byte
// by byte.
QByteArray softni(const QString &titlelist, const QString &rate = QStringLiteral("25"),
                  const ExportFixture::Options &options = {})
{
    return ExportFixture::exportBytes(QStringLiteral("SoftNI SUB"), ExportFixture::document(titlelist, rate),
                                      options);
}

// A new reader for each call keeps the cases independent of each other.
QString readSoftni(const QString &text)
{
    SoftniSUBConverter reader;
    return ExportFixture::importText(reader, text);
}

// The italic tag in the second title is there to be lost: the writer puts out plain "Good", and
// reading the file back cannot restore the face.
const char *const twoTitles = "/tc 00:00:01:00 00:00:02:12\rHello\r\r/tc 00:00:03:00 00:00:04:00\r<i>Good</i>\rbye";

TEST(SoftniWriter, TextLinesThenTimingLineInDosLatin1)
{
    // Frames follow a dot instead of a colon, so 00:00:02:12 becomes 00:00:02.12. No line end
    // follows the last timing line.
    EXPECT_EQ(softni(twoTitles), QByteArray("Hello\r\n00:00:01.00\\00:00:02.12\r\n"
                                            "Good\r\nbye\r\n00:00:03.00\\00:00:04.00"));
    // CP 850 holds o umlaut at 0x94.
    EXPECT_EQ(softni("/tc 00:00:01:00 00:00:02:00\rw\u00f6rld"), QByteArray("w\x94rld\r\n00:00:01.00\\00:00:02.00"));
}

TEST(SoftniWriter, EveryTitleWithTheOffset)
{
    // Times wrap at midnight: 23:30 plus one hour is written as 00:30, although the title then
    // ends before it starts. Missing times count as zero and are shifted as well, which gives
    // 00:00:10.00 twice for an offset of ten seconds. Drop-frame times lose their semicolon to the
    // same dot.
    const struct {
        const char *rate;
        const char *list;
        ExportFixture::Options options;
        const char *file;
    } cases[] = {
        {"25", "/tc 10:00:00:00 23:30:00:00\rLate", {{"applyoffsetvalue", "01:00:00:00"}},
         "Late\r\n11:00:00.00\\00:30:00.00"},
        {"25", "/tc 10:00:00:00 10:00:01:00\rLate", {{"applyoffset", false}, {"applyoffsetvalue", "01:00:00:00"}},
         "Late\r\n10:00:00.00\\10:00:01.00"},
        {"29.97 DF", "/tc 00:01:00;02 00:01:01;00\rx", {}, "x\r\n00:01:00.02\\00:01:01.00"},
        // Untimed and textless titles are written too.
        {"25", "No timing\r\r/tc 00:00:05:00 00:00:06:00\r/comment", {},
         "No timing\r\n00:00:00.00\\00:00:00.00\r\n00:00:05.00\\00:00:06.00"},
        {"25", "No timing", {{"applyoffsetvalue", "00:00:10:00"}}, "No timing\r\n00:00:10.00\\00:00:10.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(softni(c.list, c.rate, c.options), QByteArray(c.file)) << c.list;
}

// A text line its readers would take for a mark, the end mark or a timing
// line (blanks beside its labels no part of them) is written otherwise,
// and the warning quotes what was written; the reader keeps it as text.
TEST(SoftniWriter, LinesOfTheFormatsOwnFormsWrittenOtherwise)
{
    // A timing line is defused by turning its backslash into a slash, and a mark at the start of a
    // line by a blank before it; the third case needs both. The end mark is recognised in either
    // case, but only when it fills the line. A null change leaves that case's warnings unchecked.
    const struct {
        const char *text;
        const char *written;
        const char *change;
    } cases[] = {
        {"00:00:09.00\\00:00:10.00", "00:00:09.00/00:00:10.00",
         "\"00:00:09.00\\00:00:10.00\" \u2192 \"00:00:09.00/00:00:10.00\""},
        {" 00:00:09.00 \\ 00:00:10.00", " 00:00:09.00 / 00:00:10.00",
         "\" 00:00:09.00 \\ 00:00:10.00\" \u2192 \" 00:00:09.00 / 00:00:10.00\""},
        {"{00:00:09.00\\00:00:10.00", " {00:00:09.00/00:00:10.00", nullptr},
        {"*code*", "* code*", "\"*CODE*\" \u2192 \"* code*\""},
        {"*CODE* inside", "*CODE* inside", nullptr},
        {"[bracket]", " [bracket]", "\"[\" \u2192 \" [\""},
    };
    for (const auto &c : cases) {
        // The session is driven by hand here because the softni helper returns the bytes alone,
        // and the warnings are needed too.
        ExportSession session;
        session.SetFormat(QStringLiteral("SoftNI SUB"));
        session.SetDocument(
            ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + QString::fromUtf8(c.text)));
        const ExportSession::Result file = session.RunPreview(session.TakeSnapshot());
        const QByteArray written = QByteArray(c.written) + "\r\n00:00:01.00\\00:00:02.00";
        EXPECT_EQ(file.bytes, written) << c.text;
        if (c.change)
            EXPECT_EQ(file.warnings, QStringList{QStringLiteral("This format reads part of the text of title 1 as its "
                                                                "own marks, so it was written otherwise: ")
                                                 + QString::fromUtf8(c.change) + u'.'})
                << c.text;
        // Read back, the title must hold the text as it was written, including an added leading
        // blank, and must not be split or turned italic.
        EXPECT_EQ(readSoftni(QString::fromLatin1(file.bytes)),
                  QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + QString::fromLatin1(c.written))
            << c.text;
    }
}

TEST(SoftniReader, TimingLinesCloseTheirTitles)
{
    // An opening brace or bracket, or a closing brace, at the very start makes the whole line
    // italic and is removed. Later in the line a closing bracket is dropped but a closing brace
    // stays, so "{Quiet please}" keeps its last character. The up prefix is taken off first, which
    // lets the brace in "<UP12>{Lifted}" still count as the start. A leading slash is doubled in
    // the list, so that it is not taken for a command there.
    const struct {
        const char *why;
        const char *file;
        const char *list;
    } cases[] = {
        {"what the writer writes", "Hello\r\n00:00:01.00\\00:00:02.12\r\nGood\r\nbye\r\n00:00:03.00\\00:00:04.00",
         "/tc 00:00:01:00 00:00:02:12\rHello\r\r/tc 00:00:03:00 00:00:04:00\rGood\rbye"},
        {"blanks beside the labels are no part of them",
         " 00:00:01.00\\00:00:02.12 \r\n00:00:01.00 \\ 00:00:2.12",
         "/tc 00:00:01:00 00:00:02:12\r\r/tc 00:00:01:00 00:00:02:12"},
        {"a timing line needs a colon", "00.00.01.00\\00.00.02.12\r\n00:00:01.00\\00:00:02.12",
         "/tc 00:00:01:00 00:00:02:12\r00.00.01.00\\00.00.02.12"},
        {"blank lines are skipped, trailing text dropped", "  \r\nHi\r\n\r\n00:00:01:00\\00:00:02:00\r\nOrphan",
         "/tc 00:00:01:00 00:00:02:00\rHi"},
        {"a title without text", "00:00:01.00\\00:00:02.00\r\n00:00:03.00\\00:00:04.00",
         "/tc 00:00:01:00 00:00:02:00\r\r/tc 00:00:03:00 00:00:04:00"},
        {"italic marks", "{Quiet please}\r\n[Quiet] please\r\n}x\r\n [not at the start]\r\n00:00:01.00\\00:00:02.00",
         "/tc 00:00:01:00 00:00:02:00\r<i>Quiet please}</i>\r<i>Quiet please</i>\r<i>x</i>\r [not at the start]"},
        {"the up prefix", "<up01>Text\r\n<UP12>{Lifted}\r\n00:00:01.00\\00:00:02.00",
         "/tc 00:00:01:00 00:00:02:00\rText\r<i>Lifted}</i>"},
        {"a line of the up prefix alone is left out", "<up01>\r\nText\r\n<up02>\r\n00:00:01.00\\00:00:02.00",
         "/tc 00:00:01:00 00:00:02:00\rText"},
        {"a line that begins with a slash stays text", "/style italic\r\n00:00:01.00\\00:00:02.00",
         "/tc 00:00:01:00 00:00:02:00\r//style italic"},
        // The end mark ends the reading on a line of its own; inside a line it is text.
        {"nothing after a line of *CODE*",
         "Hi\r\n00:00:01.00\\00:00:02.00\r\nA *code* inside\r\n00:00:03.00\\00:00:04.00\r\n *CODE* \r\n"
         "Lost\r\n00:00:05.00\\00:00:06.00",
         "/tc 00:00:01:00 00:00:02:00\rHi\r\r/tc 00:00:03:00 00:00:04:00\rA *code* inside"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readSoftni(QString::fromUtf8(c.file)), QString::fromUtf8(c.list)) << c.why;
}

TEST(SoftniReader, WhatItWritesReadsBackWithTheOffset)
{
    const QByteArray file = softni(twoTitles, "25", {{"applyoffsetvalue", "01:00:00:00"}});
    // One reader serves both imports on purpose: titles left over from the first file would show
    // up in the second result.
    SoftniSUBConverter reader;
    EXPECT_EQ(ExportFixture::importText(reader, QString::fromLatin1(file)),
              "/tc 01:00:01:00 01:00:02:12\rHello\r\r/tc 01:00:03:00 01:00:04:00\rGood\rbye");
    // A second file read by the same reader gives its own titles only.
    EXPECT_EQ(ExportFixture::importText(reader, "x\r\n00:00:01.00\\00:00:02.00"), "/tc 00:00:01:00 00:00:02:00\rx");
}

} // namespace

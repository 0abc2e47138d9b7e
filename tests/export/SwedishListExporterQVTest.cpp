/*
 * Checks the "Scantitling" list in both directions: written from the editor's title text through
 * ExportFixture and compared as bytes, and read back through SwedishListExporterQV into that title
 * text. In the title text a carriage return ends a line, an empty line ends a title and "/tc"
 * carries the in and out times. The last test feeds the writer's output to the reader, so both
 * sides must agree on header, encoding and block separator.
 */
#include "ExportFixture.h"
#include "TestEnvironment.h"
#include "TimecodeListCases.h"

#include "export/SwedishListExporterQV.h"

#include <gtest/gtest.h>

namespace {

// Picks the format by name. With options left empty the export runs on its defaults, which is how
// the first test sees CRLF line ends and Latin-1.
QByteArray scantitling(const QString &titlelist, const QString &rate = QStringLiteral("25"),
                       const ExportFixture::Options &options = {})
{
    return ExportFixture::exportBytes(QStringLiteral("Scantitling"), ExportFixture::document(titlelist, rate),
                                      options);
}

// Makes a new reader for each call, so no rate or warnings carry over between cases. A test that
// looks at warnings has to hold its own reader.
QString readScantitling(const QString &text, const QString &framerate = QStringLiteral("25"))
{
    SwedishListExporterQV reader;
    return ExportFixture::importText(reader, text, framerate);
}

TEST(ScantitlingWriter, NumberedBlocksInWindowsLatin1ByDefault)
{
    // Four titles give three blocks. The second has no out time, so it is left out and uses up no
    // number: the title at 10:00:05:00 becomes block 2. Tags are dropped, and the last block ends
    // with one line end, without the empty line that separates blocks.
    EXPECT_EQ(scantitling("/tc 10:00:01:12 10:00:03:00\r<i>Hello</i>\rw\u00f6rld\r\r"
                          "/tc 10:00:04:00 \rIn point only\r\r"
                          "/tc 10:00:05:00 10:00:06:00\r/comment without text\r\r"
                          "/tc 10:00:07:00 10:00:08:00\rLast"),
              QByteArray("1.  10:00:01.12  10:00:03.00\r\nHello\r\nw\xf6rld\r\n\r\n"
                         // A title without text writes its empty text line.
                         "2.  10:00:05.00  10:00:06.00\r\n\r\n\r\n"
                         "3.  10:00:07.00  10:00:08.00\r\nLast\r\n"));
}

TEST(ScantitlingWriter, PointBeforeTheFramesAtEachRate)
{
    // The expected bytes are the same for all rates: whatever stands before the frames in the
    // title's timecode, the list has a point.
    for (const QString &rate : TimecodeListCases::rates) {
        const QString in = TimecodeListCases::timecodeAt(rate, "01:00:00", "02");
        const QString out = TimecodeListCases::timecodeAt(rate, "01:00:01", "00");
        EXPECT_EQ(scantitling(QStringLiteral("/tc %1 %2\rx").arg(in, out), rate, {{"lineending", "Unix"}}),
                  QByteArray("1.  01:00:00.02  01:00:01.00\nx\n"))
            << rate.toStdString();
    }
}

TEST(ScantitlingWriter, EmptyWithoutATimedTitle)
{
    // One title has only an in time and the other has none, so the file has no bytes at all, not
    // even a line end.
    EXPECT_EQ(scantitling("/tc 10:00:00:00 \rA\r\rNo timing"), QByteArray());
}

TEST(ScantitlingTimes, ConvertTC)
{
    // With frames beyond the rate, 10:00:01.30 at 25 is one whole second and 5 frames, hence
    // 10:00:02:05. At 29.97 the result has the drop-frame semicolon although the input has a
    // colon.
    const struct {
        const char *framerate;
        const char *text;
        const char *expected;
    } cases[] = {
        {"25", " 10:00:01.12 ", "10:00:01:12"},
        {"25", "10:00:01.30", "10:00:02:05"}, // frames beyond the rate carry
        {"25", "no digits", "00:00:00:00"},
        {"29.97", "10:00:01:12", "10:00:01;12"},
        {"23.98", "00:59:59.23", "00:59:59:23"},
        {"", "10:00:01.12", "10000112"}, // no import rate: the digits
    };
    for (const auto &c : cases) {
        SwedishListExporterQV reader;
        // For the empty rate the key stays unset, so the case covers a reader that was never given
        // a rate.
        if (*c.framerate)
            reader.dict.setValue(QStringLiteral("framerate"), QString::fromLatin1(c.framerate));
        EXPECT_EQ(reader.convertTC(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected))
            << c.framerate << " " << c.text;
    }
    // The way out is static and needs no rate: it trims the text and puts a point before the
    // frames, even where a semicolon stood.
    EXPECT_EQ(SwedishListExporterQV::convertTCexport(" 01:00:00;02 "), "01:00:00.02");
}

TEST(ScantitlingReader, BlockSplitting)
{
    // The titles expected from the two sample blocks. Block number 1 comes back as "/file 0001",
    // padded to four digits, and the point before the frames as the colon of the default rate 25.
    const QString hello = QStringLiteral("/file 0001\r/tc 10:00:01:12 10:00:03:00\rHello");
    const QString bye = QStringLiteral("/file 0002\r/tc 10:00:04:00 10:00:05:00\rBye");
    // Only a truly empty line separates blocks; a line holding just a blank does not. That is why
    // a header directly under "Hello" stays text of the first title, while extra empty lines
    // before a header do no harm. A block whose header lacks a valid time is dropped together with
    // its text, and the titles around it are kept.
    const struct {
        const char *why;
        const char *list;
        QString expected;
    } cases[] = {
        {"one empty line between blocks",
         "1.  10:00:01.12  10:00:03.00\nHello\n\n2.  10:00:04.00  10:00:05.00\nBye", hello + "\r\r" + bye},
        {"two empty lines: the second block's header follows its empty line",
         "1.  10:00:01.12  10:00:03.00\nHello\n\n\n2.  10:00:04.00  10:00:05.00\nBye", hello + "\r\r" + bye},
        {"three empty lines: an empty block between",
         "1.  10:00:01.12  10:00:03.00\nHello\n\n\n\n2.  10:00:04.00  10:00:05.00\nBye", hello + "\r\r" + bye},
        {"a header without an empty line before it is a text line",
         "1.  10:00:01.12  10:00:03.00\nHello\n2.  10:00:04.00  10:00:05.00\nBye",
         hello + "\r2.  10:00:04.00  10:00:05.00\rBye"},
        {"runs of blanks separate, a tab among them",
         "1.     10:00:01.12  10:00:03.00\nHello\n\n2.\t10:00:04.00 \t10:00:05.00\nBye", hello + "\r\r" + bye},
        {"a header without an out time makes no title",
         "1.  10:00:01.12\nHello\n\n2.  10:00:04.00  10:00:05.00\nBye", bye},
        {"the final line end adds no line; text lines are trimmed",
         "1.  10:00:01.12  10:00:03.00\n  Hello  \n", hello},
        // Kept, it would end the title's block before "Hello".
        {"a blank line inside a block is left out, further pieces are ignored",
         "1.  10:00:01.12  10:00:03.00  extra\n \nHello", hello},
        {"a header whose times are no times makes no title",
         "1.  10:00:01.12  10:00:03.00\nHello\n\n2.  x  y\nLost\n\nx  y  z\nLost", hello},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readScantitling(QString::fromUtf8(c.list)), c.expected) << c.why;
}

// Blocks without a header are told once, with their count and the first
// named by its line; a list without any title is refused.
TEST(ScantitlingReader, SkippedBlocksAreToldAndAListWithoutTitlesIsRefused)
{
    // The same reader serves all four imports, which shows that each import starts its warnings
    // afresh.
    SwedishListExporterQV reader;
    ExportFixture::importText(reader, "1.  10:00:01.12  10:00:03.00\nHello\n\n2.  x  y\nLost\n\nx  y  z\nLost");
    EXPECT_EQ(reader.warnings, QStringList{"2 blocks were skipped: their first lines hold no number, in time and out "
                                           "time. The first is at line 4: \u201c2.  x  y\u201d."});
    // Empty lines before a block's header count.
    ExportFixture::importText(reader, "1.  10:00:01.12  10:00:03.00\n\n\n\n  \nno header\nLost");
    EXPECT_EQ(reader.warnings, QStringList{"1 block was skipped: its first line holds no number, in time and out "
                                           "time. It is at line 6: \u201cno header\u201d."});
    ExportFixture::importText(reader, "1.  10:00:01.12  10:00:03.00\nHello");
    // A list without skipped blocks leaves no warning from the import before it.
    EXPECT_EQ(reader.warnings, QStringList());
    EXPECT_THROW(ExportFixture::importText(reader, "x  y  z\nHello"), ExportError);
}

TEST(ScantitlingReader, DropFrameRateGivesSemicolons)
{
    // The in time has a point and the out time a colon before the frames. Both are accepted, and
    // both come out with a semicolon because of the rate.
    EXPECT_EQ(readScantitling("1.  10:00:01.12  10:00:03:00\r\nx", "29.97"),
              "/file 0001\r/tc 10:00:01;12 10:00:03;00\rx");
}

TEST(ScantitlingReader, LongDigitStringsAreBounded)
{
    // Twenty nines do not fit in 32 bits. The number is held at 2147483647, the largest signed
    // value, and the title is kept.
    const QString list = readScantitling("99999999999999999999.  10:00:01.00  10:00:02.00\nx");
    EXPECT_EQ(list, "/file 2147483647\r/tc 10:00:01:00 10:00:02:00\rx");
}

TEST(ScantitlingReader, WhatItWritesReadsBackWithEmptyTitles)
{
    // The document and the import name a rate differently: what is written at "29.97 DF" is read
    // at "29.97", and both give drop-frame times.
    const struct {
        const char *documentRate;
        const char *importRate;
    } rates[] = {{"25", "25"}, {"29.97 DF", "29.97"}, {"23.98", "23.98"}};
    for (const auto &rate : rates) {
        // Builds each time for the document's rate, so that the input and the expected text carry
        // the same frame separator.
        const auto at = [&](const char *hms, const char *frames) {
            return TimecodeListCases::timecodeAt(rate.documentRate, hms, frames);
        };
        const QString list = QStringLiteral("/tc %1 %2\r<b>Bold</b> one\r  two\r\r"
                                            "/tc %3 %4\r/comment only\r\r"
                                            "/tc %5 %6\rThree")
                                 .arg(at("10:00:01", "12"), at("10:00:03", "00"), at("10:00:04", "00"),
                                      at("10:00:05", "00"), at("10:00:06", "00"), at("10:00:07", "01"));
        // Readers take the blanks before "two" for none of it: the export
        // writes the line without them and says so.
        TestEnvironment::interaction().expectMessage(QString::fromUtf8(
            "This format reads part of the text of title 1 as its own marks, so it was written otherwise: "
            "\"  two\" \u2192 \"two\"."));
        // Written in the default Latin-1, hence fromLatin1 when it is read below. The title with
        // only a comment is written with an empty text line, so it comes back as title 2 without
        // text and the third keeps its number.
        const QByteArray file = scantitling(list, rate.documentRate, {{"lineending", "Unix"}});
        EXPECT_EQ(readScantitling(QString::fromLatin1(file), rate.importRate),
                  QStringLiteral("/file 0001\r/tc %1 %2\rBold one\rtwo\r\r"
                                 "/file 0002\r/tc %3 %4\r\r"
                                 "/file 0003\r/tc %5 %6\rThree")
                      .arg(at("10:00:01", "12"), at("10:00:03", "00"), at("10:00:04", "00"),
                           at("10:00:05", "00"), at("10:00:06", "00"), at("10:00:07", "01")))
            << rate.documentRate;
        // A message is expected anew for each rate. One still pending here would mean that the
        // export did not tell of the changed line.
        EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0) << rate.documentRate;
    }
}

} // namespace

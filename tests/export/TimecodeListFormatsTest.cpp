// What the timecode-list formats share: a text file under its label with a
// name of its own, and the offset sums of those that apply "applyoffset".
#include "ExportFixture.h"
#include "TimecodeListCases.h"
#include "TestEnvironment.h"

#include "export/ExportRegistry.h"
#include "export/TitleExporterQV.h"

#include <gtest/gtest.h>

namespace {

// An offset option and what it makes of a title's in and out point: sums
// wrap within the day, drop frame skips its labels.
struct OffsetCase {
    // Goes to the document as its rate and so decides how many frames a second of labels holds and
    // which labels are skipped.
    const char *rate;
    // Passed as "applyoffset". When false the offset text is still handed over, and the times must
    // come out unchanged.
    bool apply;
    // A leading "-" makes the offset a subtraction.
    const char *offset;
    // The two points are shifted independently and need not be in order: one case runs from
    // 10:00:00:00 to 00:30:00:00.
    const char *in, *out;
    const char *writtenIn, *writtenOut;
};

// Worked at 25: 00:30:00:00 less one hour passes midnight and gives 23:30:00:00. Worked at 23.98,
// with 24 frames to a label second: 23:59:59:23 plus one frame gives 00:00:00:00. With drop frame,
// 00:00:59;29 plus one frame lands on 00:01:00;02, and taking one frame away leads back.
const OffsetCase offsetCases[] = {
    {"25", true, "01:00:00:00", "09:59:59:00", "10:00:01:00", "10:59:59:00", "11:00:01:00"},
    {"25", false, "01:00:00:00", "09:59:59:00", "10:00:01:00", "09:59:59:00", "10:00:01:00"},
    {"25", true, "-01:00:00:00", "10:00:00:00", "00:30:00:00", "09:00:00:00", "23:30:00:00"},
    {"25", true, "00:00:00:00", "00:00:01:00", "00:00:02:00", "00:00:01:00", "00:00:02:00"},
    // 00:01:00;00 and ;01 do not exist; 00:10:00;00 does.
    {"29.97 DF", true, "00:00:00;01", "00:00:59;29", "00:09:59;29", "00:01:00;02", "00:10:00;00"},
    {"29.97 DF", true, "-00:00:00;01", "00:01:00;02", "00:00:00;00", "00:00:59;29", "23:59:59;29"},
    {"29.97 DF", false, "01:00:00;00", "01:00:00;02", "01:00:01;00", "01:00:00;02", "01:00:01;00"},
    {"23.98", true, "00:00:00:01", "00:00:59:23", "23:59:59:23", "00:01:00:00", "00:00:00:00"},
    {"23.98", true, "01:00:00:00", "00:00:01:00", "00:00:02:12", "01:00:01:00", "01:00:02:12"},
};

// Looks each format up by its label and checks the answers a save dialog or file writer would
// need, without exporting anything.
TEST(TimecodeListFormats, LabelsSuggestedNamesAndCodes)
{
    const struct {
        const char *label;
        // Expected for a document named "Film". A format without a name of its own gets the
        // document name, a blank and its label.
        const char *name;
        qsizetype encodings; // how many it writes
    } cases[] = {
        {"Adobe Encore Text", "Film.txt", 11},
        {"Cinetyp Timecode", "Film.txt", 11},
        {"EDL CMX3600", "Film.edl", 1}, // UTF-8, whatever the option says
        {"EDL Premiere", "Film.edl", 1},
        {"Scantitling", "Film.txt", 11},
        {"SoftNI SUB", "Film.sub", 11},
        {"Sonic Producer", "Film.sst", 11},
        {"Spruce Maestro", "Film Spruce Maestro", 11}, // no name of its own
        {"Subrip", "Film.srt", 11},
        {"Substation Alpha", "Film.ssa", 11},
    };
    const ExportRegistry registry;
    for (const auto &c : cases) {
        TitleExporterQV *format = registry.find(QString::fromLatin1(c.label));
        // A fatal check, because the pointer is used right below and an unknown label gives null.
        ASSERT_NE(format, nullptr) << c.label;
        // Has to be set before GetDefaultName is asked, since the suggested name starts with it.
        format->documentname = QStringLiteral("Film");
        EXPECT_EQ(format->GetLabel(), c.label);
        EXPECT_EQ(format->GetDefaultName(), c.name) << c.label;
        EXPECT_FALSE(format->IsBinary()) << c.label;
        // Joining the two four-letter codes checks both in one comparison.
        EXPECT_EQ(format->GetCreator() + format->GetType(), "ttxtTEXT") << c.label;
        EXPECT_EQ(format->GetTextEncodingList().size(), c.encodings) << c.label;
    }
}

// The list holds five titles: complete, in point only, untimed, timed without text, and timed with
// its points swapped. Titles 2 and 3 take no number, title 4 takes 2, and so the last one is
// written as number 3.
TEST(TimecodeListFormats, NumberedLinesWithContinuationsAtEachRate)
{
    // The title without text uses number 2 and writes nothing: the export
    // names it. A tab parts Sonic Producer's fields: one in the text is
    // written as a blank, told.
    const char *list = "/tc %1 %2\r<b>First</b> line\rSecond\tline\rThird\r\r"
                       "/tc %1 \rIn point only\r\r"
                       "No timing\r\r"
                       "/tc %1 %2\r/comment no text\r\r"
                       "/tc %2 %1\r/style italic\r<i>Next</i> title\r12 starts with digits";
    // In each expected file %1 and %2 stand for the two timecodes, as they do in the list, so one
    // text serves all rates.
    const struct {
        const char *label;
        // Encore is given "Unix" on purpose, to show that its file keeps "\r\n" all the same.
        const char *lineending;
        // Sonic Producer's further text lines begin with three tabs, which leaves the number and
        // both times empty and keeps the text in the fourth field.
        const char *file;
        // The messages one export raises, in the order they are expected.
        QStringList told;
    } formats[] = {
        {"Adobe Encore Text", "Unix", // always CR LF
         "1 %1 %2 First line\r\nSecond\tline\r\nThird\r\n3 %2 %1 Next title\r\n12 starts with digits",
         {"A subtitle of this format holds text, so title 4, which has none, was left out."}},
        {"Sonic Producer", "Windows",
         "0001\t%1\t%2\tFirst line\r\n\t\t\tSecond line\r\n\t\t\tThird\r\n"
         "0003\t%2\t%1\tNext title\r\n\t\t\t12 starts with digits",
         {"A subtitle of this format holds text, so title 4, which has none, was left out.",
          QString::fromUtf8("This format reads part of the text of title 1 as its own marks, so it was written "
                            "otherwise: \"\u21e5\" \u2192 \" \".")}},
    };
    for (const auto &format : formats) {
        for (const QString &rate : TimecodeListCases::rates) {
            // At 29.97 DF this gives "00:00:10;02", at the other rates "00:00:10:02".
            const QString in = TimecodeListCases::timecodeAt(rate, "00:00:10", "02");
            const QString out = TimecodeListCases::timecodeAt(rate, "00:00:12", "05");
            // Set up anew for each rate, because every export raises its messages again.
            for (const QString &message : format.told)
                TestEnvironment::interaction().expectMessage(message);
            // Both values go into one arg call, which fills every %1 and %2 of the list in a
            // single pass.
            const QByteArray bytes =
                ExportFixture::exportBytes(format.label, ExportFixture::document(QString::fromLatin1(list).arg(in, out), rate),
                                           {{"lineending", format.lineending}});
            EXPECT_EQ(QString::fromUtf8(bytes), QString::fromLatin1(format.file).arg(in, out))
                << format.label << " " << rate.toStdString();
            EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0) << format.label;
            // Neither title has both points, so nothing can be written and the file is empty,
            // without even a line end.
            EXPECT_EQ(ExportFixture::exportBytes(format.label,
                                                 ExportFixture::document("/tc 00:00:01:00 \rIn only\r\rUntimed", rate)),
                      QByteArray())
                << format.label << " " << rate.toStdString();
        }
    }
}

// A further text line of an Encore title line's form, its words parted at
// blanks, tabs or any other white space, gets its in time in brackets; a
// line its reader keeps as text (numbers, a clock's times, a time beside a
// word joined by a no-break space) is written as it stands.
TEST(TimecodeListFormats, EncoreTextLinesOfATitleLinesFormWrittenOtherwise)
{
    // In these cases a line is changed when two times of three or more number groups follow its
    // first word directly. "12.05.24 13.05.24" therefore counts, although it reads as dates, while
    // "10:30 11:45" with two groups does not. A single time followed by words stays too. The
    // brackets go round the first time only, and the white space around it is kept.
    const struct {
        const char *line;
        const char *written;
    } cases[] = {
        {"9 00:00:07:00 00:00:08:00 x", "9 (00:00:07:00) 00:00:08:00 x"},
        {"9\t00:00:07:00\t00:00:08:00\tx", "9\t(00:00:07:00)\t00:00:08:00\tx"},
        {"  00:00:07:00  00:00:08:00", "  (00:00:07:00)  00:00:08:00"},
        {"9 00:00:07:00\u00a000:00:08:00 x", "9 (00:00:07:00)\u00a000:00:08:00 x"},
        {"9 00:00:07:00 and on", "9 00:00:07:00 and on"},
        {"- 10:30:00 10:31:00 x", "- (10:30:00) 10:31:00 x"},
        {"Meeting 12.05.24 13.05.24 cancelled", "Meeting (12.05.24) 13.05.24 cancelled"},
        {"x\u00a000:00:07:00 00:00:08:00", "x\u00a0(00:00:07:00) 00:00:08:00"},
        {"x\u00a0y 00:00:07:00 00:00:08:00", "x\u00a0y 00:00:07:00 00:00:08:00"},
        {"Call 555 1234 now", "Call 555 1234 now"},
        {"- 3 10:30 the", "- 3 10:30 the"},
        {"\u00e9lan 3 2024 se\u00f1or.", "\u00e9lan 3 2024 se\u00f1or."},
        {"Trains 10:30 11:45 daily", "Trains 10:30 11:45 daily"},
    };
    for (const auto &c : cases) {
        // A new session for each case, so that the warnings counted below belong to this line
        // alone.
        ExportSession session;
        session.SetFormat(QStringLiteral("Adobe Encore Text"));
        // The line under test stands second in its title, after "First", because the first text
        // line shares its line with the number and the times and would not be read on its own.
        session.SetDocument(ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rFirst\r")
                                                    + QString::fromUtf8(c.line)));
        // A preview run is used because its result carries the warnings along with the bytes. The
        // snapshot is taken after format and document are set, so it holds both.
        const ExportSession::Result file = session.RunPreview(session.TakeSnapshot());
        EXPECT_EQ(QString::fromUtf8(file.bytes),
                  QStringLiteral("1 00:00:01:00 00:00:02:00 First\r\n") + QString::fromUtf8(c.written))
            << c.line;
        // Wrapping one side in QByteArray compares the characters, not the two pointers. A line
        // written otherwise gives one warning, an unchanged line none.
        EXPECT_EQ(file.warnings.size(), QByteArray(c.line) == c.written ? 0 : 1) << c.line;
    }
}

// Numbers must go on growing past the padded width instead of being cut or starting again.
TEST(TimecodeListFormats, NumbersOfAnyWidth)
{
    QStringList blocks;
    // 10000 is the first number that needs five digits.
    for (int i = 0; i < 10000; ++i)
        blocks << QStringLiteral("/tc 00:00:01:00 00:00:02:00\rT");
    const auto document = ExportFixture::document(blocks.join("\r\r"));
    const QStringList encore = TimecodeListCases::linesOf(ExportFixture::exportBytes("Adobe Encore Text", document));
    // Checked fatally before the list is indexed. Exactly 10000 lines also shows that no line end
    // follows the last title.
    ASSERT_EQ(encore.size(), 10000);
    EXPECT_EQ(encore[0], "1 00:00:01:00 00:00:02:00 T");
    EXPECT_EQ(encore[9], "10 00:00:01:00 00:00:02:00 T");
    // Split at "\r", which is this format's default line end, while Encore's lines above are split
    // at "\r\n".
    const QStringList producer =
        TimecodeListCases::linesOf(ExportFixture::exportBytes("Sonic Producer", document), "\r");
    ASSERT_EQ(producer.size(), 10000);
    // Sonic Producer pads to four digits: index 0 reads "0001", index 9998 "9999", and index 9999
    // "10000" in five. Encore does not pad.
    EXPECT_EQ(producer[0], "0001\t00:00:01:00\t00:00:02:00\tT");
    EXPECT_EQ(producer[9998], "9999\t00:00:01:00\t00:00:02:00\tT");
    EXPECT_EQ(producer[9999], "10000\t00:00:01:00\t00:00:02:00\tT");
}

TEST(TimecodeListFormats, DefaultEncodingsAndLineEnds)
{
    // No options are given, so the bytes show each format's defaults: "\xc3\xa9" is é in UTF-8,
    // "\x8e" the same letter in MacRoman. Spruce Maestro parts text lines with "|" and needs no
    // line end inside a title.
    const struct {
        const char *label;
        // The literals are broken before "chste" because "c" is a hexadecimal digit: written in
        // one piece, it would be read as part of the escape before it.
        QByteArray file;
    } formats[] = {
        {"Adobe Encore Text", "1 00:00:01:00 00:00:02:00 Caf\xc3\xa9\r\nn\xc3\xa4" "chste"},
        {"Sonic Producer", "0001\t00:00:01:00\t00:00:02:00\tCaf\x8e\r\t\t\tn\x8a" "chste"},
        {"Spruce Maestro", "00:00:01:00\t,\t00:00:02:00\t,\tCaf\xc3\xa9|n\xc3\xa4" "chste"},
    };
    for (const auto &format : formats)
        EXPECT_EQ(ExportFixture::exportBytes(format.label,
                                             ExportFixture::document("/tc 00:00:01:00 00:00:02:00\rCaf\u00e9\rn\u00e4chste")),
                  format.file)
            << format.label;
}

// Runs every offset case through each of the three formats, so a sum that fails in just one of
// them points to that format and not to the shared arithmetic.
TEST(TimecodeListFormats, TheOffsetIsAddedWithinTheDay)
{
    const struct {
        const char *label;
        // A pattern with the times left open, to be filled with the shifted pair.
        const char *record; // of one title "x" from %1 to %2
    } formats[] = {
        {"Adobe Encore Text", "1 %1 %2 x"},
        {"Sonic Producer", "0001\t%1\t%2\tx"},
        {"Spruce Maestro", "%1\t,\t%2\t,\tx"},
    };
    for (const auto &format : formats) {
        for (const auto &c : offsetCases) {
            // The offset is passed even where it is switched off, which proves that the switch
            // decides and not an empty value.
            const QByteArray bytes =
                ExportFixture::exportBytes(format.label, TimecodeListCases::oneTitle(c.in, c.out, c.rate),
                                           {{"applyoffset", c.apply}, {"applyoffsetvalue", c.offset}});
            EXPECT_EQ(QString::fromUtf8(bytes), QString::fromLatin1(format.record).arg(c.writtenIn, c.writtenOut))
                << format.label << ": " << c.rate << " " << c.offset << " " << c.in;
        }
    }
}

} // namespace

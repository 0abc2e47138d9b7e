/*
 * Checks how *TC and *ER lines become titles with in and out points, first on the converter alone
 * and then through a whole import. The table rows compare title-list text, while the cancel case
 * compares progress values and what survives a stop. The last case carries the session's titles on
 * into an exported subtitle file, so timing lost between the two steps would show.
 */
#include "ConverterHarness.h"

#include "export/ExportFixture.h"
#include "import/ClosedCaptionConverter.h"
#include "import/ImportSession.h"

#include <gtest/gtest.h>

TEST(ClosedCaptionConverter, Lists)
{
    // In the third row *ER 0001:00:02:00 read from its seventh character gives 01:00:02:00, while
    // *ER 01 has six characters, so the second title stays untimed.
    ConverterHarness::expectDumps<ClosedCaptionConverter>({
        {"empty", "", ""},
        {"two titles", "*TC 01:00:00:00\rHello\rWorld\r*TC 01:00:05:00",
         "/file 0001\r/tc 01:00:00:00 01:00:05:00\rHello\rWorld\r\r/file 0002"},
        {"*ER from its seventh character", "*TC 01:00:00:00\rA\r*ER 0001:00:02:00\rdropped\r*TC 01:00:03:00\rB\r*ER 01",
         "/file 0001\r/tc 01:00:00:00 01:00:02:00\rA\r\r/file 0002\rB"},
        {"lines outside titles", "before\r*ER xxx 1\r*TC a\rA\r", "/file 0001\rA"},
        {"empty lines inside: only the last stays; points not set", "*TC a\r\rA\r\r*ER    b", "/file 0001\rA\r"},
        {"keywords in any case", "*tc1\r*Er xx2\r*TCX", "/file 0001\r/tc 1 2\r\r/file 0002"},
        {"short lines", "*T\r*TC\rx\r*E", "/file 0001\rx\r*E"},
    });
}

TEST(ClosedCaptionConverter, ProgressAndCancel)
{
    QStringList lines;
    for (int i = 1; i <= 25; ++i)
        lines << QStringLiteral("*TC %1").arg(i);
    ClosedCaptionConverter converter;
    // Position 0 never matches a report, so the run goes to its end: 25 titles give two reports.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, lines.join(u'\r'), 0), (QList<int>{59, 85}));
    EXPECT_EQ(converter.edls.value(0).title, QStringLiteral("FILM.TXT"));
    ClosedCaptionConverter cancelled;
    ConverterHarness::convertCancellingAt(cancelled, lines.join(u'\r'), 1);
    // The stop comes with the first report, after ten titles; they are kept, and the edit list is
    // still made.
    EXPECT_EQ(cancelled.titlelist.titles.size(), 10);
    EXPECT_EQ(cancelled.edls.size(), 1);
}

// The usual layout, a blank after each keyword: the titles the import gives
// a document are timed, and an export writes them.
TEST(ClosedCaptionConverter, UsualLayoutTimesTheDocumentsTitles)
{
    ImportSession session;
    ASSERT_TRUE(session.setFrameRate(QStringLiteral("25")));
    const ImportStatus status = ConverterHarness::importBytes(
        session, QStringLiteral("Closed Caption"), QStringLiteral("UTF-8"), QStringLiteral("film.txt"),
        "*TC 01:00:00:00\nHello\n*TC 01:00:05:00\nWorld\n*ER 0001:00:07:12\n");
    ASSERT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_TRUE(status.messages.isEmpty()) << status.messages.join(u' ').toStdString();
    const QByteArray srt =
        ExportFixture::exportBytes(QStringLiteral("Subrip"), ExportFixture::document(session.titlelist()),
                                   {{"textencoding", "UTF-8"}});
    // Hello has no *ER, so the next *TC ends it; for World, 12 frames at 25 a second are 480 ms.
    EXPECT_EQ(srt.toStdString(), "1\r\n01:00:00,000 --> 01:00:05,000\r\nHello\r\n\r\n"
                                 "2\r\n01:00:05,000 --> 01:00:07,480\r\nWorld\r\n");
}

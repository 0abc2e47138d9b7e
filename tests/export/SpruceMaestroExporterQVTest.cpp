/*
 * Tests the Spruce Maestro export, which writes one record per title with both times: in, out and
 * text, with a comma between tabs as separator. Caret codes switch faces and "|" breaks lines, so
 * the tests check both how these are produced and how the same characters in a title's text are
 * kept from being read as such.
 */
#include "ExportFixture.h"
#include "TimecodeListCases.h"

#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

QByteArray spruce(std::shared_ptr<StoredDocumentFacts> document, const ExportFixture::Options &options = {})
{
    return ExportFixture::exportBytes(QStringLiteral("Spruce Maestro"), std::move(document), options);
}

// One title with fixed times gives a file of a single record without a line end, so the whole file
// can be compared at once.
QString record(const QString &block, bool documentBold = false)
{
    auto document = ExportFixture::document(QStringLiteral("/tc 10:00:01:12 10:00:03:05\r") + block);
    document->style->bold = documentBold;
    return QString::fromUtf8(spruce(document));
}

TEST(SpruceMaestroFormat, CaretCodesForTagsAndForFacesTheDocumentLacks)
{
    const QString times = QStringLiteral("10:00:01:12\t,\t10:00:03:05\t,\t");
    // Tags in the text are written as a pair of codes, in either letter case, and unknown tags
    // stay as text. A face from the title's style is opened again on each line and not closed:
    // "^IOne|^ITwo". Its codes come in the order B, I, U. A title without text keeps its record
    // with an empty last field.
    const struct {
        const char *block;
        bool documentBold;
        const char *text;
    } cases[] = {
        {"An <i>italic</i> word\rSecond line", false, "An ^Iitalic^I word|Second line"},
        {"<B>b</b> <u>u</U> <I>i</i> <s>other</s>", false, "^Bb^B ^Uu^U ^Ii^I <s>other</s>"},
        {"/style italic\rOne\rTwo", false, "^IOne|^ITwo"},
        {"/style underline italic bold\rAll", false, "^B^I^UAll"},
        {"/style bold\rBold", true, "Bold"}, // the document is bold already
        {"/style bold underline\rBoth", true, "^UBoth"},

        {"/comment no text", false, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(record(QString::fromUtf8(c.block), c.documentBold), times + c.text) << c.block;
}

// Its readers take "|" for a line break, "^B", "^I" and "^U" for face
// switches and a tab for the end of a field: the text's own are written
// otherwise, and named.
TEST(SpruceMaestroFormat, MarksInTheTextAreWrittenOtherwise)
{
    const QString times = QStringLiteral("10:00:01:12\t,\t10:00:03:05\t,\t");
    const QString told = QStringLiteral("This format reads part of the text of title 1 as its own marks, so it was "
                                        "written otherwise: ");
    // A caret is split from its letter only before b, i or u in either case, so "^x" stays. The
    // text's own bar becomes "/", which leaves "|" to the real line break.
    const struct {
        const char *block;
        const char *text;
        const char *changes;
    } cases[] = {
        {"a|b\rc", "a/b|c", "\"|\" \u2192 \"/\""},
        {"<b>bold</b> and ^Bnot^i", "^Bbold^B and ^ Bnot^ i", "\"^\" \u2192 \"^ \""},
        {"a\tb", "a b", "\"\u21E5\" \u2192 \" \""},
        {"^ and ^x stay", "^ and ^x stay", nullptr},
    };
    for (const auto &c : cases) {
        ExportSession session;
        session.SetFormat(QStringLiteral("Spruce Maestro"));
        session.SetDocument(ExportFixture::document(QStringLiteral("/tc 10:00:01:12 10:00:03:05\r") + QString::fromUtf8(c.block)));
        const ExportSession::Result file = session.RunPreview(session.TakeSnapshot());
        EXPECT_EQ(QString::fromUtf8(file.bytes), times + QString::fromUtf8(c.text)) << c.block;
        // Here a null change means that no warning at all may appear.
        EXPECT_EQ(file.warnings, c.changes ? QStringList{told + QString::fromUtf8(c.changes) + u'.'} : QStringList())
            << c.block;
    }
}

TEST(SpruceMaestroFormat, RecordsOfTheTimedTitlesAtEachRate)
{
    for (const QString &rate : TimecodeListCases::rates) {
        const QString in = TimecodeListCases::timecodeAt(rate, "01:00:00", "02");
        const QString out = TimecodeListCases::timecodeAt(rate, "01:00:01", "00");
        // The last title runs from the later time to the earlier one and is still written. The
        // titles without an out time or without any times are left out, and a list of only such
        // titles gives an empty file.
        const QString list = QStringLiteral("/tc %1 %2\rFirst\r\r/tc %1 \rIn only\r\rUntimed\r\r/tc %2 %1\rLast")
                                 .arg(in, out);
        EXPECT_EQ(QString::fromUtf8(spruce(ExportFixture::document(list, rate), {{"lineending", "Windows"}})),
                  QStringLiteral("%1\t,\t%2\t,\tFirst\r\n%2\t,\t%1\t,\tLast").arg(in, out))
            << rate.toStdString();
        EXPECT_EQ(spruce(ExportFixture::document("/tc 00:00:01:00 \rIn only\r\rUntimed", rate)), QByteArray());
    }
}

TEST(SpruceMaestroFormat, UnixLineEndsByDefault)
{
    // The line end stands between records only, with none after the last.
    EXPECT_EQ(spruce(ExportFixture::document("/tc 00:00:01:00 00:00:02:00\ra\r\r/tc 00:00:03:00 00:00:04:00\rb")),
              QByteArray("00:00:01:00\t,\t00:00:02:00\t,\ta\n00:00:03:00\t,\t00:00:04:00\t,\tb"));
}

} // namespace

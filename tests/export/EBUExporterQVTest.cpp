// The EBU STL writer read back by a parser of the GSI and TTI layouts as EBU
// Tech 3264 publishes them (field names, offsets and widths below), by the
// program's own reader, and by mediainfo and ttconv where they are installed.
#include "ExportFixture.h"
#include "OutsideTools.h"
#include "TestBytes.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "SubtitleReaderOracle.h"

#include "import/ConverterHarness.h"
#include "import/EBUConverter.h"
#include "platform/Date.h"
#include "platform/RecordingProgress.h"
#include "titles/EbuTextCoding.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One entry of the header table. The offset could be summed from the widths before it; having both
// lets parse check the table for gaps and overlaps.
struct Field {
    const char *name;
    int offset;
    int width;
};

// The General Subtitle Information block, 1024 bytes.
const Field gsiFields[] = {
    {"CPN", 0, 3},    {"DFC", 3, 8},    {"DSC", 11, 1},   {"CCT", 12, 2},   {"LC", 14, 2},
    {"OPT", 16, 32},  {"OET", 48, 32},  {"TPT", 80, 32},  {"TET", 112, 32}, {"TN", 144, 32},
    {"TCD", 176, 32}, {"SLR", 208, 16}, {"CD", 224, 6},   {"RD", 230, 6},   {"RN", 236, 2},
    {"TNB", 238, 5},  {"TNS", 243, 5},  {"TNG", 248, 3},  {"MNC", 251, 2},  {"MNR", 253, 2},
    {"TCS", 255, 1},  {"TCP", 256, 8},  {"TCF", 264, 8},  {"TND", 272, 1},  {"DSN", 273, 1},
    {"CO", 274, 3},   {"PUB", 277, 32}, {"EN", 309, 32},  {"ECD", 341, 32}, {"spare", 373, 75},
    {"UDA", 448, 576},
};

// One Text and Timing Information block, 128 bytes.
struct Tti {
    // The numbers are kept as the file holds them, so that the tests compare raw codes. ebn is
    // 0xFF in the last or only block of a subtitle and counts up from 0 in the blocks before it;
    // tci and tco each hold hours, minutes, seconds and frames, one byte apiece.
    int sgn = 0;
    int sn = 0;
    int ebn = 0;
    int cs = 0;
    QByteArray tci;
    QByteArray tco;
    int vp = 0;
    int jc = 0;
    int cf = 0;
    QByteArray text;   // the text field up to its first 0x8F
    bool padded = false; // the text field's rest is all 0x8F, at least one
};

// Header fields are looked up by the names in gsiFields; the blocks stay in file order, on which
// the checks of consecutive numbers rely.
struct StlFile {
    QMap<QString, QByteArray> gsi;
    QList<Tti> blocks;
};

// The cast to quint8 matters where char is signed: without it a byte of 0xFF would come out as -1
// and not 255.
int byteAt(const QByteArray &data, int offset)
{
    return quint8(data[offset]);
}

// Parses a whole file; a length that is no GSI and whole TTI blocks fails.
StlFile parse(const QByteArray &file)
{
    // The checks here are EXPECT and not ASSERT, because ASSERT cannot be used in a function that
    // returns a value. A file shorter than the header therefore returns early with an empty
    // result, and callers must check the number of blocks before they index them.
    StlFile stl;
    EXPECT_GE(file.size(), 1024);
    EXPECT_EQ((file.size() - 1024) % 128, 0) << file.size();
    if (file.size() < 1024)
        return stl;
    int covered = 0;
    for (const Field &f : gsiFields) {
        // Each field has to start where the one before it ended: CPN covers 0 to 2, so DFC must
        // start at 3. Together with the final total of 1024 this proves that the table covers the
        // header without a gap.
        EXPECT_EQ(f.offset, covered) << f.name;
        covered = f.offset + f.width;
        stl.gsi.insert(QLatin1String(f.name), file.mid(f.offset, f.width));
    }
    EXPECT_EQ(covered, 1024);
    for (int at = 1024; at + 128 <= file.size(); at += 128) {
        const QByteArray b = file.mid(at, 128);
        Tti tti;
        tti.sgn = byteAt(b, 0);
        // The subtitle number is stored low byte first: the bytes 0x01 0x02 give 1 + 2 × 256 =
        // 513.
        tti.sn = byteAt(b, 1) | byteAt(b, 2) << 8;
        tti.ebn = byteAt(b, 3);
        tti.cs = byteAt(b, 4);
        tti.tci = b.mid(5, 4);
        tti.tco = b.mid(9, 4);
        tti.vp = byteAt(b, 13);
        tti.jc = byteAt(b, 14);
        tti.cf = byteAt(b, 15);
        const QByteArray field = b.mid(16, 112);
        const qsizetype end = field.indexOf(char(0x8F));
        tti.text = end < 0 ? field : field.left(end);
        // Text that fills all 112 bytes has no 0x8F, so padded is false for it; a test of full
        // blocks must accept that. With the first 0x8F at 3, the remaining 109 bytes must all be
        // 0x8F too.
        tti.padded = end >= 0 && field.mid(end) == QByteArray(112 - end, char(0x8F));
        stl.blocks << tti;
    }
    return stl;
}

using TestBytes::bytes;

// Gives titles of 20 frames each, one starting every second. The seconds wrap at 60, so title 61
// has the times of title 1 again; use it where the number of titles matters and not their order in
// time. A count of 0 gives an empty list.
QString timedTitles(int count)
{
    QStringList blocks;
    for (int i = 0; i < count; ++i)
        blocks << QStringLiteral("/tc 00:00:%1:00 00:00:%1:20\rLine one\rLine two").arg(i % 60, 2, 10, QLatin1Char('0'));
    return blocks.join(QStringLiteral("\r\r"));
}

// The shortest way from a title list to the bytes of a file. A test that expects a message must
// queue it before this call, since the export runs in here.
QByteArray ebu(const QString &titlelist, const ExportFixture::Options &options = {},
               const QString &rate = QStringLiteral("25"), const QString &label = QStringLiteral("EBU (stl binary)"))
{
    return ExportFixture::exportBytes(label, ExportFixture::document(titlelist, rate), options);
}

QByteArray arte(const QString &titlelist, const ExportFixture::Options &options = {})
{
    return ebu(titlelist, options, QStringLiteral("25"), QStringLiteral("EBU Arte"));
}

// The text field of the only block of a one-title document.
QByteArray onlyText(const QByteArray &file)
{
    // Fails for text of exactly 112 bytes, which leaves no padding; 111 bytes is the longest that
    // fits this helper. The early return keeps a wrong number of blocks from becoming an index out
    // of range.
    const StlFile stl = parse(file);
    EXPECT_EQ(stl.blocks.size(), 1);
    if (stl.blocks.size() != 1)
        return {};
    EXPECT_TRUE(stl.blocks[0].padded);
    return stl.blocks[0].text;
}

TEST(EbuStlHeader, GeneralSubtitleInformation)
{
    ExportSession session;
    ExportApplicationFacts app;
    // The version set here has to reappear at the end of the TCD field, which shows that the
    // writer takes it from the session's facts.
    app.shortVersion = QStringLiteral("2.5.1");
    session.SetApplicationFacts(app);
    auto document = ExportFixture::document(QStringLiteral("/tc 10:01:02:03 10:01:04:00\rHi\r\r/tc 10:02:00:00 10:02:01:00\rHo"));
    // The title tests two steps at once: the ".crn" ending is dropped and the é, which the header
    // cannot show here, becomes a plain e.
    document->title = QStringLiteral("Café au lait.crn");
    // The clock is read on both sides of the export, so that a run across midnight still matches
    // one of the two dates.
    const QString before = Date::now().sqlDateTime();
    const QByteArray file = ExportFixture::preview(session, QStringLiteral("EBU (stl binary)"), document).bytes;
    const QString after = Date::now().sqlDateTime();
    const StlFile stl = parse(file);
    ASSERT_EQ(file.size(), 1024 + 2 * 128);

    const QByteArray spaces32(32, ' ');
    // CD and RD are missing from this table because they depend on the day; they are compared
    // further down. All values have the full width of their field, so wrong padding fails as well.
    const QMap<QString, QByteArray> expected = {
        {"CPN", "850"}, {"DFC", "STL25.01"}, {"DSC", "0"}, {"CCT", "00"}, {"LC", "00"},
        {"OPT", QByteArray("Cafe au lait").leftJustified(32)}, {"OET", spaces32},
        {"TPT", QByteArray("Cafe au lait").leftJustified(32)}, {"TET", spaces32}, {"TN", spaces32},
        {"TCD", QByteArray("Quoravista Corantine 2.5.1").leftJustified(32)}, {"SLR", QByteArray(16, ' ')},
        {"RN", "00"}, {"TNB", "00002"}, {"TNS", "00002"}, {"TNG", "001"}, {"MNC", "99"}, {"MNR", "99"},
        {"TCS", "1"}, {"TCP", "10010203"}, {"TCF", "10010203"}, {"TND", "1"}, {"DSN", "1"}, {"CO", "SUI"},
        {"PUB", spaces32}, {"EN", spaces32}, {"ECD", spaces32}, {"spare", QByteArray(75, ' ')},
        {"UDA", QByteArray(576, ' ')},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(stl.gsi.value(it.key()), it.value()) << it.key().toStdString();

    // The creation and revision dates are today's, as YYMMDD.
    const auto yymmdd = [](const QString &date) {
        // Picks the digits out of a date that starts like 2031-04-09: positions 2, 5 and 8 give
        // 310409.
        return (date.mid(2, 2) + date.mid(5, 2) + date.mid(8, 2)).toLatin1();
    };
    EXPECT_TRUE(stl.gsi["CD"] == yymmdd(before) || stl.gsi["CD"] == yymmdd(after)) << stl.gsi["CD"].constData();
    EXPECT_EQ(stl.gsi["RD"], stl.gsi["CD"]);
}

TEST(EbuStlHeader, DocumentNames)
{
    // The field is 32 bytes wide. The long title is cut right after "that", its 32nd character; a
    // title that is only the ending leaves spaces; and in the last one the ligature opens into
    // "fi" while Æ, ø and 東 each become one "?".
    const struct {
        const char *title;
        QByteArray opt;
    } cases[] = {
        {"A very long programme title that goes on.crn", "A very long programme title that"},
        {".crn", QByteArray(32, ' ')},
        {"Ærø ﬁlm 東.crn", QByteArray("?r? film ?").leftJustified(32)},
    };
    for (const auto &c : cases) {
        auto document = ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne"));
        document->title = QString::fromUtf8(c.title);
        const StlFile stl = parse(ExportFixture::exportBytes(QStringLiteral("EBU (stl binary)"), document));
        EXPECT_EQ(stl.gsi["OPT"], c.opt) << c.title;
        EXPECT_EQ(stl.gsi["TPT"], c.opt) << c.title;
    }
}

TEST(EbuStlHeader, DiskFormatCodeByRate)
{
    // Both 29.97 rates share the code of 30, so the file itself does not tell them apart.
    const struct {
        const char *rate;
        const char *dfc;
    } cases[] = {
        {"24", "STL24.01"}, {"25", "STL25.01"}, {"29.97 DF", "STL30.01"}, {"29.97 NDF", "STL30.01"}, {"30", "STL30.01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parse(ebu(timedTitles(1), {}, QLatin1String(c.rate))).gsi["DFC"], c.dfc) << c.rate;
}

TEST(EbuStlHeader, RatesTheFormatCannotCarryAreRefused)
{
    for (const QString &label : {QStringLiteral("EBU (stl binary)"), QStringLiteral("EBU Arte")}) {
        for (const char *rate : {"23.98", "50", "59.94"}) {
            ExportSession session;
            // A good run first: a refused one must not leave its bytes to save.
            ASSERT_EQ(ExportFixture::preview(session, label, ExportFixture::document(timedTitles(2))).status,
                      ExportSession::Status::Done);
            const QString message = QStringLiteral("The export as \"%1\" failed: EBU STL files are written at 24, 25, "
                                                   "29.97 or 30 frames per second; this document's rate is %2.")
                                        .arg(label, QLatin1String(rate));
            // The expected message has to be queued before the preview that raises it. The refusal
            // names both the format's label and the rate as the document gives it.
            TestEnvironment::interaction().expectMessage(message);
            const ExportSession::Result result =
                ExportFixture::preview(session, label, ExportFixture::document(timedTitles(2), QLatin1String(rate)));
            EXPECT_EQ(result.status, ExportSession::Status::Failed) << rate;
            EXPECT_TRUE(result.bytes.isEmpty()) << rate;
            EXPECT_FALSE(session.canExport()) << rate;
        }
    }
}

TEST(EbuStlFile, LengthIsTheHeaderAndOneBlockPerSubtitle)
{
    for (const int count : {1, 2, 500}) {
        const QByteArray file = ebu(timedTitles(count));
        EXPECT_EQ(file.size(), 1024 + 128 * count) << count;
        const StlFile stl = parse(file);
        // The counts are five digits with leading zeros: 500 is written as 00500. With one block
        // per subtitle, TNB and TNS agree.
        EXPECT_EQ(stl.gsi["TNB"], QByteArray::number(count).rightJustified(5, '0')) << count;
        EXPECT_EQ(stl.gsi["TNS"], stl.gsi["TNB"]) << count;
        ASSERT_EQ(stl.blocks.size(), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(stl.blocks[i].sn, i + 1);
    }
    // Without a subtitle to write there is no file; a timed title without
    // text, which the format cannot hold, is named.
    EXPECT_TRUE(ebu(timedTitles(0)).isEmpty());
    // Titles are numbered as they stand in the list, so the untimed title counts as 1 and the
    // empty timed one is title 2.
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("A subtitle of this format holds text, so title 2, which has none, was left out."));
    EXPECT_TRUE(ebu(QStringLiteral("Untimed\r\r/tc 01:02:03:04 01:02:05:06\r")).isEmpty());
    // Nothing pending means that the expected message was really shown; without this check a
    // missing warning would go unnoticed here.
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
}

TEST(EbuStlBlocks, Layout)
{
    // Five titles give two blocks: title 1 has no times, title 2 no text, and the one character of
    // title 4 is not in the Latin table. Both warnings are queued in the order in which the titles
    // raise them.
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("A subtitle of this format holds text, so title 2, which has none, was left out."));
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("1 character in 1 title (title 4) cannot be coded in the code table \"Latin\" and was left out; "
                       "the code table \"LatinGreek\" holds it."));
    const QByteArray file = ebu(QStringLiteral(
        "untimed title\r\r"
        "/tc 01:02:03:04 01:02:05:06\r\r"       // the first cue, without text: no block
        "/tc 10:00:10:12 10:00:12:00\rA\rB\r\r"
        "/tc 23:59:59:24 23:59:59:24\r\u20AC\r\r" // nothing codable: no block
        "/tc 12:00:00:00 12:00:01:00\r/style right\rC"));
    const StlFile stl = parse(file);
    // The first cue comes from title 2 although that title gets no block: its start 01:02:03:04
    // stands in the header, and not the 10:00:10:12 of the first block.
    EXPECT_EQ(stl.gsi["TCP"], "01020304");
    EXPECT_EQ(stl.gsi["TCF"], "01020304");
    EXPECT_EQ(stl.gsi["TNB"], "00002");
    ASSERT_EQ(stl.blocks.size(), 2);
    const Tti &first = stl.blocks[0];
    EXPECT_EQ(first.sgn, 0);
    // Subtitle numbers count written blocks' subtitles and not titles: title 3 becomes 1 and title
    // 5 becomes 2, with no gap for title 4 between them.
    EXPECT_EQ(first.sn, 1);
    EXPECT_EQ(first.ebn, 0xFF);
    EXPECT_EQ(first.cs, 0);
    // The times are plain binary numbers, one byte each, unlike the digits of the header:
    // 10:00:10:12 becomes 0A 00 0A 0C.
    EXPECT_EQ(first.tci, bytes({10, 0, 10, 12}));
    EXPECT_EQ(first.tco, bytes({10, 0, 12, 0}));
    EXPECT_EQ(first.vp, 2);
    EXPECT_EQ(first.cf, 0);
    EXPECT_EQ(first.text, bytes({0x41, 0x8A, 0x42}));
    EXPECT_TRUE(first.padded);
    EXPECT_EQ(stl.blocks[1].sn, 2);
    EXPECT_EQ(stl.blocks[1].jc, 3);
    EXPECT_EQ(stl.blocks[1].tci, bytes({12, 0, 0, 0}));
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
}

TEST(EbuStlBlocks, DropFrameTimesAreTheLabelsNumbers)
{
    // The four numbers of the label go into the block unchanged. A writer that went through a
    // frame count and back at 30 frames per second would shift them.
    const StlFile stl = parse(ebu(QStringLiteral("/tc 01:02:03;04 01:02:05;06\rA"), {}, QStringLiteral("29.97 DF")));
    ASSERT_EQ(stl.blocks.size(), 1);
    EXPECT_EQ(stl.blocks[0].tci, bytes({1, 2, 3, 4}));
    EXPECT_EQ(stl.blocks[0].tco, bytes({1, 2, 5, 6}));
    EXPECT_EQ(stl.gsi["TCP"], "01020304");
}

TEST(EbuStlBlocks, JustificationFromTheTitlesAlignment)
{
    const struct {
        const char *style;
        int jc;
    } cases[] = {{"left", 1}, {"center", 2}, {"right", 3}, {"centerleft", 2}};
    // The alignment is set by a style line inside the title. "centerleft" has no code of its own
    // and is written as centred.
    for (const auto &c : cases) {
        const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r/style %1\rA").arg(QLatin1String(c.style));
        const StlFile stl = parse(ebu(list));
        ASSERT_EQ(stl.blocks.size(), 1) << c.style;
        EXPECT_EQ(stl.blocks[0].jc, c.jc) << c.style;
    }
}

TEST(EbuStlBlocks, TextFields)
{
    // Each title fits one block. In the second case the title's own italics and the tag inside it
    // both write their codes, so 0x80 and 0x81 each appear twice. In the third the only letter is
    // dropped, yet the pair of style codes still makes a block.
    const QString timed = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r");
    const struct {
        QString title;
        QByteArray text;
    } cases[] = {
        {QStringLiteral("A\rB"), bytes({0x41, 0x8A, 0x42})},
        {QStringLiteral("/style italic\rx <i>y</i>"), bytes({0x80, 'x', ' ', 0x80, 'y', 0x81, 0x81})},
        {QStringLiteral("/style italic\r\u0416"), bytes({0x80, 0x81})},
        // Tags in either case; bold has no code and is left out.
        {QStringLiteral("<I>a</I> <b>b</b> <u>c</U> <B>d</B>"),
         bytes({0x80, 'a', 0x81, ' ', 'b', ' ', 0x82, 'c', 0x83, ' ', 'd'})},
        {QStringLiteral("/style underline\rx"), bytes({0x82, 'x', 0x83})},
        {QStringLiteral("/style italic underline\rx"), bytes({0x80, 0x82, 'x', 0x83, 0x81})},
        {QStringLiteral("<font>"), QByteArray("<font>")},
        // The table's quotation marks stay; what it lacks becomes ASCII.
        {QString::fromUtf8("\u201CŽal\u201D \u2026 \u2018x\u2019 \u2014 \u00ABy\u00BB \u2032"),
         bytes({0xAA, 0xCF, 'Z', 'a', 'l', 0xBA, ' ', '.', '.', '.', ' ', 0xA9, 'x', 0xB9, ' ', '-', ' ', 0xAB, 'y',
                0xBB, ' ', '\''})},
        {QString(111, u'a'), QByteArray(111, 'a')},
    };
    for (const auto &c : cases) {
        // Only the case with the Cyrillic letter warns. Queuing the message for the other cases
        // would leave an answer pending that nothing uses up.
        if (c.title.contains(u'\u0416'))
            TestEnvironment::interaction().expectMessage(
                QStringLiteral("1 character in 1 title (title 1) cannot be coded in the code table \"Latin\" and was "
                               "left out; the code table \"LatinCyrillic\" holds it."));
        const QByteArray file = ebu(timed + c.title);
        EXPECT_EQ(file.size(), 1024 + 128) << c.title.toStdString();
        // Compared as spaced hex, so that a failure shows the control codes, which would be
        // unreadable as text.
        EXPECT_EQ(onlyText(file).toHex(' '), c.text.toHex(' ')) << c.title.toStdString();
        // value(0) gives a default block when there is none, so a failure is reported here without
        // an index out of range.
        EXPECT_EQ(parse(file).blocks.value(0).ebn, 0xFF);
    }
}

TEST(EbuStlBlocks, TypographicPunctuationOfTheIsoAlphabets)
{
    // ISO 8859-7 has the single quotation marks and the guillemets; 8859-5
    // has neither (bytes from Python's iso8859 codecs).
    const QString list = QString::fromUtf8("/tc 00:00:01:00 00:00:02:00\r\u2018\u03B1\u2019 \u00AB\u03B2\u00BB \u201C");
    // The same text goes through two tables. The Greek one has codes for the single quotation
    // marks and the guillemets, but the double quotation mark becomes a plain ASCII one.
    EXPECT_EQ(onlyText(ebu(list, {{"textencoding", "LatinGreek"}})).toHex(' '),
              bytes({0xA1, 0xE1, 0xA2, ' ', 0xAB, 0xE2, 0xBB, ' ', '"'}).toHex(' '));
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("2 characters in 1 title (title 1) cannot be coded in the code table \"LatinCyrillic\" and were "
                       "written as \"?\"; the code table \"LatinGreek\" holds them."));
    EXPECT_EQ(onlyText(ebu(list, {{"textencoding", "LatinCyrillic"}})).toHex(' '),
              bytes({'\'', '?', '\'', ' ', '"', '?', '"', ' ', '"'}).toHex(' '));
}

TEST(EbuStlBlocks, IsoAlphabets)
{
    // Names of tables match in any letter case, as "latingreek" shows, and an unknown name such as
    // "Klingon" falls back to Latin with the code 00. There Ž takes two bytes, the accent before
    // its letter. Arabic and Hebrew are expected in reading order, first letter first.
    const QString timed = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r");
    // Expected bytes from Python's iso8859 codecs, line breaks as 0x8A.
    const struct {
        const char *encoding;
        const char *cct;
        const char *text;
        QByteArray coded;
    } cases[] = {
        {"LatinCyrillic", "01", "Да\rнет", bytes({0xB4, 0xD0, 0x8A, 0xDD, 0xD5, 0xE2})},
        {"LatinArabic", "02", "سلام", bytes({0xD3, 0xE4, 0xC7, 0xE5})},
        {"latingreek", "03", "Καλή\r<i>μέρα</i>", bytes({0xCA, 0xE1, 0xEB, 0xDE, 0x8A, 0x80, 0xEC, 0xDD, 0xF1, 0xE1, 0x81})},
        {"LatinHebrew", "04", "שלום", bytes({0xF9, 0xEC, 0xE5, 0xED})},
        {"Klingon", "00", "Ž", bytes({0xCF, 'Z'})},
    };
    for (const auto &c : cases) {
        const QByteArray file = ebu(timed + QString::fromUtf8(c.text), {{"textencoding", c.encoding}});
        EXPECT_EQ(parse(file).gsi["CCT"], c.cct) << c.encoding;
        EXPECT_EQ(onlyText(file).toHex(' '), c.coded.toHex(' ')) << c.encoding;
    }
}

TEST(EbuStlProgress, ReportsEveryTenthBlockWithoutDividingByZero)
{
    // 10 + 40 × blocks ÷ (titles − 1) after each title that leaves the block
    // count a multiple of 10; never with one title or none.
    const struct {
        // The last case has 21 titles, so the divisor is 20. The untimed title leaves 0 blocks, a
        // multiple of 10, and reports 10; after 10 blocks comes 10 + 400 ÷ 20 = 30, and after 20
        // blocks 10 + 800 ÷ 20 = 50. With a single title the divisor would be 0, so no report may
        // be made.
        QString titlelist;
        QList<int> reports;
    } cases[] = {
        {QString(), {}},
        {timedTitles(1), {}},
        {QStringLiteral("untimed"), {}},
        {timedTitles(2), {}},
        {QStringLiteral("untimed\r\r") + timedTitles(20), {10, 30, 50}},
    };
    for (const auto &c : cases) {
        ExportSession session;
        session.SetFormat(QStringLiteral("EBU (stl binary)"));
        session.SetDocument(ExportFixture::document(c.titlelist));
        RecordingProgress progress;
        // A list with nothing to write yields no file but is no failure either, so the check only
        // rules out Failed and lets the empty cases through.
        ASSERT_NE(session.Preview(nullptr, &progress).status, ExportSession::Status::Failed);
        QList<int> values;
        for (const auto &report : progress.reports())
            values << report.value;
        // The session reports 0 first and 100 last.
        EXPECT_EQ(values, QList<int>{0} + c.reports + QList<int>{100}) << c.titlelist.toStdString();
    }
}

TEST(EbuArte, TeletextHeaderAndBlocks)
{
    // The third title loses its only character, which still has to be told, even though its block
    // is written.
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("1 character in 1 title (title 3) cannot be coded in the code table \"Latin\" and was left out; "
                       "the code table \"LatinGreek\" holds it."));
    const QByteArray file = arte(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA\rB\r\r"
                                                "/tc 00:00:03:00 00:00:04:00\r/style italic left\rC\r\r"
                                                "/tc 00:00:05:00 00:00:06:00\r\u20AC"));
    const StlFile stl = parse(file);
    EXPECT_EQ(stl.gsi["DSC"], "1");
    EXPECT_EQ(stl.gsi["MNR"], "23");
    EXPECT_EQ(stl.gsi["TNB"], "00003");
    ASSERT_EQ(stl.blocks.size(), 3);
    // These four codes open each row in the Arte form with the Latin table. Style codes come after
    // them, as the italic title shows.
    const QByteArray row = bytes({0x03, 0x0D, 0x0B, 0x0B});
    // A double-height row takes the row under it: the next starts two down.
    EXPECT_EQ(stl.blocks[0].text, row + 'A' + char(0x8A) + char(0x8A) + row + 'B');
    EXPECT_EQ(stl.blocks[1].text, row + char(0x80) + 'C' + char(0x81));
    EXPECT_EQ(stl.blocks[1].jc, 1);
    EXPECT_EQ(stl.blocks[2].text, row); // nothing codable, yet the row codes make a block
    // These values set the Arte form apart from the plain one, which writes 0 for sgn and 2 for vp
    // in the layout test. Two double-height rows fill rows 20 to 23, so even the first title stays
    // at 20.
    for (const Tti &tti : stl.blocks) {
        EXPECT_EQ(tti.sgn, 1);
        EXPECT_EQ(tti.vp, 20);
        EXPECT_TRUE(tti.padded);
    }
}


TEST(EbuArte, IsoAlphabetsCarryNoRowCodes)
{
    // Choosing another table changes the text field only: rows are parted by a single 0x8A and
    // have no start codes, while the header and the block's position stay those of the Arte form.
    const QByteArray file = arte(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rДа\rA"), {{"textencoding", "LatinCyrillic"}});
    const StlFile stl = parse(file);
    EXPECT_EQ(stl.gsi["CCT"], "01");
    EXPECT_EQ(stl.gsi["DSC"], "1");
    EXPECT_EQ(stl.gsi["MNR"], "23");
    ASSERT_EQ(stl.blocks.size(), 1);
    EXPECT_EQ(stl.blocks[0].text, bytes({0xB4, 0xD0, 0x8A, 'A'}));
    EXPECT_EQ(stl.blocks[0].sgn, 1);
    EXPECT_EQ(stl.blocks[0].vp, 20);
}

TEST(EbuFormats, NamesCodesAndOptions)
{
    ExportSession session;
    for (const QString &label : {QStringLiteral("EBU (stl binary)"), QStringLiteral("EBU Arte")}) {
        // One session serves both formats in turn. The exporter is asked for only after a preview
        // has succeeded, and the list of text encodings must be the same for both.
        session.SetFormat(label);
        session.SetDocument(ExportFixture::document(timedTitles(1)));
        ASSERT_EQ(session.Preview().status, ExportSession::Status::Done);
        TitleExporterQV *exporter = session.exporter();
        EXPECT_TRUE(exporter->IsBinary());
        EXPECT_EQ(exporter->GetCreator(), "EBUS");
        EXPECT_EQ(exporter->GetType(), "EBUS");
        EXPECT_EQ(exporter->GetDefaultName(), "Film.stl");
        EXPECT_EQ(session.textEncodingList(),
                  (QStringList{"Latin", "LatinCyrillic", "LatinArabic", "LatinGreek", "LatinHebrew"}));
    }
}

// What the program's reader makes of a file: the title-list text.
QString readBack(const QByteArray &file, const QString &rate = QStringLiteral("25"))
{
    // The converter must stay silent: a message from it fails the test even when the text comes
    // back right. The rate must be the one the file was written at, since the expected times are
    // compared as labels.
    EBUConverter converter;
    ConverterHarness::Settings settings{rate};
    settings.documentname = QStringLiteral("film.stl");
    const QString dump = ConverterHarness::convertBytes(converter, file, settings);
    EXPECT_TRUE(converter.messages.isEmpty()) << converter.messages.join(u'|').toStdString();
    return dump;
}

// What ttconv, an independent reader of EBU STL, makes of a file: each
// subtitle's text, LF between its lines and its colour tags left out, or
// nothing when it fails.
std::optional<QStringList> ttconvTexts(const QByteArray &file)
{
    const std::optional<QString> read = SubtitleReaderOracle::ttconvSubrip(file, QStringLiteral("film.stl"));
    if (!read)
        return std::nullopt;
    QStringList texts;
    static const QRegularExpression fontTag(QStringLiteral("</?font[^>]*>"));
    // SubRip parts its entries by an empty line, and each entry starts with a number and a timing
    // line. Taking the sections from index 2 on drops those two, so "1", the timing, "one" and
    // "two" give "one\ntwo". An empty row inside a title would split it in two here.
    const QString subrip = QString(*read).remove(u'\r').trimmed();
    for (const QString &entry : subrip.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
        texts << entry.section(u'\n', 2).remove(fontTag);
    return texts;
}

// Ends in a carriage return, so a title's text or its style line can be added directly.
const QString oneSecond = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r");

// Rows of the given lengths, each ending in its own words, as a title's text.
QString rowsOf(std::initializer_list<int> lengths)
{
    // The ending, such as " row 1 ends ok.", takes 15 characters, and the rest of the row is
    // filled with B: a length of 66 has 51 of them. Lengths have to be at least 15, or the row
    // comes out longer than asked. Because the endings differ, a row that is cut or swapped shows
    // in the comparison.
    QStringList rows;
    int n = 0;
    for (const int length : lengths) {
        const QString end = QStringLiteral(" row %1 ends ok.").arg(++n);
        rows << QString(length - end.size(), u'B') + end;
    }
    return rows.join(u'\r');
}

// A title longer than one block's text field, then a short one.
struct LongTitle {
    // Each case names the bytes and block numbers it expects, so the tests of the block layout,
    // the program's reader and ttconv can share one table.
    const char *why;
    const char *label;
    QString text;     // the title's text, CR between rows
    bool italic;      // of the title's style
    QByteArray coded; // the text field bytes of all its blocks, joined
    QList<int> ebns;
    int vp;

    // The short title "next" follows at three seconds. It shows that a reader finds the end of the
    // long title and that the subtitle number rises by one only, however many blocks came before.
    QByteArray file() const
    {
        const QString list = oneSecond + (italic ? QStringLiteral("/style italic\r") : QString()) + text +
                             QStringLiteral("\r\r/tc 00:00:03:00 00:00:04:00\rnext");
        return ebu(list, {}, QStringLiteral("25"), QLatin1String(label));
    }
    // The title's text as a reader gives it.
    QString read() const { return italic ? "<i>" + text + "</i>" : text; }
};

// The lengths are picked to meet the 112-byte limit at awkward places. With x and 120 accented
// letters, 241 bytes, byte 112 would be an accent without its letter, so the first block ends at
// 111; the second holds 56 whole pairs, and 9 pairs remain. In the 37, 62 and 16 case the second
// row ends at 4 + 37 + 6 + 62 = 109, and the six codes up to the third row would run to 115, so
// the block must end before them.
std::vector<LongTitle> longTitles()
{
    // The four codes that open a row. With the two line breaks before them, each further row costs
    // six bytes besides its text; three rows of 37 therefore need 4 + 3 × 37 + 2 × 6 = 127 bytes
    // and a second block.
    const QByteArray row = bytes({0x03, 0x0D, 0x0B, 0x0B});
    return {
        {"two 66-character rows", "EBU (stl binary)", rowsOf({66, 66}), false,
         rowsOf({66, 66}).toLatin1().replace('\r', char(0x8A)), {0x00, 0xFF}, 2},
        {"one full block", "EBU (stl binary)", QString(112, u'a'), false, QByteArray(112, 'a'), {0xFF}, 2},
        {"one byte more", "EBU (stl binary)", QString(113, u'a'), false, QByteArray(113, 'a'), {0x00, 0xFF}, 2},
        {"accents across the blocks' ends", "EBU (stl binary)", u'x' + QString(120, u'\u00E9'), false,
         'x' + bytes({0xC2, 'e'}).repeated(120), {0x00, 0x01, 0xFF}, 2},
        {"an accent at a block's end", "EBU (stl binary)", QString(111, u'a') + QStringLiteral("\u00E8s"), false,
         QByteArray(111, 'a') + bytes({0xC1, 'e', 's'}), {0x00, 0xFF}, 2},
        {"an accent at an Arte block's end", "EBU Arte", QString(107, u'a') + QStringLiteral("\u00E9j"), false,
         row + QByteArray(107, 'a') + bytes({0xC2, 'e', 'j'}), {0x00, 0xFF}, 20},
        {"a row's codes at a block's end", "EBU Arte", rowsOf({37, 62, 16}), false,
         row + rowsOf({37, 62, 16}).toLatin1().replace("\r", QByteArray("\x8A\x8A") + row), {0x00, 0xFF}, 18},
        {"italics around three blocks", "EBU (stl binary)", QString(250, u'i'), true,
         char(0x80) + QByteArray(250, 'i') + char(0x81), {0x00, 0x01, 0xFF}, 2},
        {"three teletext rows of 37 characters", "EBU Arte", rowsOf({37, 37, 37}), false,
         row + rowsOf({37, 37, 37}).toLatin1().replace("\r", QByteArray("\x8A\x8A") + row), {0x00, 0xFF}, 18},
    };
}

// A text longer than one block goes on in extension blocks of its subtitle
// number, counted in TNB, and the program's reader reads it back whole.
TEST(EbuStlLongTitles, GoOnInExtensionBlocks)
{
    for (const LongTitle &c : longTitles()) {
        const QByteArray file = c.file();
        const StlFile stl = parse(file);
        const qsizetype blocks = c.ebns.size();
        // The extra block belongs to the short second title. The later checks index up to this
        // number, so the test stops here if it is wrong.
        ASSERT_EQ(stl.blocks.size(), blocks + 1) << c.why;
        EXPECT_EQ(stl.gsi["TNB"], QByteArray::number(blocks + 1).rightJustified(5, '0')) << c.why;
        // Extension blocks count in TNB but not in TNS: two titles stay 00002 even when the first
        // takes three blocks.
        EXPECT_EQ(stl.gsi["TNS"], "00002") << c.why;
        QByteArray joined;
        for (qsizetype i = 0; i < blocks; ++i) {
            const Tti &block = stl.blocks[i];
            EXPECT_EQ(block.sn, 1) << c.why;
            EXPECT_EQ(block.ebn, c.ebns[i]) << c.why << " block " << i;
            EXPECT_EQ(block.vp, c.vp) << c.why;
            // All blocks of a title repeat its times, position and number; only ebn and the text
            // differ.
            EXPECT_EQ(block.tci, bytes({0, 0, 1, 0})) << c.why;
            EXPECT_EQ(block.tco, bytes({0, 0, 2, 0})) << c.why;
            // Every block but the last is full, unless that would end it
            // between an accent and its letter or inside a row's codes: each
            // block decodes on its own to its share of the text.
            if (i + 1 < blocks) {
                // Moving the end forward may leave at most 8 bytes unused. This allows for the six
                // codes between two rows, yet catches a writer that breaks off far too early.
                EXPECT_GE(block.text.size(), 104) << c.why << " block " << i;
                EXPECT_TRUE(block.text.size() == 112 || block.padded) << c.why << " block " << i;
            } else {
                EXPECT_TRUE(block.padded || block.text.size() == 112) << c.why;
            }
            joined += block.text;
            // Decoding what came before and this block apart must give the same as decoding them
            // together. An accent parted from its letter by the block's end would break that.
            EXPECT_EQ(EbuTextCoding::decodeLatin(joined),
                      EbuTextCoding::decodeLatin(joined.first(joined.size() - block.text.size()))
                          + EbuTextCoding::decodeLatin(block.text))
                << c.why << " block " << i;
            if (i + 1 < blocks) {
                const quint8 last = quint8(block.text.back());
                // The byte that opens the next block is taken from the expected bytes at the
                // length joined so far, so this block's text must already have been added.
                const quint8 next = quint8(c.coded.at(joined.size()));
                // Covers the teletext codes such as 0x0D and 0x0B as well as the style codes and
                // the line break 0x8A. If the bytes on both sides of the end are of this kind, a
                // row's run of codes has been torn apart.
                const auto control = [](quint8 b) { return b < 0x20 || (b >= 0x80 && b < 0xA0); };
                EXPECT_FALSE(control(last) && control(next)) << c.why << " block " << i;
            }
        }
        EXPECT_EQ(joined.toHex(' '), c.coded.toHex(' ')) << c.why;
        EXPECT_EQ(stl.blocks.last().sn, 2) << c.why;
        EXPECT_EQ(stl.blocks.last().ebn, 0xFF) << c.why;
        EXPECT_EQ(readBack(file).toStdString(), ("/file 0001\r/tc 00:00:01:00 00:00:02:00\r" + c.read() +
                                                  "\r\r/file 0002\r/tc 00:00:03:00 00:00:04:00\rnext")
                                                     .toStdString())
            << c.why;
    }
}

TEST(EbuStlOracle, TtconvReadsLongTitlesWhole)
{
    SKIP_WITHOUT("ttconv");
    for (const LongTitle &c : longTitles()) {
        const auto oracle = ttconvTexts(c.file());
        ASSERT_TRUE(oracle.has_value()) << c.why;
        // The reader's text has carriage returns between rows and ttconv's has line feeds, so they
        // are changed before the comparison. The "|next" at the end proves that the second title
        // was read as one of its own.
        EXPECT_EQ(oracle->join(u'|').toStdString(), (c.read().replace(u'\r', u'\n') + "|next").toStdString()) << c.why;
    }
}

// A teletext row starts from default attributes: each row that shows text
// opens the faces still on again after its start codes. The program's reader
// reads the faces as they were.
struct RowFaces {
    // read and ttconv may differ for the same bytes: the program's reader returns nested tags as
    // they were typed, while ttconv shows how each row looks. A null ttconv leaves the case out of
    // that comparison.
    const char *why;
    const char *list; // the title's block after its "/tc" line
    QByteArray coded;
    const char *read;   // the text the program's reader gives
    const char *ttconv; // rows as ttconv's SubRip shows them, "|" between titles
};

// Faces still on are opened again in the new row without being closed at the end of the old one. A
// row that starts with the closing tag gets only 0x81. In the nested italics case the inner
// closing tag switches italics off, so the second row does not open them again, although the
// title's style is italic.
std::vector<RowFaces> rowFaces()
{
    const QByteArray row = bytes({0x03, 0x0D, 0x0B, 0x0B});
    // Where a or c follows an escape, the literals are split, because C++ would read such a letter
    // as another hex digit: "\x80a" would be one overlong escape. Letters such as o and t need no
    // split.
    const QByteArray next = QByteArray("\x8A\x8A") + row;
    return {
        {"italics over two rows", "<i>one\rtwo</i>", row + "\x80one" + next + "\x80two\x81", "<i>one\rtwo</i>",
         "<i>one</i>\n<i>two</i>"},
        {"a title in italics", "/style italic\rone\rtwo", row + "\x80one" + next + "\x80two\x81", "<i>one\rtwo</i>",
         "<i>one</i>\n<i>two</i>"},
        {"closed at the row's start", "<i>one\r</i>two", row + "\x80one" + next + "\x81two", "<i>one\r</i>two",
         "<i>one</i>\ntwo"},
        {"an italic title whose first row opens italics again", "/style italic\r<i>one</i>\rtwo",
         row + "\x80\x80one\x81" + next + "two\x81", "<i><i>one</i>\rtwo</i>", "<i>one</i>\ntwo"},
        {"underline and italics over three rows", "<u><i>a\rb</i>\rc</u>",
         row + "\x82\x80" "a" + next + "\x80\x82" "b\x81" + next + "\x82" "c\x83", "<u><i>a\rb</i>\rc</u>", nullptr},
    };
}

TEST(EbuArte, EachRowOpensItsFacesAgain)
{
    for (const RowFaces &c : rowFaces()) {
        const QByteArray file = arte(oneSecond + QString::fromUtf8(c.list));
        const StlFile stl = parse(file);
        ASSERT_EQ(stl.blocks.size(), 1) << c.why;
        // Checks the bytes first and the reader after it, so a failure shows whether the writer or
        // the reading of its codes is at fault.
        EXPECT_EQ(stl.blocks[0].text.toHex(' ').toStdString(), c.coded.toHex(' ').toStdString()) << c.why;
        EXPECT_EQ(readBack(file).toStdString(),
                  ("/file 0001\r/tc 00:00:01:00 00:00:02:00\r" + QString::fromUtf8(c.read)).toStdString())
            << c.why;
    }
    // The plain form keeps one code for a run over rows.
    EXPECT_EQ(parse(ebu(oneSecond + QStringLiteral("<i>one\rtwo</i>"))).blocks.value(0).text, "\x80one\x8Atwo\x81");
}

TEST(EbuStlOracle, TtconvReadsEachArteRowInItsFaces)
{
    SKIP_WITHOUT("ttconv");
    for (const RowFaces &c : rowFaces()) {
        // The case with underline has no expected text here; the program's own reader covers it in
        // the test above.
        if (!c.ttconv)
            continue;
        const auto oracle = ttconvTexts(arte(oneSecond + QString::fromUtf8(c.list)));
        ASSERT_TRUE(oracle.has_value()) << c.why;
        EXPECT_EQ(oracle->join(u'|').toStdString(), c.ttconv) << c.why;
    }
}

// Teletext shows rows 1 to 23 and a double-height row takes the one under
// it: a title stands at row 20, or as much higher as its rows need.
TEST(EbuArte, TitlesStandWithinTheTeletextRows)
{
    // The start is row 20, or 24 less the rows needed where that is smaller. Three double-height
    // rows need 6 and start at 18, eleven need 22 and start at 2. At single height four rows still
    // fit from 20 to 23, and a fifth moves the start to 19.
    const struct {
        int rows;
        const char *encoding;
        int vp;
    } cases[] = {
        {1, "Latin", 20}, {2, "Latin", 20}, {3, "Latin", 18}, {11, "Latin", 2},
        // Without row codes, rows are single height.
        {4, "LatinCyrillic", 20}, {5, "LatinCyrillic", 19},
    };
    for (const auto &c : cases) {
        QStringList rows;
        for (int i = 0; i < c.rows; ++i)
            rows << QString::number(i + 1);
        const QByteArray file = arte(oneSecond + rows.join(u'\r'), {{"textencoding", c.encoding}});
        const StlFile stl = parse(file);
        ASSERT_FALSE(stl.blocks.isEmpty()) << c.rows;
        EXPECT_EQ(stl.blocks[0].vp, c.vp) << c.rows << " " << c.encoding;
    }
}

TEST(EbuArte, TitlesOfMoreRowsThanTeletextShowsAreNamedOnce)
{
    // The title's text is a single letter per row, so that the number of rows alone decides
    // whether it fits.
    const auto rows = [](int count) {
        QStringList r;
        for (int i = 0; i < count; ++i)
            r << QStringLiteral("r");
        return oneSecond + r.join(u'\r');
    };
    // Twelve double-height rows need 24 and no longer fit in 23. At most five titles are named: in
    // the last case titles 1 to 6 and 8 are too long, so five are listed and "2 more" stands for 6
    // and 8. One warning covers the whole document.
    const struct {
        QList<int> rows; // of each title
        const char *warning;
    } cases[] = {
        {{12}, "Teletext rows 1 to 23 cannot hold all the rows of title 1: its last rows will not be shown."},
        {{1, 12, 2, 13},
         "Teletext rows 1 to 23 cannot hold all the rows of titles 2 and 4: their last rows will not be shown."},
        {{12, 12, 12, 12, 12, 12, 1, 12},
         "Teletext rows 1 to 23 cannot hold all the rows of titles 1, 2, 3, 4, 5 and 2 more: their last rows will "
         "not be shown."},
    };
    for (const auto &c : cases) {
        QStringList titles;
        for (const int count : c.rows)
            titles << rows(count);
        const QString warning = QString::fromUtf8(c.warning);
        TestEnvironment::interaction().expectMessage(warning);
        ExportSession session;
        const ExportSession::Result result = ExportFixture::preview(
            session, QStringLiteral("EBU Arte"), ExportFixture::document(titles.join(QStringLiteral("\r\r"))));
        EXPECT_EQ(result.status, ExportSession::Status::Done);
        // The text shown to the user must also be in the result, once. The export still ends as
        // Done, because the title is written and only its display is cut short.
        EXPECT_EQ(result.warnings, QStringList{warning});
        // Written from the first row, as much as shows.
        const StlFile stl = parse(result.bytes);
        ASSERT_FALSE(stl.blocks.isEmpty());
        // A first title of more than 11 rows starts at row 1. In the case that begins with a
        // one-row title the usual row 20 holds, so a long title does not move the others.
        EXPECT_EQ(stl.blocks[0].vp, c.rows[0] > 11 ? 1 : 20);
    }
}

TEST(EbuStlFile, ListsOfMoreBlocksThanTnbCountsAreRefused)
{
    // 50,000 subtitles of two blocks each: more blocks than five digits count.
    const QString title = oneSecond + QString(113, u'a');
    // 113 characters are one more than a block holds, so each title takes two. 50,000 titles stay
    // under the limit of 65,535 subtitles, which leaves the number of blocks as the only reason to
    // refuse.
    const QStringList titles(50000, title);
    ExportSession session;
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("The export as \"EBU (stl binary)\" failed: An EBU STL file holds at most 99999 text blocks; "
                       "the titles of this document need 100000."));
    const ExportSession::Result result = ExportFixture::preview(
        session, QStringLiteral("EBU (stl binary)"), ExportFixture::document(titles.join(QStringLiteral("\r\r"))));
    EXPECT_EQ(result.status, ExportSession::Status::Failed);
    EXPECT_TRUE(result.bytes.isEmpty());
}

TEST(EbuStlFile, ListsTheSubtitleNumbersCannotCountAreRefused)
{
    const QString title = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rT");
    // The largest number that two bytes hold. At one block per title the block count stays below
    // 99,999, so this list reaches only the limit on subtitle numbers. The untimed title in front
    // would make 65,536 if the writer counted titles.
    QStringList titles(65535, title);
    titles.prepend(QStringLiteral("untimed")); // titles without a block do not count
    const QByteArray most = ebu(titles.join(QStringLiteral("\r\r")));
    ASSERT_EQ(most.size(), 1024 + 128 * 65535);
    // TNB and TNS stand next to each other at 238 and 243 with five digits each, so ten bytes hold
    // both counts.
    EXPECT_EQ(most.mid(238, 10), QByteArray("6553565535")); // TNB, TNS
    const QByteArray last = most.right(128);
    EXPECT_EQ(quint8(last[1]) | quint8(last[2]) << 8, 65535);

    // One more timed title makes 65,536 numbered subtitles, which the two bytes cannot hold; the
    // message gives that number and not the 65,537 titles of the list.
    titles << title;
    ExportSession session;
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("The export as \"EBU (stl binary)\" failed: An EBU STL file numbers at most 65535 subtitles; "
                       "this document has 65536."));
    session.SetFormat(QStringLiteral("EBU (stl binary)"));
    session.SetDocument(ExportFixture::document(titles.join(QStringLiteral("\r\r"))));
    // Records the steps so that the test can tell an early refusal from one made after the titles
    // were coded. The session's own 0 and 100 are let through below.
    RecordingProgress progress;
    const ExportSession::Result result = session.Preview(nullptr, &progress);
    EXPECT_EQ(result.status, ExportSession::Status::Failed);
    EXPECT_TRUE(result.bytes.isEmpty());
    EXPECT_FALSE(session.canExport());
    // Refused before any title was coded: the writer reported no step.
    for (const auto &report : progress.reports())
        EXPECT_TRUE(report.value == 0 || report.value == 100) << report.value;
}

TEST(EbuStlWarnings, CharactersTheCodeTableCannotHoldAreToldOnce)
{
    // The tables to suggest depend on what was lost. Thirteen Cyrillic letters fit one other
    // table; two Cyrillic and four Greek letters need two, each named as holding some; the
    // Japanese ones fit none. The unknown name "Klingon" is reported as "Latin", the table really
    // used. Latin leaves lost characters out, the others write "?". Signs with a close
    // replacement, such as the dash, raise no warning.
    const struct {
        const char *encoding;
        const char *titles; // UTF-8 title texts, "|" between titles
        QByteArray first;   // the first block's text field
        const char *warning; // "" for none
    } cases[] = {
        {"Latin", "Привет, как дела?", ",  ?",
         "13 characters in 1 title (title 1) cannot be coded in the code table \"Latin\" and were left out; "
         "the code table \"LatinCyrillic\" holds them."},
        {"Latin", "Да!|ok|Καλή!", "!",
         "6 characters in 2 titles (the first is title 1) cannot be coded in the code table \"Latin\" and were left "
         "out; the code tables \"LatinCyrillic\" and \"LatinGreek\" each hold some of them."},
        {"Klingon", "日本 ok", " ok",
         "2 characters in 1 title (title 1) cannot be coded in the code table \"Latin\" and were left out; none of the "
         "format's code tables holds them."},
        {"Latin", "\u00A9 \u00D7 \u00F7", bytes({0xD3, ' ', 0xB4, ' ', 0xB8}), ""},
        {"LatinCyrillic", "Жé", bytes({0xB6, '?'}),
         "1 character in 1 title (title 1) cannot be coded in the code table \"LatinCyrillic\" and was written as "
         "\"?\"; the code table \"Latin\" holds it."},
        {"LatinGreek", "€ é", bytes({0xA4, ' ', '?'}),
         "1 character in 1 title (title 1) cannot be coded in the code table \"LatinGreek\" and was written as \"?\"; "
         "the code table \"Latin\" holds it."},
        {"Latin", "‘Ça va’ — «oui» ǎ", bytes({0xA9, 0xCB, 'C', 'a', ' ', 'v', 'a', 0xB9, ' ', '-', ' ', 0xAB, 'o', 'u', 'i',
                                               0xBB, ' ', 0xCF, 'a'}),
         ""},
    };
    for (const auto &c : cases) {
        QStringList titles;
        // The bar parts the titles of a case, so it cannot be used inside a title's text here.
        for (const QString &text : QString::fromUtf8(c.titles).split(u'|'))
            titles << QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + text;
        const QString warning = QString::fromUtf8(c.warning);
        // A case without a warning queues nothing, and the comparison of result.warnings below
        // then demands an empty list.
        if (!warning.isEmpty())
            TestEnvironment::interaction().expectMessage(warning);
        ExportSession session;
        const ExportSession::Result result =
            ExportFixture::preview(session, QStringLiteral("EBU (stl binary)"),
                                   ExportFixture::document(titles.join(QStringLiteral("\r\r"))),
                                   {{"textencoding", QString::fromLatin1(c.encoding)}});
        EXPECT_EQ(result.status, ExportSession::Status::Done) << c.titles;
        EXPECT_EQ(result.warnings, warning.isEmpty() ? QStringList() : QStringList{warning}) << c.titles;
        const StlFile stl = parse(result.bytes);
        ASSERT_FALSE(stl.blocks.isEmpty()) << c.titles;
        EXPECT_EQ(stl.blocks[0].text.toHex(' '), c.first.toHex(' ')) << c.titles;
    }
}

// What mediainfo, an independent reader of EBU STL, says of a file: its
// General and Text tracks, by field.
QMap<QString, QJsonObject> mediainfoTracks(const QByteArray &file)
{
    // The folder and the file in it are removed when the function returns, so the output has to be
    // read before that.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("film.stl"));
    TestFiles::writeFile(path, file);
    QProcess mediainfo;
    mediainfo.start(QStringLiteral("mediainfo"), {QStringLiteral("--Output=JSON"), path});
    // Waiting for the end makes sure that the output is complete before it is parsed. If the tool
    // fails, the parsing gives an empty list and the callers' comparisons fail on empty values.
    EXPECT_TRUE(mediainfo.waitForFinished(30000));
    QMap<QString, QJsonObject> tracks;
    const QJsonArray list = QJsonDocument::fromJson(mediainfo.readAllStandardOutput())["media"]["track"].toArray();
    // The tracks are keyed by type, so a second track of the same type would replace the first.
    // That suits these files, for which one General and one Text track are looked up.
    for (const QJsonValue &track : list)
        tracks.insert(track["@type"].toString(), track.toObject());
    return tracks;
}

TEST(EbuStlOracle, MediainfoReadsTheFile)
{
    SKIP_WITHOUT("mediainfo");
    // Two titles with three lines in all, so that the number of events and the number of lines
    // cannot be mixed up. The size expected below is 1024 + 2 × 128 = 1280.
    const QString list = QString::fromUtf8("/tc 10:00:01:00 10:00:02:12\rHello Müller\r<i>Žal</i>\r\r"
                                           "/tc 10:00:05:00 10:00:07:00\r/style left\rSecond");
    // The two forms run at different rates, so that both frame rate codes are read. The height
    // expected is the MNR field of each form, 99 or 23.
    const struct {
        const char *label;
        const char *rate;
        const char *height;
    } cases[] = {{"EBU (stl binary)", "25", "99"}, {"EBU Arte", "30", "23"}};
    for (const auto &c : cases) {
        const QMap<QString, QJsonObject> tracks =
            mediainfoTracks(ebu(list, {}, QLatin1String(c.rate), QLatin1String(c.label)));
        const QJsonObject general = tracks.value(QStringLiteral("General"));
        const QJsonObject text = tracks.value(QStringLiteral("Text"));
        EXPECT_EQ(general["Format"].toString(), "N19") << c.label;
        EXPECT_EQ(general["FileSize"].toString(), "1280") << c.label;
        EXPECT_EQ(general["Title"].toString(), "Film") << c.label;
        EXPECT_EQ(general["Country"].toString(), "SUI") << c.label;
        // Compared as numbers, because the tool may write the rate with decimals.
        EXPECT_EQ(text["FrameRate"].toString().toDouble(), QByteArray(c.rate).toDouble()) << c.label;
        EXPECT_EQ(text["Events_Total"].toString(), "2") << c.label;
        EXPECT_EQ(text["Lines_Count"].toString(), "3") << c.label;
        EXPECT_EQ(text["Height"].toString(), c.height) << c.label;
        EXPECT_EQ(text["TimeCode_FirstFrame"].toString(), "10:00:01:00") << c.label;
        // The end of the last title in seconds: ten hours are 36,000, and seven more make 36,007.
        EXPECT_EQ(text["Duration_End"].toString(), "36007.000") << c.label;
    }
}

TEST(EbuStlOracle, MediainfoCountsATitleAtZero)
{
    SKIP_WITHOUT("mediainfo");
    // A start of 00:00:00:00 is four zero bytes and must not be taken for a missing time: both
    // titles have to count, and the first frame has to be reported as zero.
    const QMap<QString, QJsonObject> tracks =
        mediainfoTracks(ebu(QStringLiteral("/tc 00:00:00:00 00:00:01:00\rfirst\r\r/tc 00:00:02:00 00:00:03:00\rsecond")));
    const QJsonObject text = tracks.value(QStringLiteral("Text"));
    EXPECT_EQ(text["Events_Total"].toString(), "2");
    EXPECT_EQ(text["TimeCode_FirstFrame"].toString(), "00:00:00:00");
}

} // namespace

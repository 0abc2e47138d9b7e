#include "ExportFixture.h"
#include "OutsideTools.h"
#include "SubtitleReaderOracle.h"
#include "TestEnvironment.h"

#include "style/Subtitle.h"
#include "style/avxNumber.h"

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("SAMI");

// A document with a plain, centred style and a movie of 12.5 seconds.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list, const QString &rate = QStringLiteral("25"))
{
    auto document = ExportFixture::document(list, rate);
    Subtitle &s = *document->style;
    s.font = QStringLiteral("Arial");
    s.size = 36;
    s.left->value = 60;
    s.right->value = 660;
    s.ver->value = 500;
    s.bold = s.italic = false;
    s.textc = Color::rgb(255, 255, 0);
    s.rectalpha = 0;
    s.halign = 1;
    document->moviefilename = QStringLiteral("Film.mov");
    document->movieduration = 12.5;
    return document;
}

QStringList linesOf(const std::shared_ptr<StoredDocumentFacts> &document)
{
    const QByteArray bytes = ExportFixture::exportBytes(label, document, {}, ExportFixture::application());
    EXPECT_FALSE(bytes.endsWith("\r\n"));
    return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
}

// The events ffmpeg read that show a text: it keeps the clearing SYNCs as
// events without one.
QList<SubtitleReaderOracle::Event> withText(const SubtitleReaderOracle::Reading &reading)
{
    QList<SubtitleReaderOracle::Event> texts;
    for (const SubtitleReaderOracle::Event &event : reading.events)
        if (!event.text.isEmpty())
            texts << event;
    return texts;
}

// The lines from "<Body>" on.
QStringList bodyOf(const std::shared_ptr<StoredDocumentFacts> &document)
{
    const QStringList lines = linesOf(document);
    return lines.mid(lines.indexOf(QStringLiteral("<Body>")));
}

TEST(Sami, HeadAndParagraphStyle)
{
    const QStringList expected = {
        "<SAMI>",
        "<Title>Film</Title>",
        "<Head>",
        "\t<SAMIParam>",
        "\t\tProgram {Quoravista Corantine 2.0}",
        "\t\tMedia {Film.mov}",
        "\t\tMetrics {time:ms; duration:12500}",
        "\t\tSpec {MSFT:1.0;}",
        "\t</SAMIParam>",
        "\t<STYLE TYPE = \"text/css\"><!--",
        "\t\tP { ",
        "\t\t\tmargin-left: 60px; ",
        "\t\t\tmargin-right: 108px; ",
        "\t\t\tmargin-top: 446px; ",
        "\t\t\tmargin-bottom: 22px; ",
        "\t\t\tfont-family: Arial, sans-serif; ",
        "\t\t\tfont-size: 36; ",
        "\t\t\tcolor: #FFFF00;",
        "\t\t\ttext-align: center;",
        "\t\t\t}",
        "\t--></STYLE>",
        "</Head>",
        "<Body>",
    };
    const QStringList lines = linesOf(documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne")));
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"</Body>", "</SAMI>"}));
    // Without a timed title there is no file.
    EXPECT_TRUE(ExportFixture::exportBytes(label, documentOf(QStringLiteral("Untimed"))).isEmpty());
}

TEST(Sami, StyleDeclarationsOfTheDocumentStyle)
{
    const struct {
        qint32 size;
        bool bold;
        bool italic;
        double rectalpha;
        qint32 halign;
        QStringList declarations; // from margin-top on
    } cases[] = {
        {25, false, false, 0, 3,
         {"margin-top: 462.5px; ", "margin-bottom: 38.5px; ", "font-family: Arial, sans-serif; ", "font-size: 25; ",
          "color: #FFFF00;", "text-align: center;"}},
        {36, true, true, 0.5, 2,
         {"margin-top: 446px; ", "margin-bottom: 22px; ", "font-family: Arial, sans-serif; ", "font-size: 36; ",
          "font-weight: bold; ", "font-style: italic; ", "color: #FFFF00;", "background-color: #102030;",
          "text-align: right;"}},
        {400, false, false, 0, 7,
         {"margin-top: -100px; ", "margin-bottom: -524px; ", "font-family: Arial, sans-serif; ", "font-size: 400; ",
          "color: #FFFF00;"}},
    };
    for (const auto &c : cases) {
        auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne"));
        Subtitle &s = *document->style;
        s.size = c.size;
        s.bold = c.bold;
        s.italic = c.italic;
        s.rectalpha = c.rectalpha;
        s.rectc = Color::rgb(16, 32, 48);
        s.halign = c.halign;
        const QStringList lines = linesOf(document);
        QStringList declarations = lines.mid(13, lines.indexOf(QStringLiteral("\t\t\t}")) - 13);
        for (QString &line : declarations)
            line.remove(0, 3);
        EXPECT_EQ(declarations, c.declarations) << c.size;
    }
}

TEST(Sami, SyncsInMillisecondsAndSharedOutAndInPoints)
{
    const QStringList expected = {
        "<Body>",
        "\t<SYNC Start=1000>",
        "\t\t<P>First<BR>",
        "\t\tsecond line",
        // The next title starts where this one ends: one SYNC serves both.
        "\t<SYNC Start=3480>",
        "\t\t<P>Next",
        "\t<SYNC Start=5000>",
        "\t<SYNC Start=6000>",
        // The title list's faces as the tags players render.
        "\t\t<P><I>Caf&eacute; &amp; Tom</I> \"x\"",
        "\t<SYNC Start=7000>",
        "</Body>",
        "</SAMI>",
    };
    EXPECT_EQ(bodyOf(documentOf(QStringLiteral("/tc 00:00:01:00 00:00:03:12\rFirst\rsecond line\r\r"
                                               "/tc 00:00:03:12 00:00:05:00\rNext\r\runtimed\r\r"
                                               "/tc 00:00:06:00 00:00:07:00\r<i>Caf\u00e9 & Tom</i> \"x\""))),
              expected);
}

TEST(Sami, TheRealSpeedOfTheRate)
{
    const QStringList body = bodyOf(documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rHi"), "29.97 NDF"));
    EXPECT_EQ(body[1], "\t<SYNC Start=1001>");
    EXPECT_EQ(body[3], "\t<SYNC Start=2002>");
}

TEST(Sami, TitleStyleWordsBecomeInlineDeclarations)
{
    const QStringList body = bodyOf(documentOf(
        QStringLiteral("/tc 00:00:01:00 00:00:02:00\r/style bold color(255,0,0) centerleft plain Left\rOne\rTwo\r\r"
                       "/tc 00:00:03:00 00:00:04:00\r/style italic\r\r/tc 00:00:05:00 00:00:06:00\r/style centerleft\rC")));
    const QStringList expected = {
        "<Body>",
        "\t<SYNC Start=1000>",
        "\t\t<P><DIV style=\"font-weight: bold; color: #FF0000; font-weight: normal; font-style: normal; "
        "text-decoration: none; text-align: left; \">One<BR>",
        "\t\tTwo",
        "\t\t</DIV>",
        "\t<SYNC Start=2000>",
        // A title without text writes only its SYNCs.
        "\t<SYNC Start=3000>",
        "\t<SYNC Start=4000>",
        "\t<SYNC Start=5000>",
        "\t\t<P>C",
        "\t<SYNC Start=6000>",
        "</Body>",
        "</SAMI>",
    };
    EXPECT_EQ(body, expected);
}

TEST(Sami, NamesWithMarkupCharactersAreEscaped)
{
    auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rHi"));
    document->title = QStringLiteral("Tom & Jerry \"Live\" <b>.crn");
    document->moviefilename = QStringLiteral("A<B>&C.mov");
    document->style->font = QStringLiteral("Evil</STYLE><b>{x;y}'\"");
    const QStringList lines = linesOf(document);
    EXPECT_EQ(lines[1], "<Title>Tom &amp; Jerry \"Live\" &lt;b&gt;</Title>");
    EXPECT_EQ(lines[5], "\t\tMedia {A&lt;B&gt;&amp;C.mov}");
    EXPECT_EQ(lines[15], "\t\t\tfont-family: Evil/STYLEbxy, sans-serif; ");
}

TEST(Sami, WithoutAMovieTheMediaIsEmpty)
{
    auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne"));
    document->moviefilename.clear();
    document->movieduration = 0;
    const QStringList lines = linesOf(document);
    EXPECT_EQ(lines[5], "\t\tMedia {}");
    EXPECT_EQ(lines[6], "\t\tMetrics {time:ms; duration:0}");
}

TEST(Sami, WhatTheEncodingCannotHoldIsANumericReference)
{
    const QString text = QStringLiteral("\u0153uvre \u0141\u00f3d\u017a \u0416\u0443\u043a \u03a9 & <x>");
    const struct {
        const char *encoding; // "" for none: UTF-8
        QString line;         // the body line, read in the encoding
    } cases[] = {
        {"", QStringLiteral("\t\t<P>\u0153uvre \u0141&oacute;d\u017a \u0416\u0443\u043a \u03a9 &amp; &lt;x&gt;")},
        {"UTF-8", QStringLiteral("\t\t<P>\u0153uvre \u0141&oacute;d\u017a \u0416\u0443\u043a \u03a9 &amp; &lt;x&gt;")},
        {"ISO Latin1", QStringLiteral("\t\t<P>&#339;uvre &#321;&oacute;d&#378; &#1046;&#1091;&#1082; &#937; &amp; &lt;x&gt;")},
        {"Windows Latin1", QStringLiteral("\t\t<P>\u0153uvre &#321;&oacute;d&#378; &#1046;&#1091;&#1082; &#937; &amp; &lt;x&gt;")},
        {"MacRoman", QStringLiteral("\t\t<P>\u0153uvre &#321;&oacute;d&#378; &#1046;&#1091;&#1082; \u03a9 &amp; &lt;x&gt;")},
    };
    for (const auto &c : cases) {
        auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + text);
        document->title = QStringLiteral("\u0141\u00f3d\u017a.crn");
        ExportFixture::Options options;
        if (*c.encoding)
            options.append({QStringLiteral("textencoding"), QString::fromUtf8(c.encoding)});
        ExportSession session;
        session.SetApplicationFacts(ExportFixture::application());
        const ExportSession::Result result = ExportFixture::preview(session, label, document, options);
        const TextEncoding encoding = *c.encoding ? TextEncoding::named(QString::fromUtf8(c.encoding)) : TextEncoding::utf8();
        const QStringList lines = encoding.decode(result.bytes).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.value(lines.indexOf(QStringLiteral("<Body>")) + 2), c.line) << c.encoding;
        EXPECT_FALSE(lines.value(1).contains(u'?')) << lines.value(1).toStdString();
        // A reference loses nothing: there is nothing to warn of.
        EXPECT_EQ(result.warnings, QStringList()) << c.encoding;
    }
    // Where no reference can stand, in the style's CSS, a character is still
    // lost, and said so.
    auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r\u0141"));
    document->style->font = QStringLiteral("\u017bad");
    const QString warning =
        QStringLiteral("1 character cannot be written in \"ISO Latin1\"; each was written as \"?\".");
    TestEnvironment::interaction().expectMessage(warning);
    ExportSession session;
    const ExportSession::Result result =
        ExportFixture::preview(session, label, document, {{"textencoding", "ISO Latin1"}});
    EXPECT_TRUE(result.bytes.contains("font-family: ?ad, sans-serif; "));
    EXPECT_TRUE(result.bytes.contains("<P>&#321;\r\n"));
    EXPECT_EQ(result.warnings, QStringList{warning});
}

// Text that needs no reference is written as it stands, in every encoding
// that holds it: the same bytes as escaping it character by character
// gives, which a title starting with "&" takes.
TEST(Sami, TextTheEncodingHoldsIsWrittenAsEscapingWritesIt)
{
    const char *const encodings[] = {"", "UTF-8", "UTF-16", "ISO Latin1", "Windows Latin1", "MacRoman",
                                     "DOS Latin1", "DOS Chinese Simplified", "Mac Chinese Traditional"};
    const QString texts[] = {
        QStringLiteral("Plain words, \"quoted\""),
        QStringLiteral("\u0153uvre \u2014 \u20ac 5"),        // Windows Latin1 and MacRoman hold these
        QStringLiteral("\u03a9 \u2026 \u2122"),             // MacRoman holds these
        QStringLiteral("\u4e2d\u6587\u5b57\u5e55"),         // the Chinese encodings hold these
        QStringLiteral("\u2014\r\u03a9 and <i>\u4e2d</i>"), // tagged: its pieces one by one
        QStringLiteral("smile \U0001F600"),                   // outside the 16-bit range
    };
    for (const char *name : encodings) {
        ExportFixture::Options options;
        if (*name)
            options.append({QStringLiteral("textencoding"), QString::fromUtf8(name)});
        const TextEncoding encoding = *name ? TextEncoding::named(QString::fromUtf8(name)) : TextEncoding::utf8();
        for (const QString &text : texts) {
            const auto exported = [&](const QString &title) {
                ExportSession session;
                session.SetApplicationFacts(ExportFixture::application());
                return ExportFixture::preview(session, label, documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + title),
                                              options);
            };
            const ExportSession::Result asItIs = exported(text);
            const ExportSession::Result escaped = exported(u'&' + text);
            QByteArray expected = asItIs.bytes;
            const QByteArray paragraph = encoding.encode(QStringLiteral("<P>"));
            ASSERT_EQ(expected.count(paragraph), 1) << name;
            expected.replace(paragraph, paragraph + encoding.encode(QStringLiteral("&amp;")));
            EXPECT_EQ(escaped.bytes, expected) << name << ": " << text.toStdString();
            EXPECT_EQ(escaped.warnings, asItIs.warnings) << name << ": " << text.toStdString();
        }
    }
}

TEST(Sami, FacesAreTagsThatNest)
{
    const struct {
        const char *text;
        QStringList lines; // after the SYNC
    } cases[] = {
        {"<i>one\rtwo</i>", {"\t\t<P><I>one<BR>", "\t\ttwo</I>"}},
        {"<B>bold</B> <u>under</u>", {"\t\t<P><B>bold</B> <U>under</U>"}},
        // Left open: closed after the last line, so the next title is upright.
        {"<i>open\r<b>and", {"\t\t<P><I>open<BR>", "\t\t<B>and</B></I>"}},
        // Crossed: the inner face closes and opens again.
        {"<b>a<i>b</b>c</i>", {"\t\t<P><B>a<I>b</I></B><I>c</I>"}},
        // The faces a crossed close opens again open only before more text:
        // no empty run, on this line or the next.
        {"<i><b><u>b</i></b></u>", {"\t\t<P><I><B><U>b</U></B></I>"}},
        {"<i><b>x</i>", {"\t\t<P><I><B>x</B></I>"}},
        {"<b>a<i>b</b>\rc", {"\t\t<P><B>a<I>b</I></B><BR>", "\t\t<I>c</I>"}},
        // Closed without being open, opened twice: written once.
        {"x</i> <u><u>y</u>", {"\t\t<P>x <U>y</U>"}},
    };
    for (const auto &c : cases) {
        const QStringList body =
            bodyOf(documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + QString::fromUtf8(c.text)));
        EXPECT_EQ(body.mid(2, body.size() - 5), c.lines) << c.text;
    }
}

// One title at a time: a title the next one in time overlaps ends at that
// one's SYNC, so that every title keeps its in point; the titles so
// shortened are named. The titles keep their list order, which readers
// sort by time.
TEST(Sami, AnOverlappedTitleEndsWhereTheNextBegins)
{
    using SubtitleReaderOracle::Event;
    const struct {
        const char *list;
        QStringList body; // from the first SYNC to the last
        const char *warning; // "" for none
        QList<Event> shown; // as ffmpeg reads the file
    } cases[] = {
        {"/tc 00:00:01:00 00:00:03:00\rFirst\r\r/tc 00:00:02:00 00:00:04:00\rSecond\r\r"
         "/tc 00:00:05:00 00:00:09:00\rLong\r\r/tc 00:00:06:00 00:00:07:00\rInside\r\r"
         "/tc 00:00:07:00 00:00:08:00\rAfter",
         {"\t<SYNC Start=1000>", "\t\t<P>First",
          "\t<SYNC Start=2000>", // no clearing SYNC at 3000 after it
          "\t\t<P>Second", "\t<SYNC Start=4000>", "\t<SYNC Start=5000>", "\t\t<P>Long", "\t<SYNC Start=6000>",
          "\t\t<P>Inside",
          "\t<SYNC Start=7000>", // ends Inside and starts After
          "\t\t<P>After", "\t<SYNC Start=8000>"},
         "SAMI shows one title at a time, so titles 1 and 3, which overlap the next title, end where that one begins.",
         {{1000, 2000, "First"}, {2000, 4000, "Second"}, {5000, 6000, "Long"}, {6000, 7000, "Inside"},
          {7000, 8000, "After"}}},
        // Listed before an earlier title, apart from it: each keeps its
        // clearing SYNC.
        {"/tc 00:00:10:00 00:00:12:00\rLater\r\r/tc 00:00:05:00 00:00:07:00\rEarlier",
         {"\t<SYNC Start=10000>", "\t\t<P>Later", "\t<SYNC Start=12000>", "\t<SYNC Start=5000>", "\t\t<P>Earlier",
          "\t<SYNC Start=7000>"},
         "",
         {{5000, 7000, "Earlier"}, {10000, 12000, "Later"}}},
        // Listed out of order and overlapping: each title ends where the
        // next in time begins, whichever comes first in the list.
        {"/tc 00:00:11:00 00:00:13:00\rThird\r\r/tc 00:00:10:00 00:00:12:00\rSecond\r\r"
         "/tc 00:00:04:00 00:00:11:00\rFirst",
         {"\t<SYNC Start=11000>", "\t\t<P>Third", "\t<SYNC Start=13000>", "\t<SYNC Start=10000>", "\t\t<P>Second",
          "\t<SYNC Start=4000>", "\t\t<P>First"},
         "SAMI shows one title at a time, so titles 2 and 3, which overlap the next title, end where that one begins.",
         {{4000, 10000, "First"}, {10000, 11000, "Second"}, {11000, 13000, "Third"}}},
        // Listed before the title that ends where it begins: its SYNC ends
        // that one, whose own clearing SYNC at that time would clear it.
        {"/tc 00:00:03:00 00:00:04:00\rLater\r\r/tc 00:00:01:00 00:00:03:00\rSooner",
         {"\t<SYNC Start=3000>", "\t\t<P>Later", "\t<SYNC Start=4000>", "\t<SYNC Start=1000>", "\t\t<P>Sooner"},
         "",
         {{1000, 3000, "Sooner"}, {3000, 4000, "Later"}}},
    };
    const bool ffmpeg = OutsideTools::installed(QStringLiteral("ffmpeg")) && OutsideTools::installed(QStringLiteral("ffprobe"));
    for (const auto &c : cases) {
        const QString warning = QString::fromUtf8(c.warning);
        if (!warning.isEmpty())
            TestEnvironment::interaction().expectMessage(warning);
        ExportSession session;
        const ExportSession::Result result = ExportFixture::preview(session, label, documentOf(QString::fromUtf8(c.list)));
        const QStringList lines = QString::fromUtf8(result.bytes).split(QStringLiteral("\r\n"));
        const qsizetype body = lines.indexOf(QStringLiteral("<Body>")) + 1;
        EXPECT_EQ(lines.mid(body, lines.size() - body - 2), c.body) << c.list;
        EXPECT_EQ(result.warnings, warning.isEmpty() ? QStringList() : QStringList{warning}) << c.list;
        if (!ffmpeg)
            continue;
        const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(result.bytes, "out.smi", "srt");
        EXPECT_EQ(reading.errors, QString()) << c.list;
        EXPECT_EQ(withText(reading), c.shown) << c.list;
    }
}

TEST(Sami, FfmpegReadsTheSameTextAndTimes)
{
    SKIP_WITHOUT("ffmpeg");
    SKIP_WITHOUT("ffprobe");
    using SubtitleReaderOracle::Event;
    const QByteArray bytes = ExportFixture::exportBytes(
        label,
        documentOf(QStringLiteral("/tc 00:00:01:00 00:00:03:12\rFirst\r\r/tc 00:00:03:12 00:00:05:00\rTom & Jerry \u00e9\r\r"
                                  "/tc 01:00:06:00 01:00:07:00\r/style bold\rBold")));
    const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(bytes, "out.smi", "srt");
    EXPECT_EQ(reading.errors, QString());
    // ffmpeg passes entity references through as they stand.
    const QList<Event> expected = {
        {1000, 3480, "First"}, {3480, 5000, "Tom &amp; Jerry &eacute;"}, {3606000, 3607000, "Bold"}};
    EXPECT_EQ(withText(reading), expected);
    ASSERT_FALSE(reading.events.isEmpty());
    EXPECT_EQ(reading.events.last().start, 3607000); // the last clear
}

} // namespace

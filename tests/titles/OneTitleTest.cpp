#include "style/Subtitle.h"
#include "style/avxNumber.h"
#include "titles/OneTitle.h"
#include "titles/TitleBlock.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<Subtitle> documentStyle(const QString &rate = QStringLiteral("25"))
{
    auto style = std::make_shared<Subtitle>();
    style->framerate = rate;
    return style;
}

OneTitle parsed(const QString &source, const std::shared_ptr<Subtitle> &style = documentStyle())
{
    OneTitle title(style);
    title.source = source;
    title.parse();
    return title;
}

OneTitle lightParsed(const QString &source)
{
    OneTitle title(documentStyle());
    title.source = source;
    title.parseTimeCode();
    return title;
}

struct ParseCase {
    const char *source;
    const char *text;
    const char *in;
    const char *out;
    const char *comment;
};

class FullParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FullParse, ReadsTextTimingAndComment)
{
    const ParseCase &c = GetParam();
    const OneTitle title = parsed(QString::fromUtf8(c.source));
    EXPECT_EQ(title.GetText(), QString::fromUtf8(c.text));
    EXPECT_EQ(title.GetInPoint(), QString::fromUtf8(c.in));
    EXPECT_EQ(title.GetOutPoint(), QString::fromUtf8(c.out));
    EXPECT_EQ(title.comment, QString::fromUtf8(c.comment));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FullParse,
    ::testing::Values(
        ParseCase{"", "", "", "", ""},
        ParseCase{"/tc 10:00:00:00 10:00:02:00\rHello", "Hello", "10:00:00:00", "10:00:02:00", "/tc 10:00:00:00 10:00:02:00"},
        ParseCase{"/TC 1 2\rHi", "Hi", "1", "2", "/TC 1 2"},                // commands ignore case
        ParseCase{"/tc 10:00:00:00\rHi", "Hi", "", "", "/tc 10:00:00:00"}, // in point only: untimed
        ParseCase{"/tc  10:00:00:00", "", "", "10:00:00:00", "/tc  10:00:00:00"}, // two spaces: empty in
        ParseCase{"/tc a b c", "", "a", "b", "/tc a b c"},                  // third point ignored
        ParseCase{"/tc 1 2\r/tc 3 4", "", "3", "4", "/tc 1 2\r/tc 3 4"},    // later line wins
        ParseCase{"/tc 1 2\r/tc 3", "", "1", "2", "/tc 1 2\r/tc 3"},        // a short line does not
        ParseCase{"/tcx 1 2", "", "", "", "/tcx 1 2"},                      // another command
        ParseCase{"//", "/", "", "", ""},                                   // escaped text line
        ParseCase{"/", "", "", "", "/"},                                    // a comment line
        ParseCase{" /x", " /x", "", "", ""},                                // begins with a space: text
        ParseCase{"a\r//b\r/note", "a\r/b", "", "", "/note"},
        ParseCase{"Hi\r", "Hi\r", "", "", ""},                              // last line empty
        ParseCase{"//x\r/tc 1 2", "/x", "1", "2", "/tc 1 2"}));             // timing after escaped text

TEST(FullParse, CutsTextTo256Characters)
{
    const QString text = QString(100, u'a') + QStringLiteral("<i>") + QString(197, u'b') + QStringLiteral("</i>");
    EXPECT_EQ(parsed(text).GetText(), text.left(256));
    // Characters, not UTF-16 units.
    const QString wide = QString(300, u'x').replace(u'x', QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(parsed(wide).GetText().size(), 512);
    // A cut just behind a line end does not leave the title on an empty line.
    const QString first = QString(255, u'a');
    EXPECT_EQ(parsed(first + QStringLiteral("\rsecond")).GetText(), first);
    EXPECT_EQ(parsed(first + QStringLiteral("\r")).GetText(), first + QStringLiteral("\r"));
}

// A cut never leaves part of a tag, nor half of a surrogate pair; the title
// tells that its text was cut once a caller has read it.
TEST(FullParse, TheCutKeepsTagsAndCharactersWhole)
{
    const QString wide = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QString text;
        QString kept;
    } cases[] = {
        {QString(254, u'a') + QStringLiteral("<i>b</i>"), QString(254, u'a')},
        {QString(255, u'a') + QStringLiteral("</i>b"), QString(255, u'a')},
        {QString(253, u'a') + QStringLiteral("<i>b</i>"), QString(253, u'a') + QStringLiteral("<i>")},
        {QString(254, u'a') + QStringLiteral("< b >"), QString(254, u'a') + QStringLiteral("< ")},
        {QString(255, u'a') + QStringLiteral("<\rb>"), QString(255, u'a') + QStringLiteral("<")},
        {QString(255, u'a') + wide + wide, QString(255, u'a') + wide},
    };
    for (const auto &c : cases) {
        const OneTitle title = parsed(c.text);
        EXPECT_FALSE(title.CutTextRead());
        EXPECT_EQ(title.GetText(), c.kept) << c.text.toStdString();
        EXPECT_TRUE(title.CutTextRead());
    }
    const OneTitle whole = parsed(QString(255, u'a') + wide);
    EXPECT_EQ(whole.TextClean().size(), 257);
    EXPECT_FALSE(whole.CutTextRead());
}

// The cut falls between grapheme clusters, as the editor parts a line: a
// character keeps its accents, a joined emoji its every part, a flag both
// its halves; a tag at the bound still goes whole, and so does a line end
// the cut leaves last. Each text is cut as the block's text and as a text
// alone (a converted title's).
TEST(FullParse, TheCutFallsBetweenGraphemeClusters)
{
    const auto a = [](qsizetype n) { return QString(n, u'a'); };
    const QString acute = QString::fromUtf8("e\xCC\x81");                    // e + U+0301
    const QString twoMarks = QString::fromUtf8("e\xCC\x81\xCC\xA3");        // e + U+0301 + U+0323
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"
                                             "\xE2\x80\x8D\xF0\x9F\x91\xA7"); // 5 characters
    const QString france = QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7");
    const QString germany = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
    const QString thumb = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // with a skin tone
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char *why;
        QString text;
        QString kept;
    } cases[] = {
        {"an accent past the bound", a(255) + acute + "x", a(255)},
        {"an accent at the bound", a(254) + acute + "x", a(254) + acute},
        {"two accents, one past", a(254) + twoMarks, a(254)},
        {"a family past the bound", a(252) + family + "x", a(252)},
        {"a family at the bound", a(251) + family + "x", a(251) + family},
        {"a flag parted by the bound", a(255) + france + "x", a(255)},
        {"a flag at the bound", a(254) + france + germany, a(254) + france},
        {"a flag among flags", a(251) + france + germany + france, a(251) + france + germany},
        {"a skin tone past the bound", a(255) + thumb, a(255)},
        // Qt parts an emoji after these letters at every unit; the cut does not.
        {"a skin tone past the bound after Thai", QString(255, QChar(0x0E01)) + thumb, QString(255, QChar(0x0E01))},
        {"a skin tone past the bound after Devanagari", QString(255, QChar(0x0915)) + thumb,
         QString(255, QChar(0x0915))},
        {"a surrogate pair past the bound", a(255) + grin + grin, a(255) + grin},
        {"a tag after an accent", a(252) + acute + "<i>b</i>", a(252) + acute},
        {"an accent after a line end", a(254) + "\r" + acute + "x", a(254)},
        {"an accented letter after a tag", a(250) + "<i>" + acute + acute + "</i>", a(250) + "<i>" + acute},
        {"an accent past the bound of a wide text", grin.repeated(255) + acute, grin.repeated(255)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parsed(c.text).GetText(), c.kept) << c.why;
        EXPECT_EQ(TitleBlock::cutText(c.text), c.kept) << c.why;
    }
    // A cluster longer than the editor keeps whole is parted between code
    // points, as the editor parts it.
    const QString marks = u'e' + QString(400, QChar(0x301));
    EXPECT_EQ(parsed(marks).GetText(), marks.left(256));
}

// The text a parse keeps from blocks whose text runs past the cut, by
// lines of every length around it, wide characters and line ends at it,
// against the whole text joined and then cut.
TEST(FullParse, TheTextKeptIsTheStartOfTheWholeText)
{
    const QString wide = QString::fromUtf8("\xF0\x9F\x98\x80");
    const auto cutWhole = [](const QString &whole) {
        qsizetype units = 0;
        for (int characters = 0; characters < 256 && units < whole.size(); ++characters)
            units += whole[units].isHighSurrogate() && units + 1 < whole.size() ? 2 : 1;
        QString cut = whole.left(units);
        if (cut.size() < whole.size() && cut.endsWith(u'\r'))
            cut.chop(1);
        return cut;
    };
    const struct {
        QStringList lines; // the block's lines
        QString whole;     // its text lines joined
    } cases[] = {
        {{"/tc 1 2", QString(100'000, u'a')}, QString(100'000, u'a')},
        {{QString(255, u'a'), QString(600, u'b')}, QString(255, u'a') + u'\r' + QString(600, u'b')},
        {{QString(256, u'a'), "b"}, QString(256, u'a') + "\rb"},
        {{QString(511, u'a'), "/note", "//b"}, QString(511, u'a') + "\r/b"},
        {{QString(513, u'a'), "b"}, QString(513, u'a') + "\rb"},
        {{"//" + QString(700, u'a')}, "/" + QString(700, u'a')},
        {{wide.repeated(255) + "a", wide.repeated(300)}, wide.repeated(255) + "a\r" + wide.repeated(300)},
        {{"a" + wide.repeated(300)}, "a" + wide.repeated(300)},
        {{wide.repeated(256), "b"}, wide.repeated(256) + "\rb"},
        {{"/tc 1 2", "a", "/x", wide.repeated(254) + "b", "c"}, "a\r" + wide.repeated(254) + "b\rc"},
    };
    for (const auto &c : cases) {
        const QString text = parsed(c.lines.join(u'\r')).GetText();
        EXPECT_EQ(text, cutWhole(c.whole)) << c.whole.size();
        EXPECT_LE(text.size(), 512) << c.whole.size();
    }
}

TEST(FullParse, FileNamesAreCleanedTheLineKeepsItsCharacters)
{
    const struct {
        const char *source;
        const char *name;
    } cases[] = {{"/file a:b/c\\d e", "a-b-c-d e"}, {"/file", ""}, {"/file ", ""}, {"/FILE reel1\rx", "reel1"}};
    for (const auto &c : cases) {
        const OneTitle title = parsed(QString::fromUtf8(c.source));
        EXPECT_EQ(title.GetFilename(), QString::fromUtf8(c.name)) << c.source;
        EXPECT_EQ(title.filenamedefined, QString::fromUtf8(c.name)) << c.source;
    }
    EXPECT_EQ(parsed("/file a:b").comment, "/file a:b");
}

TEST(FullParse, KeepsTheFileNameOfAnEarlierBlock)
{
    OneTitle title(documentStyle());
    title.source = "/file reel1\rHi";
    title.parse();
    title.source = "Other";
    title.parse();
    EXPECT_EQ(title.GetFilename(), "reel1");
    EXPECT_EQ(title.GetText(), "Other");
}

TEST(StyleWords, ApplyToTheOutputStyleOnly)
{
    auto style = documentStyle();
    const int ver = style->ver->value;
    const struct {
        const char *line;
        bool bold, italic, underline;
        int halign;
        QStringList extra;
    } cases[] = {
        {"/style Bold italic", true, true, false, 1, {"Bold", "italic"}},
        {"/style bold plain", false, false, false, 1, {"bold", "plain"}},
        {"/style underline RIGHT", false, false, true, 2, {"underline", "RIGHT"}},
        {"/style centerleft", false, false, false, 3, {"centerleft"}},
        {"/style left nonsense", false, false, false, 0, {"left"}},
        {"/STYLE center", false, false, false, 1, {"center"}},
    };
    for (const auto &c : cases) {
        OneTitle title = parsed(QString::fromUtf8(c.line), style);
        EXPECT_EQ(title.style()->bold, c.bold) << c.line;
        EXPECT_EQ(title.style()->italic, c.italic) << c.line;
        EXPECT_EQ(title.style()->underline, c.underline) << c.line;
        EXPECT_EQ(title.style()->halign, c.halign) << c.line;
        EXPECT_EQ(title.extrastyle, c.extra) << c.line;
    }
    EXPECT_FALSE(style->bold);
    EXPECT_EQ(style->halign, 1);
    EXPECT_EQ(style->ver->value, ver);
}

TEST(StyleWords, WithoutThemTheDocumentStyleIsReadAndCopiedOnlyWhenAskedFor)
{
    auto style = documentStyle();
    style->italic = true;
    OneTitle plain = parsed(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rText"), style);
    EXPECT_EQ(&plain.outputStyle(), style.get());
    // The object itself is the title's own: what a render writes into it
    // stays out of the document style, and the readers see it.
    const std::shared_ptr<Subtitle> own = plain.style();
    ASSERT_NE(own, style);
    EXPECT_TRUE(own->italic);
    own->bold = true;
    EXPECT_FALSE(style->bold);
    EXPECT_EQ(&plain.outputStyle(), own.get());
    EXPECT_EQ(plain.style(), own);
    // A new parse starts again from the document style.
    plain.parse();
    EXPECT_EQ(&plain.outputStyle(), style.get());
    EXPECT_FALSE(plain.style()->bold);

    const OneTitle worded = parsed(QStringLiteral("/style plain\rText"), style);
    EXPECT_FALSE(worded.outputStyle().italic);
    EXPECT_EQ(&worded.outputStyle(), worded.style().get());
    EXPECT_TRUE(style->italic);
}

TEST(StyleWords, ColourBoxLevelAndVertical)
{
    auto style = documentStyle();
    ASSERT_EQ(style->ver->value, 432);
    OneTitle title = parsed("/style color(10,20,30) boxlevel(50) vertical(-20.7)", style);
    EXPECT_EQ(title.style()->textc, Color::rgb(10, 20, 30));
    EXPECT_DOUBLE_EQ(title.style()->rectalpha, 0.5);
    EXPECT_EQ(title.style()->ver->value, 432 - 21); // the whole part of 432 - 20.7
    EXPECT_EQ(title.extrastyle, QStringList{"color(10,20,30)"});
    EXPECT_NE(title.style()->ver, style->ver);

    // Spaces after the commas cut the word: only its first part reaches the colour.
    EXPECT_EQ(parsed("/style color(10, 20, 30)").style()->textc, Color::rgb(10, 0, 0));
    EXPECT_EQ(parsed("/style color(300,-5,7.9)").style()->textc, Color::rgb(255, 0, 7));
    // A later "/style" line adds to the earlier ones.
    const OneTitle two = parsed("/style bold\rHi\r/style italic");
    EXPECT_TRUE(two.style()->bold && two.style()->italic);
}

TEST(LightParse, ReadsTimingFileNameAndTextPositions)
{
    const struct {
        const char *source;
        int textstart;
        int realstart;
        const char *in;
        const char *out;
    } cases[] = {
        {"/tc 1 2\rHello", 9, 0, "1", "2"},
        {"Hello\r//x", 8, 0, "", ""},      // the escaped line's text wins
        {"\rHello", 2, 1, "", ""},         // empty line first
        {"/tc 1 2\rHi\r", 9, 1, "1", "2"}, // empty last line
        {"/tc 1 2", 0, 0, "1", "2"},       // no text line: textstart stays
        {"/tc 10:00:00:00\rHi", 17, 0, "", ""}, // an in point alone does not time the title
        {"a\r//b\r/tc 3 4", 4, 0, "3", "4"},    // the same timing line as the full parse
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\r//x", 5, 0, "", ""}, // counted in characters
        {"/tc 1 2\r\xF0\x9F\x98\x80\r\r//x", 13, 1, "1", "2"},
    };
    for (const auto &c : cases) {
        const OneTitle title = lightParsed(QString::fromUtf8(c.source));
        EXPECT_EQ(title.textstart, c.textstart) << c.source;
        EXPECT_EQ(title.realstart, c.realstart) << c.source;
        EXPECT_EQ(title.GetInPoint(), QString::fromUtf8(c.in)) << c.source;
        EXPECT_EQ(title.GetOutPoint(), QString::fromUtf8(c.out)) << c.source;
        EXPECT_EQ(title.GetText(), "") << c.source;
    }
    EXPECT_EQ(lightParsed("Hi\r/file x:y").GetFilename(), "x-y");
}

struct WriteCase {
    const char *source;
    const char *in;
    const char *out;
    const char *result;
};

class SetInOut : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SetInOut, RewritesTheTimingLine)
{
    OneTitle title = parsed(QString::fromUtf8(GetParam().source));
    title.SetInOut(QString::fromUtf8(GetParam().in), QString::fromUtf8(GetParam().out));
    EXPECT_EQ(title.source, QString::fromUtf8(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, SetInOut,
    ::testing::Values(
        WriteCase{"Hi", "10:00:00:00", "10:00:01:00", "/tc 10:00:00:00 10:00:01:00\rHi"},
        WriteCase{"Hi", "00:00:00:00", "00:00:00:00", "Hi"},          // no zero line added
        WriteCase{"Hi", "00:00:00;00", "00:00:00;00", "Hi"},
        WriteCase{"/tc 1 2\rHi", "00:00:00:00", "00:00:00:00", "Hi"}, // ... and one removed
        WriteCase{"/tc 1 2\rHi", "00:00:00;00", "00:00:00;00", "Hi"},
        WriteCase{"/tc 1 2\rHi", "00:00:00:00", "00:00:00;00", "/tc 00:00:00:00 00:00:00;00\rHi"}, // mixed stays
        WriteCase{"/tc 1 2 3\rHi", "", "", "/tc 1 2\rHi"},      // empty arguments keep the points
        WriteCase{"Hi", "", "", "/tc  \rHi"},
        WriteCase{"/tc 1 2\rHi", "5", "", "/tc 5 2\rHi"},
        WriteCase{"/tc 1 2\rHi\r/tc 3 4", "5", "6", "/tc 1 2\rHi\r/tc 5 6"},     // the line the parse reads
        WriteCase{"/tc 1 2\rHi\r/tc 3 4", "00:00:00:00", "00:00:00:00", "Hi"},   // untimed for good
        WriteCase{"/tc 7\rHi", "5", "6", "/tc 5 6\rHi"},                         // an incomplete line is replaced
        WriteCase{"/tcomment\rHi", "5", "6", "/tc 5 6\r/tcomment\rHi"}));        // a comment is no "/tc" line

TEST(SetInOut, TheParseFollows)
{
    OneTitle title = parsed("/tc 1 2\rHi\r/tc 3 4");
    title.SetInOut("5", "6");
    EXPECT_EQ(title.GetInPoint(), "5");
    EXPECT_EQ(title.GetOutPoint(), "6");
}

TEST(SetFilename, WritesReplacesAndRemoves)
{
    const struct {
        const char *source;
        const char *name;
        const char *result;
    } cases[] = {
        {"Hi", "reel1", "/file reel1\rHi"},
        {"/file a\rHi\r/file b", "c", "/file c\rHi\r/file c"},
        {"/file a\r/file b\rHi", "", "Hi"},
        {"Hi", "", "Hi"},
        {"/filename x\rHi", "c", "/file c\r/filename x\rHi"},
    };
    for (const auto &c : cases) {
        OneTitle title = parsed(QString::fromUtf8(c.source));
        title.SetFilename(QString::fromUtf8(c.name));
        EXPECT_EQ(title.source, QString::fromUtf8(c.result)) << c.source;
    }
    OneTitle title = parsed("/file a:b\rHi");
    EXPECT_EQ(title.GetFilename(), "a-b");
    title.SetFilename("");
    EXPECT_EQ(title.GetFilename(), "a-b"); // the parse never clears it
}

TEST(SetItemFilename, FourDigitsAtLeast)
{
    OneTitle title(documentStyle());
    title.SetItemFilename(7, false);
    EXPECT_EQ(title.source, "/file 0007");
    EXPECT_EQ(title.GetFilename(), "0007");
    EXPECT_EQ(title.filenamedefined, "0007");

    OneTitle raw = parsed("Hi");
    raw.SetItemFilename(12345, true);
    EXPECT_EQ(raw.source, "Hi");
    EXPECT_EQ(raw.GetFilename(), "12345");
    EXPECT_EQ(raw.filenamedefined, "");
}

TEST(AddLineAndSetText, RewriteTheBlock)
{
    OneTitle title(documentStyle());
    title.AddLine("/tc 1 2");
    EXPECT_EQ(title.source, "/tc 1 2");
    title.AddLine("//slash");
    EXPECT_EQ(title.GetText(), "/slash");
    // A text line stays text, also after control characters an import
    // drops: the escape stands before its "/", so the line is text before
    // the import's filter and after.
    title.AddTextLine("/style bold");
    title.AddTextLine("\x01/file x.tif");
    title.AddTextLine("plain");
    EXPECT_EQ(title.source, "/tc 1 2\r//slash\r//style bold\r\x01//file x.tif\rplain");
    EXPECT_EQ(title.GetText(), "/slash\r/style bold\r\x01//file x.tif\rplain");

    OneTitle block = parsed("/tc 1 2\rold\r/style bold");
    block.SetText("new\rtext");
    EXPECT_EQ(block.source, "/tc 1 2\r/style bold\rnew\rtext");
    // No empty last line: in the title list it would end the block.
    block.SetText("");
    EXPECT_EQ(block.source, "/tc 1 2\r/style bold");
    OneTitle plain = parsed("old");
    plain.SetText("x");
    EXPECT_EQ(plain.source, "x");
}

// A title whose lines are added one by one reads as the parse of its whole
// block reads it: text and cut, comment, points, file name and style.
TEST(AddLineAndSetText, EachLineAddedReadsAsTheWholeBlockParsed)
{
    const QString wide = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QStringList many(600, QStringLiteral("ab"));
    const struct {
        const char *start; // the block parsed before the lines are added
        QStringList lines;
    } cases[] = {
        {"", {"", "a", "", "b"}},
        {"", {"/tc 1 2", "/file a/b", "x", "/tc 3", "/tc 4 5", "/style bold", "y", "/file c", "//z"}},
        {"", {"/ note", "", "t", "/STYLE italic", "/tc 6 7 8"}},
        {"", {QString(255, u'a'), "<i>b</i>", "c"}},
        {"", {QString(250, u'a'), "b<i", "c>", "d"}},
        {"", {QString(254, u'a') + "<i", "b>"}},
        {"", {QString(255, u'a'), "", "b"}},
        {"", {wide.repeated(255), "b", wide}},
        {"", {QString(600, u'a'), "b"}},
        {"", many},
        {"", {"first\rsecond", "/tc 1 2\r//third"}},
        {"/c\r", {"x"}},
        {"\r", {"x"}},
        {"/c", {"", "x"}},
        {"/tc 1 2\rold", {"/file n", "new"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').left(80).toStdString());
        OneTitle added = parsed(QString::fromUtf8(c.start));
        for (const QString &line : c.lines)
            added.AddLine(line);
        const OneTitle whole = parsed(added.source);
        EXPECT_EQ(added.GetText(), whole.GetText());
        EXPECT_EQ(added.CutTextRead(), whole.CutTextRead());
        EXPECT_EQ(added.comment, whole.comment);
        EXPECT_EQ(added.GetInPoint(), whole.GetInPoint());
        EXPECT_EQ(added.GetOutPoint(), whole.GetOutPoint());
        EXPECT_EQ(added.GetFilename(), whole.GetFilename());
        EXPECT_EQ(added.extrastyle, whole.extrastyle);
        EXPECT_EQ(added.outputStyle().bold, whole.outputStyle().bold);
        EXPECT_EQ(added.outputStyle().italic, whole.outputStyle().italic);
    }
}

// A reader's line goes in as the title list takes it: cut at its line ends,
// each line escaped; one of which nothing is left adds no line.
TEST(AddLineAndSetText, ATextLineGoesInAsTheListTakesIt)
{
    OneTitle title(documentStyle());
    title.AddTextLine("x\n/tc 00:00:50:00 00:00:51:00");
    title.AddTextLine(QString(QChar(0xFFFF)));
    title.AddTextLine(QStringLiteral("\uFFFF/style bold\u2028/file y"));
    EXPECT_EQ(title.source, "x\r//tc 00:00:50:00 00:00:51:00\r//style bold\r//file y");
    EXPECT_EQ(title.GetInPoint(), "");
    EXPECT_TRUE(title.extrastyle.isEmpty());
    EXPECT_EQ(title.GetText(), "x\r/tc 00:00:50:00 00:00:51:00\r/style bold\r/file y");
    title.AddTextLine("");
    EXPECT_EQ(title.source, "x\r//tc 00:00:50:00 00:00:51:00\r//style bold\r//file y\r");
}

TEST(DerivedTexts, CleanLengthAndStyledText)
{
    EXPECT_EQ(OneTitle::TextClean("<B>a</b> <I>b</i> <u>c</U> <s>d</s>"), "a b c <s>d</s>");
    EXPECT_EQ(parsed("Hello\r<i>World</i>").LengthString(), "11");
    EXPECT_EQ(parsed("/style bold italic\rHi").GetTextWithStyle(), "<b><i>Hi</i></b>");
    EXPECT_EQ(parsed("/style bold italic underline\rHi").GetTextWithStyle(), "<u><b><i>Hi</i></b></u>");
    OneTitle named = parsed("/file x\rHi");
    named.prefix = "p_";
    named.suffix = ".tif";
    EXPECT_EQ(named.FilenameComplete(), "p_x.tif");
}

TEST(DerivedTexts, DurationAndReadingSpeed)
{
    const struct {
        const char *source;
        const char *rate;
        const char *duration;
        const char *speed;
    } cases[] = {
        {"/tc 10:00:01:00 10:00:03:12\rHi", "25", "02:12", "0.8"},
        {"/tc 10:00:00:00 10:01:02:00\rHi", "25", "00:01:02:00", "0.0"},
        {"/tc 10:00:03:00 10:00:01:00\rHi", "25", "23:59:58:00", "0.0"},
        {"/tc 10:00:00:00 10:00:02:00\r1234567890123456789012", "25", "02:00", "11.0"},
        {"/tc 10:00:00:00 10:00:00:00\rHi", "25", "00:00", ""},
        {"Hi", "25", "", ""},
        {"/tc 00:00:10;00 00:00:12;00\rHi", "29.97 DF", "02;00", "1.0"},
    };
    for (const auto &c : cases) {
        const OneTitle title = parsed(QString::fromUtf8(c.source), documentStyle(QString::fromUtf8(c.rate)));
        EXPECT_EQ(title.DurationString(), QString::fromUtf8(c.duration)) << c.source;
        EXPECT_EQ(title.ReadingSpeedString(), QString::fromUtf8(c.speed)) << c.source;
    }
}

TEST(DerivedTexts, NoDocumentStyleNoDuration)
{
    OneTitle title(nullptr);
    title.source = "/tc 10:00:00:00 10:00:02:00\rHi";
    title.parse();
    EXPECT_EQ(title.GetText(), "Hi");
    EXPECT_EQ(title.DurationString(), "");
    EXPECT_EQ(title.ReadingSpeedString(), "");
}

} // namespace

#include "RecordingTarget.h"

#include "platform/CancelToken.h"
#include "platform/InputLimits.h"
#include "platform/RecordingProgress.h"
#include "rtf/RTFtext.h"
#include "rtf/RtfParser.h"

#include <gtest/gtest.h>

#include <QThread>

namespace {

const RtfFont::InstalledFonts someFonts = [](const QString &name) {
    return name.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0;
};

RecordingTarget parse(const QByteArray &rtf, RtfParser *parser = nullptr)
{
    RtfParser own;
    RtfParser &p = parser ? *parser : own;
    p.SetInstalledFonts(someFonts);
    RecordingTarget target;
    p.Parse(rtf, target);
    return target;
}

QString textOf(const QByteArray &rtf)
{
    return parse(rtf).text();
}

// Text with "|" before each character written while italic.
QString italicMarked(const QByteArray &rtf)
{
    RtfParser parser;
    RTFtext target;
    parser.Parse(rtf, target);
    QString out;
    for (int i = 0; i < target.text.size(); ++i)
        out += (target.italictext.at(i) == QLatin1Char('I') ? QStringLiteral("|") : QString())
            + target.text.at(i);
    return out;
}

} // namespace

TEST(RtfParser, CallProtocol)
{
    EXPECT_EQ(parse("").calls, QStringList({"Preprocess", "Postprocess"}));
    RtfParser parser;
    RecordingTarget refusing;
    refusing.accept = false;
    parser.Parse(QByteArray("{\\rtf1 text}"), refusing);
    EXPECT_EQ(refusing.calls, QStringList({"Preprocess"}));

    // A group end sends the enclosing state before the text after it.
    const RecordingTarget t = parse("{\\rtf1 a{\\i b}c}");
    EXPECT_EQ(t.calls, QStringList({"Preprocess", "SetState", "Write:a", "SetState", "Write:b",
                                    "SetState", "Write:c", "SetState", "Postprocess"}));
    EXPECT_TRUE(t.states[1].italic);
    EXPECT_FALSE(t.states[2].italic);

    // One closing brace too many ends the parse without Postprocess.
    EXPECT_FALSE(parse("{\\rtf1 a}}b").calls.contains(QStringLiteral("Postprocess")));
    EXPECT_EQ(parse("{\\rtf1 a}}b").text(), QStringLiteral("a"));
    // Open groups at the end are ignored.
    EXPECT_EQ(parse("{\\rtf1 {\\i a").calls.last(), QStringLiteral("Postprocess"));
}

TEST(RtfParser, LexingInsideTheBody)
{
    struct Case { const char *rtf; const char16_t *text; };
    const Case cases[] = {
        {"ab\r\ncd\x03" "e", u"abcde"},
        {"{\\rtf1 \\b  x}", u" x"},             // one blank belongs to the word
        {"{\\rtf1\\b x\\b}", u"x"},              // a word at the very end
        {"x\\", u"x"},                           // a backslash at the very end
        {"\\~ a", u" a"},                        // a blank after a control symbol is text
        {"\\'41 b", u"A b"},
        {"a\\bin3 {}\\x", u"ax"},                // binary data skipped unseen
        {"a\\BIN1 zq", u"aq"},
        {"a\\bin-2 bc", u"abc"},                 // a negative count skips nothing
        {"a\\bin99", u"a"},
        {"{\\rtf1 x\\'4", u"x\u0004"},           // cut-off escapes end normally
        {"{\\unknownword text}", u"text"},       // not skipped without "*"
        {"{\\*\\unknown text}after", u"after"},
        {"a{\\field{\\*\\fldinst x}{\\fldrslt shown}}b", u"ab"},
        {"{\\pict\\pngblip 89ab}", u"89ab"},      // picture kinds not listed are read as text
        {"{\\info{\\title T}}{\\header h}x", u"x"},
        {"\\{\\}\\\\", u"{}\\"},
        {"a\\par b\\line c\\tab d\\\r e\\\n", u"a\rb\rc\td\r e\r"},
        {"\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote",
         u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
        {"a\\~\\-\\_\\:\\cell\\row b", u"ab"},
        {"\\PAR x", u"\rx"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.rtf), QString::fromUtf16(c.text)) << c.rtf;
}

TEST(RtfParser, CharacterWords)
{
    struct Case { const char *words; std::function<bool(const RtfState &)> check; };
    const Case cases[] = {
        {"\\b", [](const RtfState &s) { return s.bold; }},
        {"\\b1", [](const RtfState &s) { return s.bold; }},
        {"\\b\\b0", [](const RtfState &s) { return !s.bold; }},
        {"\\b\\b2", [](const RtfState &s) { return !s.bold; }},
        {"\\i\\i-1", [](const RtfState &s) { return !s.italic; }},
        {"\\B", [](const RtfState &s) { return s.bold; }},
        {"\\ul\\outl\\shad\\caps\\smcaps",
         [](const RtfState &s) { return s.underline && s.outline && s.shadow && s.capitals && s.smallcapitals; }},
        {"\\uldb", [](const RtfState &s) { return s.underline; }},
        {"\\ul\\ulnone", [](const RtfState &s) { return !s.underline; }},
        {"\\fs25", [](const RtfState &s) { return s.textsize == 12.5; }},
        {"\\fs", [](const RtfState &s) { return s.textsize == 0.5; }},
        {"\\expnd-2", [](const RtfState &s) { return s.expanded == -0.5; }},
        {"\\qc", [](const RtfState &s) { return s.alignment == 2; }},
        {"\\qc\\pard", [](const RtfState &s) { return s.alignment == 1; }},
        {"\\qr", [](const RtfState &s) { return s.alignment == 3; }},
        {"\\qj", [](const RtfState &s) { return s.alignment == 4; }},
        {"\\b\\i\\fs36\\qc\\plain",
         [](const RtfState &s) { return !s.bold && !s.italic && s.textsize == 18 && s.alignment == 2; }},
        {"\\cf1", [](const RtfState &s) { return s.foregroundcolor == Color::rgb(0, 0, 0); }}, // no table
        {"\\f1", [](const RtfState &s) { return s.font == QLatin1String("System"); }},        // no table
    };
    for (const Case &c : cases) {
        const RecordingTarget t = parse(QByteArray("{\\rtf1") + c.words + " x}");
        ASSERT_GE(t.states.size(), 2) << c.words;
        EXPECT_TRUE(c.check(t.states[t.states.size() - 2])) << c.words;
    }
    // Every word but "u" sends a state, unknown words included.
    EXPECT_EQ(parse("\\foo\\bar").states.size(), 2);
    EXPECT_EQ(parse("\\u233?").states.size(), 0);
}

TEST(RtfParser, UnicodeEscapesAndFallbacks)
{
    struct Case { const char *rtf; const char16_t *text; };
    const Case cases[] = {
        {"\\u8364?x", u"\u20ACx"},
        {"\\u8364\\'80x", u"\u20ACx"},
        {"\\u8364 ax", u"\u20ACx"},
        {"\\uc0\\u8364 ax", u"\u20ACax"},
        {"\\uc2\\u8364??x", u"\u20ACx"},
        {"\\uc2\\u8364\\'80\\'80x", u"\u20ACx"},
        {"{\\uc0\\u233 a}\\u233 b", u"\u00E9a\u00E9"},
        {"{\\u233}x", u"\u00E9x"},                 // the fallback ends at a brace
        {"\\u233\r\n?x", u"\u00E9x"},
        {"\\u-3913?", u"\uF0B7"},
        {"\\u55357?\\u56832?.", u"\U0001F600."},   // surrogate halves joined
        {"\\u-10179?\\u-8704?", u"\U0001F600"},
        {"\\u55357?x", u"\uFFFDx"},
        {"\\u56832?x", u"\uFFFDx"},
        {"\\ansi\\ansicpg1251 \\u1046?\\'c6", u"\u0416\u0416"}, // a code point whatever the code page
        {"\\mac \\u233?", u"\u00E9"},
        {"x\\u233", u"x\u00E9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.rtf), QString::fromUtf16(c.text)) << c.rtf;
}

TEST(RtfParser, CodePagesOfTheBody)
{
    struct Case { const char *rtf; const char16_t *text; };
    const Case cases[] = {
        {"\\ansi\\ansicpg1251 \\'cf", u"\u041F"},
        {"\\ansi \\'cf\\'93", u"\u00CF\u201C"},
        {"\\ansi\\uc1 \\'93", u"\u201C"},           // "uc" keeps the code page
        {"\\'93\\'e9", u"\u0093\u00E9"},             // no code page: the byte is the code point
        {"\\ansi\\ansicpg1251 \xcf\xf0", u"\u041F\u0440"}, // raw 8-bit bytes
        {"{\\ansi\\ansicpg1251 \\'cf}\\'cf", u"\u041F\u00CF"}, // the code page ends with its group
        {"\\ansicpg932 \\'82\\'a0", u"\u3042"},
        {"\\ansicpg932 \x82\xa0", u"\u3042"},
        {"\\ansicpg932 \\'83A", u"\u30A2"},          // a trail byte in the ASCII range
        {"\\ansicpg932 \\'82\\par x", u"\uFFFD\rx"},
        {"\\ansicpg936 \\'c4\\'e3", u"\u4F60"},
        {"\\ansicpg949 \\'b0\\'a1", u"\uAC00"},
        {"\\ansicpg950 \\'a4\\'40", u"\u4E00"},
        {"\\mac \\'8e", u"\u00E9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.rtf), QString::fromUtf16(c.text)) << c.rtf;
}

TEST(RtfParser, TablesSetFontsAndColours)
{
    RtfParser parser;
    const RecordingTarget t = parse(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fnil\\fcharset77 Mystery;}{\\f1\\fswiss helvetica;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "a\\f0 b\\cf2 c\\cf3 d\\cb1 e\\f7 f}",
        &parser);
    ASSERT_TRUE(parser.fonttable);
    ASSERT_TRUE(parser.colortable);
    EXPECT_EQ(parser.state.size(), 1);
    auto stateBefore = [&t](const QString &text) {
        const int at = t.calls.indexOf(QStringLiteral("Write:") + text);
        int states = 0;
        for (int i = 0; i < at; ++i)
            if (t.calls[i] == QLatin1String("SetState"))
                ++states;
        return t.states[states - 1];
    };
    EXPECT_EQ(stateBefore("a").font, QStringLiteral("helvetica")); // the default font, as written
    EXPECT_EQ(stateBefore("b").font, QStringLiteral("System"));    // fnil gives Geneva, not installed here
    EXPECT_EQ(stateBefore("b").encoding, TextEncoding::macRoman());
    EXPECT_EQ(stateBefore("c").foregroundcolor, Color::rgb(0, 0, 255));
    EXPECT_EQ(stateBefore("d").foregroundcolor, Color::rgb(0, 0, 255)); // the repeated last entry
    EXPECT_EQ(stateBefore("e").backgroundcolor, Color::rgb(255, 0, 0));
    EXPECT_EQ(stateBefore("f").font, QStringLiteral("System"));
    EXPECT_EQ(stateBefore("f").encoding, TextEncoding::windowsLatin1());

    // "deff" after the table sets no font; a cut-off table leaves none.
    EXPECT_EQ(parse("{\\rtf1{\\fonttbl{\\f1\\froman X;}}\\deff1 a}").lastState().font, QStringLiteral("System"));
    RtfParser cut;
    parse("{\\rtf1{\\fonttbl{\\f1\\froman X;}", &cut);
    EXPECT_FALSE(cut.fonttable);
}

TEST(RtfParser, StyleSheets)
{
    RtfParser parser;
    const RecordingTarget t = parse(
        "{\\rtf1{\\stylesheet{\\s0\\i Normal;}{\\*\\cs5 Char;}{\\s2\\sbasedon0\\snext2\\b\\fs28  Heading one;}"
        "{\\s3\\sbasedon3\\ul Self;}{\\s4\\sbasedon5\\fs10 Four;}{\\s5\\sbasedon4\\fs12 Five;}}"
        "\\s2 a\\plain\\s3 b\\plain\\s4 c\\plain\\s9 d}",
        &parser);
    ASSERT_EQ(parser.stylesheets.size(), 6);
    const RtfStylesheet &heading = parser.stylesheets[2];
    EXPECT_EQ(heading.id, 2);
    EXPECT_EQ(heading.sbasedon, 0);
    EXPECT_EQ(heading.snext, 2);
    EXPECT_EQ(heading.commands, QStringList({"b", "fs"}));
    EXPECT_EQ(heading.parameters, QList<qint32>({1, 28}));
    EXPECT_EQ(heading.label, QStringLiteral("Heading one"));
    EXPECT_EQ(parser.stylesheets[1].id, RtfStylesheet::none); // skipped, still listed
    EXPECT_TRUE(parser.stylesheets[1].commands.isEmpty());

    // The base style's words come first: italic from style 0, then bold and 14 points.
    const QString marked = italicMarked(
        "{\\rtf1{\\stylesheet{\\s0\\i Normal;}{\\s2\\sbasedon0\\b Heading;}}\\s2 a\\plain b}");
    EXPECT_EQ(marked, QStringLiteral("|ab"));
    EXPECT_EQ(t.text(), QStringLiteral("abcd"));
    // A cycle of based-on styles ends: style 4 applies 5, which does not come back to 4.
    EXPECT_EQ(parser.state.size(), 1);
}

TEST(RtfParser, LongBasedOnChainsAreFollowedWithoutRecursionUpToTheNestingLimit)
{
    // Style 1000 is italic; style 1000 + i is based on style 999 + i and sets
    // its own size. (The numbers keep clear of 222, which stands for no base.)
    constexpr int chained = 58750;
    QByteArray rtf = "{\\rtf1{\\stylesheet{\\s1000\\i Root;}";
    for (int i = 1; i <= chained; ++i)
        rtf += "{\\s" + QByteArray::number(1000 + i) + "\\sbasedon" + QByteArray::number(999 + i)
            + "\\fs" + QByteArray::number(2 * (i % 40) + 2) + " S;}";
    rtf += "}\\s" + QByteArray::number(1000 + chained) + " far\\plain\\s1500 near}";

    // On a worker's small stack, where a recursion per link overflows first.
    RTFtext target;
    QThread *worker = QThread::create([&] { RtfParser().Parse(rtf, target); });
    worker->setStackSize(256 * 1024);
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    EXPECT_EQ(target.text, QStringLiteral("farnear"));
    // The root lies beyond the limit from the far style, within it from style 1500.
    EXPECT_EQ(target.italictext, QStringLiteral("PPPIIII"));
    // Of two styles with one number the first is used.
    EXPECT_EQ(italicMarked("{\\rtf1{\\stylesheet{\\s7\\i A;}{\\s7 B;}}\\s7 x}"), QStringLiteral("|x"));
    EXPECT_EQ(italicMarked("{\\rtf1{\\stylesheet{\\s7 A;}{\\s7\\i B;}}\\s7 x}"), QStringLiteral("x"));
}

// A style sets the state its words (its bases' first) leave, however often
// it is used; words that write text or read a destination are no part of it.
TEST(RtfParser, AStyleSetsTheStateItsChainLeaves)
{
    const QByteArray sheet = "{\\rtf1{\\stylesheet{\\s1\\i\\tab\\fs40 Base;}{\\s2\\sbasedon1\\i0\\b Bold;}"
                             "{\\s3\\sbasedon2\\plain\\i Italic;}}";
    EXPECT_EQ(italicMarked(sheet + "\\s1 a\\s2 b\\s3 c\\i0 d\\s1 e}"), QStringLiteral("|ab|cd|e"));
    RtfParser parser;
    const RecordingTarget t = parse(sheet + "\\s3 x", &parser); // the document group stays open
    EXPECT_EQ(t.text(), QStringLiteral("x")); // no tab from style 1
    const RtfState &state = parser.state.first();
    EXPECT_TRUE(state.italic);
    EXPECT_FALSE(state.bold); // cleared by \\plain after style 2
    EXPECT_EQ(state.textsize, 20); // from style 1, which \\plain keeps

    // One style used 20,000 times over a chain of 1,000 gives the same state
    // each time. (The numbers keep clear of 222, which stands for no base.)
    QByteArray chain = "{\\rtf1{\\stylesheet{\\s1000\\i S;}";
    for (int i = 1001; i < 2000; ++i)
        chain += "{\\s" + QByteArray::number(i) + "\\sbasedon" + QByteArray::number(i - 1) + "\\b" + " S;}";
    chain += "}";
    for (int i = 0; i < 20000; ++i)
        chain += "\\s1999 x\\plain y";
    EXPECT_EQ(italicMarked(chain + "}"), QString(QStringLiteral("|xy")).repeated(20000));
}

TEST(RtfParser, GroupsNestedBeyondTheLimitShareOneState)
{
    RtfParser parser;
    const QByteArray open(5000, '{');
    EXPECT_EQ(parse(open + "\\i x", &parser).text(), QStringLiteral("x"));
    EXPECT_EQ(parser.state.size(), InputLimits::maxNestingDepth);
    // The shared groups close without a state of their own; the real ones as ever.
    EXPECT_EQ(italicMarked(open + "\\i x" + QByteArray(4999, '}') + "y}"), QStringLiteral("|xy"));
}

TEST(RtfParser, ItalicGroupsAroundSkippedDestinations)
{
    RtfParser parser;
    RecordingTarget t;
    parser.Parse(QByteArray("{\\rtf1{\\i a{\\*\\x y}b}c"), t);
    EXPECT_EQ(t.text(), QStringLiteral("abc"));
    EXPECT_EQ(parser.state.size(), 2); // the document group is still open
    EXPECT_EQ(italicMarked("{\\rtf1{\\i a{\\*\\x y}b}c}"), QStringLiteral("|a|bc"));
}

TEST(RtfParser, ProgressAndCancel)
{
    RecordingProgress progress;
    RtfParser parser;
    parser.SetProgressBar(&progress);
    RecordingTarget t;
    parser.Parse(QByteArray(1000, 'x'), t);
    ASSERT_EQ(progress.reports().size(), 100);
    EXPECT_EQ(progress.reports().first().value, 1);
    EXPECT_EQ(progress.reports().last().value, 100);
    EXPECT_EQ(progress.reports().last().maximum, 100);

    RecordingProgress none;
    RtfParser small;
    small.SetProgressBar(&none);
    small.Parse(QByteArray(99, 'x'), t);
    EXPECT_TRUE(none.reports().isEmpty());

    CancelToken token;
    token.cancel();
    RtfParser cancelled;
    cancelled.SetCancelToken(&token);
    RecordingTarget c;
    cancelled.Parse(QByteArray("{\\rtf1 text}"), c);
    EXPECT_EQ(c.calls, QStringList({"Preprocess", "Postprocess"}));
}

TEST(RtfParser, TextSourcesAndDates)
{
    RtfParser parser;
    RecordingTarget t;
    parser.Parse(QStringLiteral("{\\rtf1\\uc0 \u00E9\u0416x}"), t);
    EXPECT_EQ(t.text(), QStringLiteral("\u00E9\u0416x"));
    EXPECT_FALSE(textOf("\\chdate").isEmpty());
    EXPECT_FALSE(textOf("\\chtime").isEmpty());
}

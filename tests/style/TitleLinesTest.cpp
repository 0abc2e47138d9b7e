#include "FixedWidthMeasure.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "style/SurfaceWrapMeasure.h"
#include "style/TitleLayout.h"
#include "style/TitleLines.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TitleLines wrap(int method, const char *text, int width, const TitleLines &previous = {})
{
    return TitleLines::wrap(FixedWidthMeasure(), method, QString::fromUtf8(text), width, previous);
}

struct WrapCase {
    int method;
    const char *text;
    int width;
    const char *first;
    const char *second;
};

void PrintTo(const WrapCase &c, std::ostream *os)
{
    *os << "method " << c.method << " '" << c.text << "' in " << c.width;
}

class TitleWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TitleWrap, BreaksIntoTwoLines)
{
    const WrapCase &c = GetParam();
    const TitleLines lines = wrap(c.method, c.text, c.width);
    EXPECT_EQ(lines.firstline, QString::fromUtf8(c.first));
    EXPECT_EQ(lines.secondline, QString::fromUtf8(c.second));
}

// Letters are 10 pixels wide, spaces and 'i' 5 (FixedWidthMeasure).
INSTANTIATE_TEST_SUITE_P(Cases, TitleWrap, ::testing::Values(
    // No wrap keeps the first two lines and drops the rest.
    WrapCase{0, "one\rtwo\rthree", 10, "one", "two"},
    WrapCase{0, "just one line", 10, "just one line", ""},
    // Simple wrap moves words until line 1 fits.
    WrapCase{1, "one two three", 70, "one two", "three"},
    WrapCase{1, "one two three", 40, "one", "two three"},
    WrapCase{1, "aa bb cc dd", 80, "aa bb cc", "dd"},
    // Smart wrap balances: 45/50 beats 70/25.
    WrapCase{2, "aa bb cc dd", 80, "aa bb", "cc dd"},
    // Smart wrap stopping at its first move takes it.
    WrapCase{2, "Hi everybody", 100, "Hi", "everybody"},
    // Tie (55/55 against 30/55): the move before wins.
    WrapCase{2, "aaa bb aai", 80, "aaa bb", "aai"},
    // One word wider than the canvas goes to line 2 alone.
    WrapCase{1, "abcdefghjklm", 100, "", "abcdefghjklm"},
    WrapCase{2, "abcdefghjklm", 100, "", "abcdefghjklm"},
    // Line 1 fits: no wrap, however wide line 2 is.
    WrapCase{1, "aa\rbbbbbbbbbbbbbbb", 50, "aa", "bbbbbbbbbbbbbbb"},
    WrapCase{2, "aa\rbbbbbbbbbbbbbbb", 50, "aa", "bbbbbbbbbbbbbbb"},
    // Words of line 2 move first; the line end they pass becomes a blank.
    WrapCase{1, "aa bb cc\rdd ee", 50, "aa bb", "cc dd ee"},
    WrapCase{2, "aa bb cc\rdd ee", 50, "aa bb cc", "dd ee"}, // 70/50 against 45/75
    // Tags stay with their words.
    WrapCase{1, "<i>Hello world</i>", 80, "<i>Hello", "world</i>"},
    WrapCase{2, "<i>Hello world</i>", 80, "<i>Hello", "world</i>"},
    // Simple wrap counts tags as characters when it tests the fit.
    WrapCase{1, "<b>aa</b> bb cc", 65, "", "<b>aa</b> bb cc"},
    // Two adjacent spaces enclose an empty word, which moves like any other.
    WrapCase{1, "aa  bb", 40, "aa ", "bb"},
    // A canvas with no width still ends the moves.
    WrapCase{1, "aa bb", 0, "", "aa bb"},
    WrapCase{2, "aa bb", 0, "aa", "bb"}));

TEST(TitleWrapEdges, EmptyTextClearsBothLines)
{
    for (int method : {0, 1, 2, 7})
        EXPECT_EQ(wrap(method, "", 100, {"old", "lines"}), TitleLines{}) << method;
}

TEST(TitleWrapEdges, UnknownMethodKeepsThePreviousLines)
{
    const TitleLines previous{"old", "lines"};
    EXPECT_EQ(wrap(3, "aa bb cc", 10, previous), previous);
    EXPECT_EQ(wrap(-1, "aa bb cc", 10, previous), previous);
}

TEST(TitleWrapEdges, AWrappedTextIsItsTwoLinesJoinedByASpace)
{
    // Line 1 is 115 pixels wide, so every canvas below wraps; the line end
    // comes back as the blank it became.
    const QString text = QStringLiteral("a bb ccc dddd\reeeee  ffffff ggggggg");
    const QString joined = QStringLiteral("a bb ccc dddd eeeee  ffffff ggggggg");
    for (int method : {1, 2}) {
        for (int width = 15; width < 115; width += 5) {
            const TitleLines lines =
                TitleLines::wrap(FixedWidthMeasure(), method, text, width, {});
            if (lines.firstline.isEmpty())
                continue;
            EXPECT_EQ(lines.firstline + u' ' + lines.secondline, joined) << method << " " << width;
        }
    }
}

// Every render takes a title's two lines by splitting the wrapped lines,
// joined by a line end, at line ends: a line end left inside a wrapped line
// would push the words after it out of the picture.
TEST(TitleWrapEdges, APictureKeepsEveryWordOfAWrappedTitle)
{
    const Subtitle style;
    const QString texts[] = {
        QStringLiteral("aa bb cc\rdd ee"),
        QStringLiteral("a b c\rvvvvvvvvvv wwwwwwwwwwwwwwwwwwww"),
        QStringLiteral("one two three four\rfive\rsix seven"),
    };
    for (const QString &text : texts) {
        const QStringList words = Text::fields(QString(text).replace(u'\r', u' '), QStringLiteral(" "));
        for (int method : {1, 2}) {
            // Every width that wraps: line 1 does not fit.
            const int wide = FixedWidthMeasure().taggedWidth(Text::field(text, QStringLiteral("\r"), 1), {});
            for (int width = 0; width < wide; width += 5) {
                const TitleLines lines = TitleLines::wrap(FixedWidthMeasure(), method, text, width, {});
                const TitleLayout picture(style, lines.firstline + TitleLayout::lineEnd() + lines.secondline);
                const QString shown =
                    picture.line1.isEmpty() ? picture.line2 : picture.line1 + u' ' + picture.line2;
                EXPECT_EQ(Text::fields(shown, QStringLiteral(" ")), words)
                    << method << " " << width << " " << text.toStdString();
            }
        }
    }
}

TEST(TitleWrapEdges, MeasuresOnARealSurface)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(20);
    painter.setFont(font);
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
    const SurfaceWrapMeasure measure(painter, 1.5);
    const int width = measure.taggedWidth(text, {}) / 2 + 30;
    for (int method : {1, 2}) {
        const TitleLines lines = TitleLines::wrap(measure, method, text, width, {});
        EXPECT_FALSE(lines.secondline.isEmpty());
        EXPECT_EQ(lines.firstline + u' ' + lines.secondline, text);
        if (method == 1) {
            EXPECT_LT(measure.plainWidth(lines.firstline), width);
        }
    }
}

TEST(TitleLineStarts, ByAlignment)
{
    const struct {
        int align, width, w1, w2, x1, x2;
    } cases[] = {
        {0, 300, 100, 60, 0, 0},
        {1, 300, 100, 60, 100, 120},
        {2, 300, 100, 60, 200, 240},
        {3, 300, 100, 60, 100, 100},
        {3, 300, 60, 100, 100, 100},
        {4, 300, 100, 60, 0, 0},
        {-1, 300, 100, 60, 0, 0},
        // Too wide: negative left ends, halves truncated toward zero.
        {1, 100, 105, 0, -2, 50},
        {2, 100, 130, 0, -30, 100},
        {3, 101, 104, 0, -1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleLines::starts(c.align, c.width, c.w1, c.w2), (TitleLines::Starts{c.x1, c.x2}))
            << c.align << " " << c.width << " " << c.w1 << " " << c.w2;
}

TEST(TitleLineStarts, Baselines)
{
    const struct {
        int size, first, second;
    } cases[] = {{12, 14, 30}, {10, 12, 25}, {13, 15, 32}, {0, 0, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(TitleLines::baseline1(c.size), c.first) << c.size;
        EXPECT_EQ(TitleLines::baseline2(c.size), c.second) << c.size;
    }
}

} // namespace

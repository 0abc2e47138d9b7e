/*
 * Checks the measuring and drawing of tagged text and the scaled copying of pictures against
 * widths and pixels worked out a second way through Qt or by hand. The text tests go through
 * Surface, which keeps one painter open on one image: drawn() whitens the image, draws a single
 * line and hands back a copy, so the results of several calls can be compared. Font and pen stay
 * in the painter from call to call, so a test that wants others sets them before it draws. The
 * picture tests need no painter and read the target's pixels directly.
 */
#include "style/QuickDrawCalls.h"

#include "platform/NilObjectError.h"
#include "platform/Picture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A white surface with the pinned test font at a pixel size.
struct Surface {
    // Declared before painter because members are destroyed in reverse order: the painter has to
    // end while the image it paints on still exists.
    QImage image;
    QPainter painter;

    explicit Surface(int pixelSize, int w = 400, int h = 120)
        : image(w, h, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        // begin() puts the painter back to its default settings, so the font and the pen have to
        // be set after it.
        painter.begin(&image);
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(pixelSize);
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
    }

    int width(const QString &line, double spacing = 0, const QString &before = {})
    {
        return QuickDrawCalls::StringWidthWithSpace(painter, line, spacing, before);
    }
    // The deep copy keeps its pixels when the next call paints over image. It also leaves image
    // sole owner of its buffer, so that the next fill() does not detach it from the one the
    // painter writes to.
    QImage drawn(const QString &line, const QString &before, int x = 10, int y = 60, double spacing = 0)
    {
        image.fill(Qt::white);
        QuickDrawCalls::DrawStringWithSpace(painter, line, x, y, spacing, before);
        return image.copy();
    }
};

} // namespace

TEST(QuickDrawCalls, TestFontIsPinned)
{
    Surface s(36);
    // Helvetica is a request that font matching answers; QFontInfo tells which family was really
    // found. Another family would change the glyphs and advances under all the text tests.
    EXPECT_EQ(QFontInfo(s.painter.font()).family(), QStringLiteral("Liberation Sans"));
}

TEST(QuickDrawCalls, Tokenize)
{
    // An empty text is kept between two adjacent tags and at either end, so text and tags
    // alternate. A <#> vanishes but still splits the text around it, tags come out in lower case,
    // and an unknown or malformed tag stays part of the text.
    const struct { const char *text; QStringList tokens; } cases[] = {
        {"<i>Hello</i> you", {"", "<i>", "Hello", "</i>", " you"}},
        {"a<b><i>b", {"a", "<b>", "", "<i>", "b"}},
        {"plain", {"plain"}},
        {"<U>x</U>", {"", "<u>", "x", "</u>", ""}},
        {"a<#>b", {"a", "b"}},
        {"<x>< b>", {"<x>< b>"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuickDrawCalls::TokenizeTaggedString(QString::fromUtf8(c.text)), c.tokens) << c.text;
}

TEST(QuickDrawCalls, WidthAtZeroSpacingIsTheFontsWidthTruncated)
{
    Surface s(36);
    const QFontMetricsF metrics(s.painter.font(), &s.image);
    // "<x>" is no tag, so its three characters are measured like other text.
    for (const QString &text : {QStringLiteral("Hello world"), QStringLiteral("<x>"), QStringLiteral("Tg")})
        EXPECT_EQ(s.width(text), int(metrics.horizontalAdvance(text))) << text.toStdString();
}

TEST(QuickDrawCalls, WidthWithSpacingSumsTruncatedAdvances)
{
    Surface s(29);
    const QFontMetricsF metrics(s.painter.font(), &s.image);
    const QString text = QStringLiteral("Wavy f\u00e9e");
    for (double spacing : {2.0, 0.7, -1.5}) {
        // With spacing, each letter is measured alone and the running sum is cut to an integer
        // after each one: two advances of 10.6 give 10, then 20, where a single cut at the end
        // would give 21.
        int advance = 0;
        for (QChar c : text)
            advance = int(advance + metrics.horizontalAdvance(QString(c)));
        // Spacing lies between letters, so these 8 have 7 gaps. It is added as one product before
        // the last cut: 7 gaps of 0.7 make 4.9 and widen the line by 4.
        EXPECT_EQ(s.width(text, spacing), int(advance + spacing * (text.size() - 1))) << spacing;
    }
}

TEST(QuickDrawCalls, TagsTakeNoSpaceButSplitTheSpacing)
{
    Surface s(36);
    for (double spacing : {0.0, 2.0, 3.5})
        EXPECT_EQ(s.width(QStringLiteral("<u>Hello</u>"), spacing), s.width(QStringLiteral("Hello"), spacing));
    // The tag makes two runs, "Hel" with 2 gaps and "lo" with 1, against 4 gaps in the whole word.
    // At spacing 2 that is 6 instead of 8.
    EXPECT_EQ(s.width(QStringLiteral("Hel<u>lo</u>"), 2.0), s.width(QStringLiteral("Hello"), 2.0) - 2);
    EXPECT_EQ(s.width(QString()), 0);
    EXPECT_EQ(s.width(QStringLiteral("<b></b><#><i>")), 0);
}

TEST(QuickDrawCalls, EmptyOrTagOnlyLineDrawsNothing)
{
    Surface s(36);
    // QImage's comparison takes in size and format as well as pixels, so blank has to match the
    // surface in both.
    QImage blank(s.image.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(s.drawn(QStringLiteral("<i></i><#>"), QStringLiteral("<i></i><#>")), blank);
    EXPECT_EQ(s.drawn(QStringLiteral("<u></u>"), QStringLiteral("<u></u>")), blank);
}

TEST(QuickDrawCalls, LineTwoGoesOnWithFacesLeftOpenInLineOne)
{
    Surface s(36);
    const QImage italic = s.drawn(QStringLiteral("<i>world"), QString());
    const QImage upright = s.drawn(QStringLiteral("world"), QString());
    // If the two faces looked alike, the table below could not tell a replayed tag from a missing
    // one.
    ASSERT_NE(italic, upright);
    // Line 1 before line 2, whatever either holds: the tags replayed are
    // those of line 1, never those in front of line 2's text inside line 1.
    const struct {
        const char *line1, *line2;
        bool italic;
    } cases[] = {
        {"<i>Hello", "world</i>", true},
        {"<i>ab</i>", "ab", false}, // line 1 closed its italic
        {"x<i>ab", "ab", true},
        {"Go <i>now", "Go", true},  // line 2 is a prefix of line 1
        {"ab<i>ab", "ab", true},
        {"ab", "ab", false},
    };
    for (const auto &c : cases) {
        const QString line2 = QString::fromLatin1(c.line2);
        // The expected picture opens the italic explicitly and has no line before it, so it does
        // not depend on the replay under test.
        const QImage expected = s.drawn((c.italic ? QStringLiteral("<i>") : QString()) + line2, QString());
        EXPECT_EQ(s.drawn(line2, QString::fromLatin1(c.line1)), expected) << c.line1 << " / " << c.line2;
    }
}

TEST(QuickDrawCalls, SurfaceSettingsAreRestored)
{
    Surface s(36);
    QFont bold = s.painter.font();
    bold.setBold(true);
    bold.setUnderline(true);
    s.painter.setFont(bold);
    const QImage boldDrawn = s.drawn(QStringLiteral("x"), QString());
    // A closing tag without an opening one turns off the bold of the surface's own font. The call
    // therefore has to change the painter's font, and the checks below show that the change does
    // not outlast it.
    const QImage unbold = s.drawn(QStringLiteral("</b>x"), QString());
    EXPECT_NE(unbold, boldDrawn);
    EXPECT_TRUE(s.painter.font().bold());
    EXPECT_TRUE(s.painter.font().underline());
    EXPECT_EQ(s.painter.font(), bold);
}

TEST(QuickDrawCalls, UnderlineIsALineOfThePenHeightTwoPensBelowTheBaseline)
{
    // The pen heights follow size / 12 rounded down: 30 gives 2.
    const struct { int size, pen; } cases[] = {{12, 1}, {24, 2}, {30, 2}, {36, 3}};
    for (const auto &c : cases) {
        Surface s(c.size, 300, 100);
        s.painter.setPen(QColor(200, 0, 0));
        const int x = 10, y = 50;
        // An underlined blank has no glyph pixels, so whatever is coloured belongs to the
        // underline.
        const QImage image = s.drawn(QStringLiteral("<U> </U>"), QString(), x, y);
        const int width = s.width(QStringLiteral(" "));
        ASSERT_GT(width, 0);
        for (int row = y; row < y + 4 * c.pen; ++row) {
            // For size 36 the pen is 3, so of rows 50 to 61 just 56, 57 and 58 are coloured.
            const bool line = row >= y + 2 * c.pen && row < y + 3 * c.pen;
            EXPECT_EQ(image.pixel(x, row), line ? qRgb(200, 0, 0) : qRgb(255, 255, 255)) << c.size << " row " << row;
            EXPECT_EQ(image.pixel(x + width - 1, row), image.pixel(x, row));
        }
        EXPECT_EQ(image.pixel(x + width, y + 2 * c.pen), qRgb(255, 255, 255));
    }
}

TEST(QuickDrawCalls, LettersAreDrawnAtTruncatedSpacedPositions)
{
    Surface s(36);
    const double spacing = 7.6;
    const QImage spaced = s.drawn(QStringLiteral("II"), QString(), 10, 60, spacing);
    const QFontMetricsF metrics(s.painter.font(), &s.image);
    // The first advance is cut before the spacing is added and the sum is cut again: an advance of
    // 10 would give 10 + 10 + 7.6 = 27.6, so x = 27.
    const int second = int(10 + int(metrics.horizontalAdvance(QStringLiteral("I"))) + spacing);
    QImage expected(s.image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.setFont(s.painter.font());
        p.drawText(QPointF(10, 60), QStringLiteral("I"));
        p.drawText(QPointF(second, 60), QStringLiteral("I"));
    }
    EXPECT_EQ(spaced, expected);
}

TEST(QuickDrawCalls, ScaledPictureDrawingTakesTheMeanOfEachArea)
{
    Picture source(4, 2);
    const int greys[2][4] = {{0, 100, 200, 255}, {10, 30, 50, 70}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, y, Color::rgb(greys[y][x], 0, 255 - greys[y][x]));
    Picture target(3, 2);
    QuickDrawCalls::DrawPictureHQ(target, source, 1, 1, 2, 1, 0, 0, 4, 2);
    EXPECT_EQ(target.pixel(1, 1), Color::rgb(35, 0, 220));  // (0+100+10+30)/4
    // Each channel is rounded to the nearest value on its own: blue sums to 55 + 0 + 205 + 185 =
    // 445, and 111.25 goes down to 111 while red's 143.75 goes up.
    EXPECT_EQ(target.pixel(2, 1), Color::rgb(144, 0, 111)); // (200+255+50+70)/4 rounded
    // Pixels outside the target area keep the white that a new Picture starts with.
    EXPECT_EQ(target.pixel(0, 1), Color::rgb(255, 255, 255));
    EXPECT_EQ(target.pixel(1, 0), Color::rgb(255, 255, 255));

    // Into a grey picture, through the source's mask: half-opaque black.
    Picture ink(2, 2);
    ink.fill(Color::rgb(0, 0, 0));
    ink.mask().fill(Color::rgb(127, 127, 127));
    Picture grey(1, 1, Picture::Kind::Grey);
    grey.fill(Color::rgb(255, 255, 255));
    QuickDrawCalls::DrawPictureHQ(grey, ink, 0, 0, 1, 1, 0, 0, 2, 2);
    EXPECT_EQ(grey.pixel(0, 0).green(), Picture::blend(255, 0, 127));

    // Enlarging repeats each source pixel.
    Picture big(4, 2);
    // Two source pixels from column 1 on fill four columns, so target columns 0 and 1 repeat
    // source column 1, and 2 and 3 repeat column 2.
    QuickDrawCalls::DrawPictureHQ(big, source, 0, 0, 4, 2, 1, 0, 2, 1);
    EXPECT_EQ(big.pixel(0, 1), source.pixel(1, 0));
    EXPECT_EQ(big.pixel(3, 0), source.pixel(2, 0));

    Picture none;
    EXPECT_THROW(QuickDrawCalls::DrawPictureHQ(none, source, 0, 0), NilObjectError);
}

// Grey sources (the text pattern) scaled down by whole and broken factors, and
// so far that a target pixel takes thousands of source pixels: each target
// pixel is the rounded mean of the source pixels that fall on it.
TEST(QuickDrawCalls, ScaledGreyPictureTakesTheRoundedMeanOfEachArea)
{
    struct Case {
        int sw, sh, w, h;
    };
    const Case cases[] = {{64, 16, 15, 4}, {427, 40, 100, 10}, {37, 23, 5, 3}, {120, 70, 1, 1}};
    for (const Case &c : cases) {
        Picture source(c.sw, c.sh);
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x) {
                const int v = (x * 37 + y * 101 + x * y) % 256;
                source.setPixel(x, y, Color::rgb(v, v, v));
            }
        for (const Picture::Kind kind : {Picture::Kind::Colour, Picture::Kind::Grey}) {
            Picture target(c.w, c.h, kind);
            QuickDrawCalls::DrawPictureHQ(target, source, 0, 0, c.w, c.h, 0, 0, c.sw, c.sh);
            for (int ty = 0; ty < c.h; ++ty)
                for (int tx = 0; tx < c.w; ++tx) {
                    // Integer division makes each area end where the next begins. From 64 to 15
                    // columns, target 0 takes source 0 to 3 and target 3 takes 12 to 16, so areas
                    // differ in width; max() keeps at least one column.
                    const int x0 = tx * c.sw / c.w, x1 = std::max(x0 + 1, (tx + 1) * c.sw / c.w);
                    const int y0 = ty * c.sh / c.h, y1 = std::max(y0 + 1, (ty + 1) * c.sh / c.h);
                    int sum = 0;
                    for (int y = y0; y < y1; ++y)
                        for (int x = x0; x < x1; ++x)
                            sum += source.pixel(x, y).green();
                    const int n = (x1 - x0) * (y1 - y0);
                    // Adding n / 2 before dividing rounds to nearest: a sum of 40 over 16 pixels,
                    // 2.5, becomes 48 / 16 = 3.
                    const int mean = (sum + n / 2) / n;
                    ASSERT_EQ(target.pixel(tx, ty), Color::rgb(mean, mean, mean))
                        << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h << " at " << tx << ", " << ty;
                }
        }
    }
}

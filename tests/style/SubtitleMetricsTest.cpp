/*
 * Compares the style's text measurements with values worked out directly from Qt's font metrics,
 * so the results hold for whatever font the system supplies for the requested name. The last test
 * checks how a colour is written as text.
 */
#include "style/Subtitle.h"

#include "style/QuickDrawCalls.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

TEST(SubtitleMetrics, TopBottomAndTsizeFollowTheInkOfTg)
{
    Subtitle style;
    for (int size : {24, 36, 80}) {
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(size);
        // Metrics are taken against an image, so that the screen's resolution has no part in them.
        QImage device(1, 1, QImage::Format_RGB32);
        const QRectF ink = QFontMetricsF(font, &device).tightBoundingRect(QStringLiteral("Tg"));
        // Rows of the first and last ink: the bounds' edges are pixel edges.
        const int first = int(std::floor(size + ink.top()));
        // The baseline is at row size, and the bottom edge is exclusive, hence the minus 1. At
        // size 36, ink from -26.5 to 8.2 around the baseline fills rows 9 to 44.
        const int last = int(std::ceil(size + ink.bottom())) - 1;

        int top = 0, bottom = 0;
        style.GetTopBottom(QStringLiteral("Helvetica"), size, top, bottom);
        // The top is moved up by 14% of the size and the bottom down by 7%. With rows 9 and 44 at
        // size 36 that gives 3 and 46.
        EXPECT_NEAR(top, int(first - 0.14 * size), 1) << size;
        EXPECT_NEAR(bottom, int(last + 0.07 * size), 1) << size;
        EXPECT_NEAR(style.GetTsize(QStringLiteral("Helvetica"), size), first + last - size, 2) << size;
    }
    int top = 0, bottom = 0;
    style.GetTopBottom(QStringLiteral("Helvetica"), 0, top, bottom);
    // Both variables start at 0, so -1 proves that size 0 is reported and not just skipped.
    EXPECT_EQ(top, -1);
    EXPECT_EQ(bottom, -1);
}

TEST(SubtitleMetrics, CharactersPerLine)
{
    Subtitle style;
    style.font = QStringLiteral("Helvetica");
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter surface(&image);
    QFont font(style.font);
    font.setPixelSize(style.size);
    surface.setFont(font);
    const int w = QuickDrawCalls::StringWidthWithSpace(surface, QStringLiteral("nnnnnnnnnn"), 0);
    // The average width of an "n" decides, and a part of a character is dropped: a width of 200
    // for ten gives 28.8, so 28.
    EXPECT_EQ(style.CalculateCharactersPerLine(), int(576 * 10.0 / w));
    const int plain = style.CalculateCharactersPerLine();
    style.spacing = 4;
    // Extra space after each character must let fewer of them fit.
    EXPECT_LT(style.CalculateCharactersPerLine(), plain);
}

TEST(SubtitleMetrics, TextHeightIsTheFontsLineSpacing)
{
    Subtitle style;
    style.font = QStringLiteral("Helvetica");
    QFont font(style.font);
    font.setPixelSize(36);
    QImage device(1, 1, QImage::Format_RGB32);
    // The style's size is not set here, so the 36 above has to match the default.
    EXPECT_EQ(style.TextHeight(), QFontMetrics(font, &device).lineSpacing());
}

TEST(SubtitleMetrics, DVDColoursUseTheColourTextForm)
{
    Subtitle style;
    style.textc = Color::rgb(0, 0, 0);
    // The "BlackColor" entry reports the text colour, whatever that is, and ends with a space.
    EXPECT_EQ(style.DVDinfo(QStringLiteral("BlackColor")), QStringLiteral("(0,0,0) "));
    style.textc = Color::rgb(255, 128, 0);
    EXPECT_EQ(style.DVDinfo(QStringLiteral("BlackColor")), QStringLiteral("(255,128,0) "));
}

#include "style/GlyphClusters.h"

#include "style/QuickDrawCalls.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

// Texts that stress the division: kerning and ligatures, a run left open in
// italics, right-to-left scripts, combining marks, fallback fonts, and the
// characters a text layout places otherwise than drawText.
const QString texts[] = {
    QStringLiteral("Title 123: the quick brown "),
    QStringLiteral("AVAVA Wa To ffi fl \u00e9t\u00e9 T\u00f6r, \"quoted\" j/f"),
    QStringLiteral("\u05e9\u05dc\u05d5\u05dd world \u0627\u0644\u0639\u0631\u0628\u064a\u0629"),
    QStringLiteral("Ab\u0344cd e\u0301\u0302 x\u0327 A\u20dbB"),
    QStringLiteral("\u4e2d\u6587\u5b57 mixed \u65e5\u672c"),
    QStringLiteral("soft\u00adhyphen\u00ad"),
    QStringLiteral("line\u2028separator"),
    QStringLiteral("\u2603 snow \u263a"),
    QStringLiteral("\ttab\tbed"),
};

struct Face {
    const char *family;
    bool bold, italic;
};
// Helvetica is Liberation Sans; the mathematical face has no bold or
// italics: Qt makes them.
const Face faces[] = {{"Helvetica", false, false},
                      {"Times", true, true},
                      {"DejaVu Math TeX Gyre", true, true}};

QImage drawn(const QFont &font, const QString &text, const QPointF &at, bool divided)
{
    QImage image(int(font.pixelSize()) * 22, int(font.pixelSize()) * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    if (divided)
        GlyphClusters::drawText(painter, at, text);
    else
        painter.drawText(at, text);
    return image;
}

// Qt's own drawText is the oracle, at sizes Qt draws from glyph images (40)
// and as outlines (80, 144), with the text starting off the image too.
TEST(GlyphClusters, DrawsWhatDrawTextDraws)
{
    for (const Face &face : faces) {
        for (const int size : {40, 80, 144}) {
            QFont font(QString::fromLatin1(face.family));
            font.setPixelSize(size);
            font.setBold(face.bold);
            font.setItalic(face.italic);
            font.setStyleStrategy(QFont::NoSubpixelAntialias);
            for (const QString &text : texts) {
                for (const QPointF at : {QPointF(size / 3.0, size * 2.0), QPointF(-size, size * 2.0)}) {
                    // Qt draws a font's first glyphs a little differently from
                    // later ones: both ways are drawn once before comparing.
                    drawn(font, text, at, false);
                    drawn(font, text, at, true);
                    EXPECT_EQ(drawn(font, text, at, true), drawn(font, text, at, false))
                        << face.family << " " << size << " " << text.toStdString() << " at " << at.x();
                }
            }
        }
    }
}

// The rectangle drawText gives holds every pixel it drew: the ink of a text
// pattern is looked for only there.
TEST(GlyphClusters, TheRectangleGivenHoldsEveryPixelDrawn)
{
    for (const Face &face : faces) {
        for (const int size : {40, 144}) {
            QFont font(QString::fromLatin1(face.family));
            font.setPixelSize(size);
            font.setBold(face.bold);
            font.setItalic(face.italic);
            for (const QString &text : texts) {
                SCOPED_TRACE(std::string(face.family) + " " + std::to_string(size) + " " + text.toStdString());
                QImage image(size * 22, size * 3, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setFont(font);
                const QRect given = GlyphClusters::drawText(painter, QPointF(size / 3.0, size * 2.0), text);
                painter.end();
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (image.pixel(x, y) != 0xFFFFFFFFu) {
                            ASSERT_TRUE(given.contains(x, y)) << x << "," << y << " outside " << given.x() << ","
                                                              << given.y() << " " << given.width() << "x" << given.height();
                        }
                    }
                }
            }
        }
    }
}

// The outlines a thread keeps are bounded: past that many glyphs all go,
// and a text (or a single run) of more distinct glyphs still draws as
// drawText draws it, before and after.
TEST(GlyphClusters, MoreGlyphsThanAreKeptDrawAsDrawTextDraws)
{
    // Latin, Greek and Cyrillic letters of all kinds: some 1500 glyphs of one font.
    QString many;
    for (const auto &[from, to] : {std::pair<char16_t, char16_t>{0x0100, 0x024F}, {0x0370, 0x052F}, {0x1E00, 0x1FFF}}) {
        for (char16_t c = from; c <= to; ++c) {
            if (QChar(c).isLetter())
                many += QChar(c);
        }
    }
    ASSERT_GT(many.size(), 1100);
    const QString first = many.left(20);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(80);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    std::thread([&] {
        drawn(font, first, QPointF(5, 160), false);
        EXPECT_EQ(drawn(font, first, QPointF(5, 160), true), drawn(font, first, QPointF(5, 160), false));
        EXPECT_EQ(drawn(font, many, QPointF(5, 160), true), drawn(font, many, QPointF(5, 160), false));
        EXPECT_EQ(drawn(font, first, QPointF(5.5, 160), true), drawn(font, first, QPointF(5.5, 160), false));
    }).join();
}

TEST(GlyphClusters, OtherDevicesAndTransformedPaintersDrawTheWholeText)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(100);
    const QString text = QStringLiteral("Quick brown fox");

    // A recording keeps the text itself, as drawText records it.
    QPicture recordings[2];
    for (int divided = 0; divided < 2; ++divided) {
        QPainter painter(&recordings[divided]);
        painter.setFont(font);
        if (divided)
            GlyphClusters::drawText(painter, QPointF(10, 120), text);
        else
            painter.drawText(QPointF(10, 120), text);
    }
    QImage played[2];
    for (int divided = 0; divided < 2; ++divided) {
        played[divided] = QImage(1200, 200, QImage::Format_RGB32);
        played[divided].fill(Qt::white);
        QPainter painter(&played[divided]);
        painter.drawPicture(0, 0, recordings[divided]);
    }
    EXPECT_EQ(played[1], played[0]);

    QImage scaled(1200, 200, QImage::Format_RGB32), expected(1200, 200, QImage::Format_RGB32);
    for (QImage *image : {&scaled, &expected}) {
        image->fill(Qt::white);
        QPainter painter(image);
        painter.setFont(font);
        painter.scale(0.7, 1.2);
        if (image == &scaled)
            GlyphClusters::drawText(painter, QPointF(10, 120), text);
        else
            painter.drawText(QPointF(10, 120), text);
    }
    EXPECT_EQ(scaled, expected);
}

// Small text drawn at a fraction of a pixel leaves its offset in the font's
// face; large glyphs drawn after it must not move by it.
TEST(GlyphClusters, LargeGlyphsDoNotDependOnWhatTheThreadDrewBefore)
{
    struct Case {
        const char *name;
        QString text;
        double spacing; // letter spacing draws each letter whole
    };
    const std::vector<Case> cases{
        {"divided", QStringLiteral("Hello world"), 0},
        {"drawn whole", QStringLiteral("soft\u00adhyphen"), 0},
        {"letter-spaced", QStringLiteral("Hello world"), 7},
    };
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(144);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    const auto draw = [&font](const Case &c) {
        QImage image(2200, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        QuickDrawCalls::DrawStringWithSpace(painter, c.text, 10, 200, c.spacing);
        return image;
    };
    const auto smallText = [&font](int size) {
        QImage image(400, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        QFont small = font;
        small.setPixelSize(size);
        painter.setFont(small);
        painter.drawText(QPointF(0.3, 50), QStringLiteral("Tg AV fi"));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage alone, again;
        std::thread([&] { alone = draw(c); }).join();
        std::thread([&] {
            draw(c); // every glyph known, as for a title's second render
            smallText(36);
            again = draw(c);
        }).join();
        EXPECT_EQ(again, alone);
    }
}

} // namespace

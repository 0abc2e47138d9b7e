#include "style/PatternScratch.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <memory>
#include <thread>
#include <vector>

namespace {

// A black bar drawn on a canvas of the scratch, lent back.
Picture barOn(PatternScratch &scratch, const QRect &bar, QRect &nonWhite)
{
    QImage canvas = scratch.canvas(200, 100);
    QPainter(&canvas).fillRect(bar, Qt::black);
    return scratch.lend(canvas, bar, nonWhite);
}

bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFFu)
                return false;
    return true;
}

} // namespace

TEST(PatternScratch, LendsWhatWasDrawnAndWhitensItForTheNext)
{
    std::thread([] {
        PatternScratch scratch;
        QRect nonWhite;
        {
            const Picture first = barOn(scratch, QRect(10, 20, 30, 40), nonWhite);
            EXPECT_EQ(nonWhite, QRect(10, 20, 30, 40));
            EXPECT_EQ(first.pixel(10, 20), Color::rgb(0, 0, 0));
        }
        const QImage next = scratch.canvas(150, 120);
        ASSERT_EQ(next.size(), QSize(150, 120));
        EXPECT_TRUE(allWhite(next));
    }).join();
}

TEST(PatternScratch, APictureStillHeldOrWrittenToKeepsItsPixels)
{
    PatternScratch scratch;
    QRect nonWhite;
    Picture written = barOn(scratch, QRect(0, 0, 5, 5), nonWhite);
    // Writing to a lent picture writes to a copy: the scratch still knows
    // where it is not white.
    written.setPixel(100, 50, Color::rgb(0, 0, 0));
    Picture held = barOn(scratch, QRect(50, 50, 5, 5), nonWhite);
    EXPECT_EQ(written.pixel(100, 50), Color::rgb(0, 0, 0));
    EXPECT_EQ(written.pixel(0, 0), Color::rgb(0, 0, 0));
    EXPECT_EQ(written.pixel(50, 50), Color::rgb(255, 255, 255));
    EXPECT_EQ(held.pixel(0, 0), Color::rgb(255, 255, 255));
    EXPECT_EQ(held.pixel(100, 50), Color::rgb(255, 255, 255));
    // While held, the next pattern is drawn elsewhere.
    Picture third = barOn(scratch, QRect(150, 0, 5, 5), nonWhite);
    EXPECT_EQ(held.pixel(50, 50), Color::rgb(0, 0, 0));
    EXPECT_EQ(held.pixel(150, 0), Color::rgb(255, 255, 255));
    EXPECT_EQ(third.pixel(50, 50), Color::rgb(255, 255, 255));
    EXPECT_EQ(third.pixel(150, 0), Color::rgb(0, 0, 0));
    held = Picture();
    third = Picture();
    // A canvas never lent back is whitened whole.
    scratch.canvas(200, 100).fill(0u);
    EXPECT_TRUE(allWhite(scratch.canvas(200, 100)));
}

TEST(PatternScratch, ALentPictureOutlivesTheScratchAndItsThread)
{
    // Large enough for the shared pool of picture memory, of a size no other
    // test asks for: with the pixels given back, the next pictures of that
    // size would take them and paint them white.
    const QSize size(523, 211);
    const QRect bar(40, 30, 20, 10);
    const auto drawOn = [&](PatternScratch &scratch) {
        QImage canvas = scratch.canvas(size.width(), size.height());
        QPainter(&canvas).fillRect(bar, Qt::black);
        QRect nonWhite;
        return scratch.lend(canvas, bar, nonWhite);
    };
    struct Case {
        const char *name;
        bool onThread; // else a scratch of its own, destroyed
    };
    for (const Case c : {Case{"the scratch destroyed", false}, Case{"its thread ended", true}}) {
        SCOPED_TRACE(c.name);
        Picture lent;
        if (c.onThread) {
            std::thread([&] { lent = drawOn(PatternScratch::ofThisThread()); }).join();
        } else {
            auto scratch = std::make_unique<PatternScratch>();
            lent = drawOn(*scratch);
        }
        std::vector<Picture> later;
        for (int i = 0; i < 16; ++i)
            later.emplace_back(size.width(), size.height());
        ASSERT_EQ(lent.size(), size);
        EXPECT_EQ(lent.pixel(bar.left(), bar.top()), Color::rgb(0, 0, 0));
        EXPECT_EQ(lent.pixel(bar.right(), bar.bottom()), Color::rgb(0, 0, 0));
        EXPECT_EQ(lent.nonWhiteRect(), bar);
    }
}

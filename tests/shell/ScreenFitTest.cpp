#include "shell/ScreenFit.h"

#include "shell/WindowOrder.h"

#include "platform/ScriptedScreens.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 1920 x 1080 screen with a panel of 40 pixels at its top.
        screens.setSizes({QSize(1920, 1080)});
        screens.setAvailable(QRect(0, 40, 1920, 1040));
        Screens::setCurrent(&screens);
        WindowOrder::instance(); // watches every window that opens
    }
    void TearDown() override { Screens::setCurrent(nullptr); }

    static std::unique_ptr<QWidget> window(const QSize &size, const QSize &minimum = QSize(0, 0))
    {
        auto widget = std::make_unique<QWidget>(nullptr, Qt::Window);
        widget->setMinimumSize(minimum);
        widget->resize(size);
        return widget;
    }

    ScriptedScreens screens;
};

TEST_F(ScreenFitTest, APlacedWindowMovesInsideTheAvailableArea)
{
    const struct {
        QRect placed;
        QPoint expected;
    } cases[] = {
        {{1461, 493, 459, 606}, {1461, 474}}, // below the bottom: up by what hangs out
        {{1546, 870, 374, 229}, {1546, 851}},
        {{1900, 100, 400, 300}, {1520, 100}}, // beyond the right edge
        {{-30, 10, 400, 300}, {0, 40}},       // above the panel and left of the screen
        {{200, 300, 400, 300}, {200, 300}},   // inside: stays
    };
    for (const auto &c : cases) {
        auto w = window(c.placed.size());
        w->move(c.placed.topLeft());
        ScreenFit::keepInside(w.get());
        EXPECT_EQ(w->geometry(), QRect(c.expected, c.placed.size())) << c.placed.x() << "," << c.placed.y();
    }
}

TEST_F(ScreenFitTest, AWindowNobodyPlacedOpensCentredAndEveryShownWindowFits)
{
    auto unplaced = window(QSize(400, 200));
    ScreenFit::keepInside(unplaced.get());
    EXPECT_EQ(unplaced->geometry(), QRect(760, 460, 400, 200));

    auto tall = window(QSize(500, 1500), QSize(300, 300));
    tall->move(10, 10);
    ScreenFit::keepInside(tall.get());
    EXPECT_EQ(tall->geometry(), QRect(10, 40, 500, 1040));

    auto fixed = window(QSize(500, 1200), QSize(500, 1200));
    fixed->move(10, 500);
    ScreenFit::keepInside(fixed.get());
    EXPECT_EQ(fixed->geometry().topLeft(), QPoint(10, 40)); // as far in as it goes

    // The window order applies it to each window as it opens.
    auto shown = window(QSize(600, 606));
    shown->move(1461, 493);
    shown->show();
    EXPECT_TRUE(QRect(0, 40, 1920, 1040).contains(shown->geometry()));
}

// A dialog nobody placed opens over the window it belongs to, as far inside
// the area as it goes; over the area's middle when that window is not on show.
TEST_F(ScreenFitTest, ADialogNobodyPlacedOpensOverItsWindow)
{
    const struct {
        QRect owner;
        bool ownerShown;
        QPoint expected;
    } cases[] = {
        {{1300, 500, 500, 300}, true, {1400, 600}},  // over the owner's middle
        {{1720, 700, 200, 300}, true, {1620, 800}},  // at the area's right edge
        {{1300, 500, 500, 300}, false, {810, 510}},  // the area's middle
    };
    for (const auto &c : cases) {
        auto owner = window(c.owner.size());
        owner->setGeometry(c.owner);
        if (c.ownerShown)
            owner->show();
        auto *dialog = new QWidget(owner.get(), Qt::Dialog); // goes with its window
        dialog->resize(300, 100);
        ScreenFit::keepInside(dialog);
        EXPECT_EQ(dialog->geometry(), QRect(c.expected, QSize(300, 100))) << c.owner.x() << "," << c.ownerShown;
    }
}

} // namespace

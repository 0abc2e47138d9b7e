#include "controls/DesignedLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString longText()
{
    return QStringLiteral("A caption far longer than the designed bounds were made for");
}

TEST(DesignedLayout, AControlGrowsToItsTextAndPushesItsRowInTheBox)
{
    QWidget window;
    window.resize(300, 100);
    DesignedLayout layout(&window, QSize(300, 100));
    auto *box = layout.place(new QGroupBox(QStringLiteral("Box"), &window), QRect(10, 10, 280, 80));
    auto *check = layout.place(new QCheckBox(QStringLiteral("On"), box), QRect(20, 40, 100, 20));
    auto *button = layout.place(new QPushButton(QStringLiteral("Run"), box), QRect(200, 40, 80, 20));
    layout.fit();
    EXPECT_EQ(check->width(), 100); // the short text fits as designed
    EXPECT_EQ(button->x(), 200 - box->x());

    check->setText(longText());
    layout.fit();
    EXPECT_GE(check->width(), check->sizeHint().width());
    EXPECT_GT(button->x() + box->x(), 20 + check->width());
    EXPECT_GT(box->width(), 280);
    EXPECT_EQ(window.width(), 300 + box->width() - 280);

    // Back to the short text: back to the design.
    check->setText(QStringLiteral("On"));
    layout.fit();
    EXPECT_EQ(box->geometry(), QRect(10, 10, 280, 80));
    EXPECT_EQ(button->x(), 200 - box->x());
    EXPECT_EQ(window.width(), 300);
}

TEST(DesignedLayout, PanesAndWrappingLabelsKeepTheirDesignedBounds)
{
    QWidget window;
    DesignedLayout layout(&window, QSize(300, 200));
    auto *pane = layout.place(new QPlainTextEdit(longText(), &window), QRect(0, 0, 40, 10));
    auto *note = layout.place(new QLabel(longText(), &window), QRect(0, 50, 40, 10));
    note->setWordWrap(true);
    layout.fit();
    EXPECT_EQ(pane->geometry(), QRect(0, 0, 40, 10));
    EXPECT_EQ(note->geometry(), QRect(0, 50, 40, 10));
}

TEST(DesignedLayout, AFixedWindowStaysFixedAtItsNewWidth)
{
    QWidget window;
    window.setFixedSize(200, 80);
    DesignedLayout layout(&window, QSize(200, 80));
    auto *box = layout.place(new QGroupBox(&window), QRect(0, 0, 200, 80));
    auto *label = layout.place(new QLabel(QStringLiteral("x"), box), QRect(10, 20, 180, 20));
    layout.fit();
    EXPECT_EQ(window.minimumSize(), QSize(200, 80));
    EXPECT_EQ(window.maximumSize(), QSize(200, 80));

    label->setText(longText());
    layout.fit();
    EXPECT_GT(window.width(), 200);
    EXPECT_EQ(window.minimumWidth(), window.width());
    EXPECT_EQ(window.maximumWidth(), window.width());
    EXPECT_EQ(window.height(), 80);
}

TEST(DesignedLayout, AControlPlacedAgainMovesToItsNewBounds)
{
    QWidget window;
    DesignedLayout layout(&window, QSize(300, 100));
    auto *button = layout.place(new QPushButton(QStringLiteral("OK"), &window), QRect(10, 60, 100, 30));
    layout.fit();
    layout.place(button, QRect(10, 20, 100, 30));
    layout.fit();
    EXPECT_EQ(button->geometry(), QRect(10, 20, 100, 30));
}

TEST(DesignedLayout, WidthBeyondDesignIsWhatTheTextNeedsMore)
{
    QWidget window;
    auto *button = new QPushButton(longText(), &window);
    const int needs = button->sizeHint().width();
    EXPECT_EQ(widthBeyondDesign(button, needs - 30), 30);
    EXPECT_EQ(widthBeyondDesign(button, needs + 30), 0);
    // What a fit set as its least size does not count.
    button->setMinimumWidth(needs + 100);
    EXPECT_EQ(widthBeyondDesign(button, needs - 30), 30);
    // Panes and wrapping labels keep their bounds: nothing to give way to.
    auto *note = new QLabel(longText(), &window);
    note->setWordWrap(true);
    EXPECT_EQ(widthBeyondDesign(note, 10), 0);
    EXPECT_EQ(widthBeyondDesign(new QPlainTextEdit(longText(), &window), 10), 0);
}

TEST(DesignedLayout, OnlyWidthsGrowToTheTextAlone)
{
    QWidget window;
    window.setFixedSize(300, 100);
    DesignedLayout layout(&window, QSize(300, 100), DesignedLayout::OnlyWidths);
    auto *button = layout.place(new QPushButton(QStringLiteral("OK"), &window), QRect(10, 10, 60, 16));
    auto *field = layout.place(new QLineEdit(&window), QRect(10, 40, 20, 16));
    layout.fit();
    // Designed lower and narrower than the style asks: left as designed.
    EXPECT_EQ(button->geometry(), QRect(10, 10, 60, 16));
    EXPECT_EQ(field->geometry(), QRect(10, 40, 20, 16));

    button->setText(longText());
    layout.fit();
    EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(longText()));
    EXPECT_EQ(button->height(), 16);
    EXPECT_EQ(button->pos(), QPoint(10, 10));
    EXPECT_EQ(window.size(), QSize(300, 100));
}

// The document window's way: its boxes frame sibling controls.
constexpr unsigned kRows = DesignedLayout::OnlyWidths | DesignedLayout::RightLabelsGrowLeft
    | DesignedLayout::WindowRowsPush | DesignedLayout::LabelsKeepWindowWidth | DesignedLayout::RaiseMinimumWidth;

TEST(DesignedLayout, WindowRowsPushAlongTheirRowsAndBoxesCarryWhatTheyFrame)
{
    QWidget window;
    window.setMinimumWidth(400);
    window.resize(400, 200);
    DesignedLayout layout(&window, QSize(400, 200), kRows);
    auto *box = layout.place(new QGroupBox(&window), QRect(10, 10, 150, 60));
    auto *caption = layout.place(new QLabel(QStringLiteral("Rate:"), &window), QRect(20, 30, 60, 20));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *check = layout.place(new QCheckBox(QStringLiteral("On"), &window), QRect(90, 30, 60, 20));
    auto *beside = layout.place(new QPushButton(QStringLiteral("Go"), &window), QRect(200, 30, 80, 20));
    auto *below = layout.place(new QPushButton(QStringLiteral("Go"), &window), QRect(200, 100, 80, 20));
    layout.fit();
    EXPECT_EQ(check->geometry(), QRect(90, 30, 60, 20));

    window.resize(1000, 200); // the user widens it
    caption->setText(QStringLiteral("A longer rate:"));
    check->setText(longText());
    layout.fit();
    const int grown = check->width() - 60;
    ASSERT_GT(grown, 0);
    // The right-aligned label keeps its right edge and pushes nothing.
    EXPECT_EQ(caption->geometry().right(), 79);
    EXPECT_LT(caption->x(), 20);
    EXPECT_EQ(check->x(), 90);
    // The box frames the check box and grows with it; what stands right of
    // the box on the row moves by as much, the next row not at all.
    EXPECT_EQ(box->geometry().right(), 159 + grown);
    EXPECT_EQ(beside->x(), 200 + grown);
    EXPECT_EQ(below->x(), 200);
    // The window keeps its size; it may not be made narrower than the reach.
    EXPECT_EQ(window.width(), 1000);
    EXPECT_EQ(window.minimumWidth(), 400 + grown);
}

TEST(DesignedLayout, WindowRowsAreThoseOfTheFirstFitAndAMovedControlKeepsItsFit)
{
    QWidget window;
    window.resize(300, 200);
    DesignedLayout layout(&window, QSize(300, 200), kRows);
    auto *label = layout.place(new QLabel(QStringLiteral("x"), &window), QRect(10, 10, 30, 20));
    auto *other = layout.place(new QPushButton(QStringLiteral("Go"), &window), QRect(100, 100, 60, 20));
    auto *path = layout.place(new QLabel(QStringLiteral("p"), &window), QRect(200, 140, 50, 20));
    layout.fit();

    // The label's section moves down beside the button: it was not in the
    // button's row at the first fit, so it pushes nothing.
    label->setText(longText());
    path->setText(longText());
    layout.place(label, QPoint(10, 100));
    layout.fit();
    EXPECT_GT(label->width(), 30);
    EXPECT_EQ(other->x(), 100);
    // A label's text, such as a path, never reaches past the window's width.
    EXPECT_EQ(path->geometry().right(), 299);
    EXPECT_EQ(window.minimumWidth(), 300 + std::max(label->width() - 30, path->width() - 50));

    // Moved again, the label keeps the width the fit gave it.
    const int width = label->width();
    layout.place(label, QPoint(10, 10));
    EXPECT_EQ(label->geometry(), QRect(10, 10, width, 20));
}

} // namespace

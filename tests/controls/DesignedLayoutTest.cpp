#include "controls/DesignedLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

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

} // namespace

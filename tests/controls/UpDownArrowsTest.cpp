/*
 * Clicks whichever child widget lies at three points of a shown UpDownArrows and counts the Up and
 * Down signals.
 */
#include "NamedControl.h"

#include "controls/UpDownArrows.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(UpDownArrows, EachHalfRaisesItsDirection)
{
    UpDownArrows arrows;
    arrows.resize(13, 24);
    arrows.show();
    QSignalSpy up(&arrows, &UpDownArrows::Up);
    QSignalSpy down(&arrows, &UpDownArrows::Down);
    // The control is 24 high, so y = 12 is the first row of the lower half. It counts as Down,
    // which makes two of those.
    for (const QPoint at : {QPoint(6, 3), QPoint(6, 21), QPoint(6, 12)}) {
        QWidget *half = arrows.childAt(at);
        ASSERT_NE(half, nullptr);
        QTest::mouseClick(half, Qt::LeftButton, {}, half->mapFrom(&arrows, at));
    }
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 2);
    EXPECT_EQ(arrows.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(namedControl<QToolButton>(&arrows, "upButton")->focusPolicy(), Qt::NoFocus);
}

/*
 * Checks that SetBounds moves a window without taking the width and height passed to it, and
 * brings a position off the main screen back to 40, 40.
 */
#include "support/WindowExtensions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowExtensions, SetBoundsPlacesTheWindowOnTheMainScreenKeepingItsSize)
{
    QWidget window;
    window.resize(200, 100);
    const QSize screen = QGuiApplication::screens().first()->size();
    WindowExtensions::SetBounds(&window, 120, 80, 999, 999);
    EXPECT_EQ(window.geometry(), QRect(120, 80, 200, 100));
    // This top is one pixel past the screen height less 40.
    WindowExtensions::SetBounds(&window, -5, screen.height() - 39, 200, 100);
    EXPECT_EQ(window.geometry(), QRect(40, 40, 200, 100));
}

#pragma once

#include "DocumentWindowsFixture.h"

#include "app/WindowOrder.h"
#include "controls/PopUpMenu2.h"
#include "document/Main.h"
#include "export/ExportWindow.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// The document windows' fixture with the export window, which ends with
// the test too.
class ExportWindowFixture : public DocumentWindowsFixture {
protected:
    void TearDown() override
    {
        closeEveryWindow();
        delete ExportWindow::current();
        DocumentWindowsFixture::TearDown();
    }

    // The export window, shown in front and active: an activation arriving
    // later would refresh the document list in the middle of a test.
    ExportWindow *exportWindow()
    {
        ExportWindow *window = ExportWindow::instance();
        WindowOrder::instance().bringToFront(window);
        waitUntilActive(window);
        return window;
    }

    static void waitUntilActive(QWidget *window)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Lets a preview's worker end and its result reach the window.
    static void waitForPreview(ExportWindow *window)
    {
        for (int i = 0; i < 2000 && window->isRunning(); ++i)
            QTest::qWait(5);
        ASSERT_FALSE(window->isRunning());
    }

    // A stored left and top edge, and where a window opened from them stands.
    struct PlaceCase {
        Value left;
        Value top;
        QPoint expected;
    };
    // Opens a window with open(stored settings) for each case's place.
    template <typename Open>
    static void expectPlaces(std::initializer_list<PlaceCase> cases, Open open)
    {
        for (const PlaceCase &c : cases) {
            Dictionary stored;
            stored.setValue(QStringLiteral("left"), c.left);
            stored.setValue(QStringLiteral("top"), c.top);
            EXPECT_EQ(open(stored)->geometry().topLeft(), c.expected)
                << c.left.toString().toStdString() << " " << c.top.toString().toStdString();
        }
    }

    // A popup's rows, top to bottom.
    static QStringList rowsOf(const PopUpMenu2 *menu)
    {
        QStringList rows;
        for (int i = 0; i < menu->count(); ++i)
            rows.append(menu->itemText(i));
        return rows;
    }

    // The window's content height: what it shows below the menu bar.
    static int contentHeight(const QMainWindow *window)
    {
        return window->height() - window->menuBar()->sizeHint().height();
    }
};

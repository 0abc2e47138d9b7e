#pragma once

#include "DocumentWindowsFixture.h"

#include "export/ExportWindow.h"
#include "shell/WindowOrder.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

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

    // Lets a preview's worker end and its result reach the window.
    static void waitForPreview(ExportWindow *window)
    {
        for (int i = 0; i < 2000 && window->isRunning(); ++i)
            QTest::qWait(5);
        ASSERT_FALSE(window->isRunning());
    }

    // Runs the window's preview to its end.
    static void preview(ExportWindow *window)
    {
        window->Preview();
        waitForPreview(window);
    }
};

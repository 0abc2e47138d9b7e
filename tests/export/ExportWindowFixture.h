#pragma once

#include "CloseEveryWindow.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "app/WindowOrder.h"
#include "controls/PopUpMenu2.h"
#include "document/Main.h"
#include "export/ExportWindow.h"
#include "platform/ScriptedScreens.h"
#include "support/Labels.h"
#include "titles/EditTitle.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// Document windows and the export window on a 1440 x 900 screen, with the
// application object a document window needs; every window ends with the test.
class ExportWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        screens.setSizes({QSize(1440, 900)});
        Screens::setCurrent(&screens);
        app = documentTestApp();
    }

    void TearDown() override
    {
        closeEveryWindow();
        delete ExportWindow::current();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        Screens::setCurrent(nullptr);
        Labels::setLookup({});
    }

    ScriptedInteraction &ui() { return TestEnvironment::interaction(); }

    // A document window titled title holding the title list text, shown
    // unless told otherwise.
    Main *document(const QString &title, const QString &titlelist = {}, bool shown = true)
    {
        app->openingfile = FileRef();
        auto *window = new Main;
        window->setWindowTitle(title);
        window->Titlelist()->textControl().setText(titlelist);
        if (shown)
            WindowOrder::instance().bringToFront(window);
        return window;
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

    // Closes the window (a document without its save question) and deletes it.
    static void closeNow(QWidget *window)
    {
        if (auto *document = qobject_cast<DocumentWindow *>(window))
            document->CloseAnyway();
        else
            window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

    ScriptedScreens screens;
    std::unique_ptr<App> app;
};

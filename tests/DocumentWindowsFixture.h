#pragma once

#include "CloseEveryWindow.h"
#include "MenuTextsKept.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "controls/PopUpMenu2.h"
#include "document/Main.h"
#include "platform/ScriptedScreens.h"
#include "platform/Value.h"
#include "shell/WindowOrder.h"
#include "platform/Labels.h"
#include "titles/EditTitle.h"
#include "tools/ToolWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>

// Document windows and the windows that work on them on a 1440 x 900
// screen, with the application object a document window needs; every
// window ends with the test.
class DocumentWindowsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        keptMenuTexts.emplace();
        screens.setSizes({QSize(1440, 900)});
        Screens::setCurrent(&screens);
        app = documentTestApp();
    }

    void TearDown() override
    {
        // Tool windows that were never shown as well.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<ToolWindow *>(window))
                window->close();
        }
        closeEveryWindow();
        app.reset();
        Screens::setCurrent(nullptr);
        Labels::setLookup({});
        keptMenuTexts.reset();
    }

    ScriptedInteraction &ui() { return TestEnvironment::interaction(); }

    // A document window titled title holding the title list, unchanged and
    // shown in front unless told otherwise.
    Main *document(const QString &title, const QString &titlelist = {}, bool shown = true)
    {
        app->openingfile = FileRef();
        auto *window = new Main;
        window->setWindowTitle(title);
        window->Titlelist()->textControl().setText(titlelist);
        window->HasChanged(false);
        if (shown)
            WindowOrder::instance().bringToFront(window);
        return window;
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

    static QString textOf(Main *document) { return document->Titlelist()->textControl().text(); }

    // Activates the window and waits until the platform reports it active.
    static void waitUntilActive(QWidget *window)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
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
    std::optional<MenuTextsKept> keptMenuTexts;
};

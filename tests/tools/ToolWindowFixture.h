#pragma once

#include "CloseEveryWindow.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "app/WindowOrder.h"
#include "document/Main.h"
#include "platform/ScriptedScreens.h"
#include "support/Labels.h"
#include "titles/EditTitle.h"
#include "tools/ToolWindow.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// Tool windows and document windows on a 1440 x 900 screen, with the
// application object a document window needs; every window ends with the test.
class ToolWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    }

    // A document window titled title holding the title list, unchanged and in front.
    Main *document(const QString &title, const QString &titlelist)
    {
        app->openingfile = FileRef();
        auto *window = new Main;
        window->setWindowTitle(title);
        window->Titlelist()->textControl().setText(titlelist);
        window->HasChanged(false);
        WindowOrder::instance().bringToFront(window);
        return window;
    }

    static void closeNow(QWidget *window)
    {
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString textOf(Main *document) { return document->Titlelist()->textControl().text(); }

    ScriptedScreens screens;
    std::unique_ptr<App> app;
};

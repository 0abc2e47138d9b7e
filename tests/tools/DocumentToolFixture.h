#pragma once

#include "CloseEveryWindow.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "app/WindowOrder.h"
#include "document/Main.h"
#include "platform/ScriptedScreens.h"
#include "support/Labels.h"
#include "titles/EditTitle.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Document windows and tool windows on a 1440 x 900 screen, with the
// application object they need; every window ends with the test.
class DocumentToolFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        screens.setSizes({QSize(1440, 900)});
        Screens::setCurrent(&screens);
        app = documentTestApp();
        app->readingspeed = 12;
    }

    void TearDown() override
    {
        closeEveryWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        Screens::setCurrent(nullptr);
        Labels::setLookup({});
    }

    ScriptedInteraction &ui() { return TestEnvironment::interaction(); }

    // A shown document window titled title holding the title list text.
    Main *document(const QString &title, const QString &titlelist = {})
    {
        app->openingfile = FileRef();
        auto *window = new Main;
        window->setWindowTitle(title);
        window->Titlelist()->textControl().setText(titlelist);
        WindowOrder::instance().bringToFront(window);
        return window;
    }

    static QString textOf(const Main *window) { return window->Titlelist()->textControl().text(); }

    // Closes the window as its close box does and deletes it.
    static void closeNow(QWidget *window)
    {
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A language table of the given texts.
    static void useLanguage(const QHash<QString, QString> &texts)
    {
        Labels::setLookup([texts](const QString &key) -> std::optional<QString> {
            const auto found = texts.constFind(key);
            return found == texts.constEnd() ? std::nullopt : std::optional<QString>(*found);
        });
    }

    ScriptedScreens screens;
    std::unique_ptr<App> app;
};

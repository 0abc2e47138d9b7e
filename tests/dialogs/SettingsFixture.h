/*
 * Gives settings tests an App, document windows and a monitor to work on. SetUp fills in the
 * preferences before it loads the language table, then binds the commands that openSettings and
 * showMonitor run by name. TearDown removes the windows first and the App after them, then resets
 * the monitor settings, which are shared between tests.
 */
#pragma once

#include "ShownWindow.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "app/App.h"
#include "dialogs/SettingsWindow.h"
#include "document/Main.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorSettings.h"
#include "shell/WindowOrder.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An application object with the defaults of its Open event and the
// language table the program ships, its menu commands bound; document
// windows and the monitor open on demand.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = documentTestApp();
        app->tiffextension = QStringLiteral(".tif");
        app->tiffcreator = QStringLiteral("prvw");
        app->pictextension = QStringLiteral(".pct");
        app->pictcreator = QStringLiteral("prvw");
        app->language = QStringLiteral("English");
        app->splitdistance = 3;
        app->readingspeed = 12;
        app->showbackgroundpicture = QStringLiteral("black");
        app->languageResource = [] {
            QFile file(QStringLiteral(CORANTINE_RESOURCES "/langxml.txt"));
            // A file that cannot be opened yields an empty text, not an error.
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        app->openlanguage();
        app->ApplicationAddMenuHandlers();
    }

    void TearDown() override
    {
        closeSettings();
        delete Monitor::openOne();
        // A window the test has already destroyed is null here, so it is not deleted twice.
        for (const QPointer<Main> &window : windows)
            delete window.data();
        // Pending deletions are carried out while the App still exists.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        MonitorSettings::app() = MonitorSettings();
    }

    // The Preferences command, and the window it shows.
    SettingsWindow *openSettings()
    {
        // EXPECT is used because a fatal ASSERT compiles only in functions returning void; after a
        // failure the caller may receive null.
        EXPECT_TRUE(app->runMenuHandler(QStringLiteral("WindowsSettings"), 0));
        SettingsWindow *window = shownWindow<SettingsWindow>();
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Does nothing when no settings window is shown, so TearDown can call it after a test has
    // closed the window itself.
    static void closeSettings()
    {
        if (SettingsWindow *window = shownWindow<SettingsWindow>())
            window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A user's choice of the row with that text.
    static void choose(QComboBox *menu, const QString &row)
    {
        const int index = menu->findText(row);
        // ASSERT leaves only this function; the calling test carries on with the old row.
        ASSERT_GE(index, 0) << row.toStdString();
        menu->setCurrentIndex(index);
    }

    Main *openDocument()
    {
        auto *window = new Main;
        // Recorded so that TearDown deletes it; the caller gets a pointer it need not delete.
        windows.emplace_back(window);
        WindowOrder::instance().bringToFront(window);
        return window;
    }

    Monitor *showMonitor()
    {
        EXPECT_TRUE(app->runMenuHandler(QStringLiteral("WindowsMonitor"), 0));
        return Monitor::openOne();
    }

    static ScriptedInteraction &ui() { return TestEnvironment::interaction(); }

    std::unique_ptr<App> app;
    std::vector<QPointer<Main>> windows;
};

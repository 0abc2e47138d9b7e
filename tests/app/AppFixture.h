/*
 * Gives tests an App whose surroundings they control. SetUp points the two XDG folder variables
 * into a temporary directory and installs the scripted screens, keys and clock before it
 * constructs the App, then hooks up the App's language source, link opener and window factory.
 * TearDown closes the windows first, then destroys the App, and only after that uninstalls the
 * scripted objects and puts the environment back. Tests steer and inspect the setup through the
 * protected members.
 */
#pragma once

#include "CloseEveryWindow.h"
#include "MenuTextsKept.h"
#include "TestEnvironment.h"
#include "TestText.h"
#include "app/App.h"
#include "app/PlaceholderWindow.h"
#include "dialogs/SaveChanges.h"
#include "document/DocumentWindow.h"
#include "platform/ScriptedClock.h"
#include "platform/ScriptedKeyState.h"
#include "platform/ScriptedScreens.h"
#include "shell/WindowOrder.h"
#include "support/FileTypes.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A fresh application object per test, with its user folders in a temporary
// home, scripted screens, keys and clock, the small test language table and
// placeholder document windows.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made before the App can relabel a menu and reset last in TearDown, so it spans the App's
        // whole life.
        keptMenuTexts.emplace();
        ASSERT_TRUE(home.isValid());
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_CONFIG_HOME", (home.path() + s("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + s("/data")).toUtf8());
        screens.setSizes({QSize(1440, 900)});
        Screens::setCurrent(&screens);
        KeyState::setCurrent(&keys);
        Clock::setCurrent(&clock);
        FileTypes::Initialize();
        app = std::make_unique<App>();
        app->languageResource = [] {
            QFile file(TestEnvironment::fixture(s("langxml-shell.txt")));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        // Records each URL and answers with linksOpen as it stands at the time of the call, so a
        // test can change the answer midway.
        app->openUrl = [this](const QUrl &url) {
            urls.append(url);
            return linksOpen;
        };
        app->setDocumentWindowFactory([] { return new PlaceholderWindow; });
        app->ApplicationAddMenuHandlers();
    }

    void TearDown() override
    {
        closeEveryWindow();
        SaveChanges::Close();
        app.reset();
        Screens::setCurrent(nullptr);
        KeyState::setCurrent(nullptr);
        Clock::setCurrent(nullptr);
        qputenv("XDG_CONFIG_HOME", savedConfig);
        qputenv("XDG_DATA_HOME", savedData);
        keptMenuTexts.reset();
    }

    ScriptedInteraction &ui() { return TestEnvironment::interaction(); }

    // A file in the temporary home with that text.
    FileRef writeFile(const QString &name, const QByteArray &contents = "titles")
    {
        // The name may contain subfolders, but they must exist already: opening the file makes
        // none.
        const FileRef file(home.path() + QLatin1Char('/') + name);
        QFile out(file.path());
        out.open(QIODevice::WriteOnly);
        out.write(contents);
        return file;
    }

    // A new untitled document window, as the New command makes it.
    PlaceholderWindow *newDocument()
    {
        // Index 0 is the newest window, so it has to be read straight after the command.
        app->Event_NewDocument();
        return qobject_cast<PlaceholderWindow *>(app->nthDocWindow(0));
    }

    static void change(PlaceholderWindow *window) { window->editor()->insertPlainText(s("changed")); }

    QTemporaryDir home;
    QByteArray savedConfig;
    QByteArray savedData;
    ScriptedScreens screens;
    ScriptedKeyState keys;
    ScriptedClock clock;
    QList<QUrl> urls;
    bool linksOpen = true; // whether something on the desktop opens them
    std::unique_ptr<App> app;
    std::optional<MenuTextsKept> keptMenuTexts;
};

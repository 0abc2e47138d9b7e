/*
 * Gives tests an application object with its own language table and document windows that can be
 * searched. SetUp() loads the table, a test then calls open() for each window it needs, and
 * TearDown() takes things down in the reverse order: windows, application object, kept menu texts.
 * The windows are held as QPointer, so one that a test has already deleted reads as null instead
 * of dangling.
 */
#pragma once

#include "CloseEveryWindow.h"
#include "MenuTextsKept.h"
#include "ShownWindow.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "app/App.h"
#include "dialogs/FindWindow.h"
#include "document/Main.h"
#include "shell/WindowOrder.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// An application object with a small language table and document windows
// holding a given title-list text, in front, unchanged.
class FindFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Begun before the application object exists and ended after it is gone, so that it spans
        // the whole life of the language table.
        keptMenuTexts.emplace();
        app = documentTestApp();
        app->language = QStringLiteral("English");
        // Some texts differ from their keys, such as "Search" for find and "Stop" for cancel, so a
        // caption can be told from a bare key.
        app->languageResource = [] {
            return QStringLiteral(
                "<lang>"
                "<record><key>NotFound</key><english>not found</english></record>"
                "<record><key>Changes</key><english>changes</english></record>"
                "<record><key>Replace</key><english>Replace</english></record>"
                "<record><key>find</key><english>Search</english></record>"
                "<record><key>casesensitive</key><english>Case sensitive</english></record>"
                "<record><key>cancel</key><english>Stop</english></record>"
                "<record><key>replaceall</key><english>Replace all</english></record>"
                "<record><key>ok</key><english>Fine</english></record>"
                "<record><key>findfromhere</key><english>From here</english></record>"
                "<record><key>findfromstart</key><english>From start</english></record>"
                "<record><key>findselection</key><english>In selection</english></record>"
                "<record><key>Other</key><english>Other</english></record>"
                "<record><key>EnterValue</key><english>Enter a value</english></record>"
                "<record><key>TextSize</key><english>Text size</english></record>"
                "</lang>");
        };
        app->openlanguage();
    }

    void TearDown() override
    {
        // Find windows are closed before the document windows and while the application object
        // still exists.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<FindWindow *>(window))
                window->close();
        }
        closeDocumentWindows(windows);
        app.reset();
        keptMenuTexts.reset();
    }

    Main *open(const QString &text)
    {
        auto *window = new Main;
        windows.emplace_back(window);
        window->Titlelist()->textControl().setText(text);
        // Cleared after the text is set, so the window counts as unchanged whatever setText() did
        // to the flag.
        window->HasChanged(false);
        WindowOrder::instance().bringToFront(window);
        return window;
    }

    static TitleTextControl &editor(Main *window) { return window->Titlelist()->textControl(); }

    static ScriptedInteraction &interaction() { return TestEnvironment::interaction(); }

    std::unique_ptr<App> app;
    std::optional<MenuTextsKept> keptMenuTexts;
    std::vector<QPointer<Main>> windows;
};

// Each file chooser says what it asks for, in the user's language.
#include "document/DocumentTestApp.h"
#include "ShippedLanguage.h"
#include "TestEnvironment.h"

#include "app/App.h"
#include "document/Main.h"
#include "document/MovieSection.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

// Runs six commands, in English and then in German, and compares the prompt each gives its file or
// folder chooser with the expected text. A table pairs every command with a scripted empty answer
// and both wordings; the loop runs a row, then reads the prompt from the choices the scripted
// interaction has recorded.
TEST(MainFileChoices, EachChooserAsksItsQuestionInTheUsersLanguage)
{
    const std::unique_ptr<App> app = documentTestApp();
    app->openingfile = FileRef();
    const QPointer<Main> window = new Main;
    ScriptedInteraction &ui = TestEnvironment::interaction();
    using Step = std::function<void()>;
    const struct {
        const char *what;
        // Queues the answer first, then runs the command that asks; captures by reference, so app,
        // window and ui must outlive it.
        Step choose;
        QString english;
        QString german;
    } cases[] = {
        {"open", [&] { ui.answerOpenFile({}); app->FileOpen_Action(); }, "Open a Document", "Dokument öffnen"},
        {"save", [&] { ui.answerSaveFile({}); window->savexmldocument(window->windowTitle(), true); },
         "Save the Document", "Dokument sichern"},
        {"export folder button", [&] { ui.answerFolder({}); window->FolderButton_Action(); },
         "Choose the Export Folder", "Exportordner wählen"},
        {"export without a folder", [&] { ui.answerFolder({}); window->_FileExport_Action(); },
         "Choose the Export Folder", "Exportordner wählen"},
        {"text", [&] { ui.answerSaveFile({}); window->ExportText(); }, "Export the Title List as Text",
         "Titelliste als Text exportieren"},
        {"movie", [&] { ui.answerOpenFile({}); window->movieSection().Fileimportmoviecommand(); },
         "Select a Movie", "Film auswählen"},
    };
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("German")}) {
        // Destroyed at the end of each pass, before the next language's object is made.
        const ShippedLanguage speaking(language);
        for (const auto &c : cases) {
            const qsizetype before = ui.choices().size();
            c.choose();
            // Without a new choice, last() would be the previous row's prompt, and the second
            // export row, expecting the same text as the first, would pass on it.
            ASSERT_EQ(ui.choices().size(), before + 1) << c.what;
            EXPECT_EQ(ui.choices().last().prompt, language == QLatin1String("German") ? c.german : c.english)
                << c.what << " in " << language.toStdString();
        }
    }
    // Null if a command already destroyed the window; deleting null does nothing.
    delete window.data();
}

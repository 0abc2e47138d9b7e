/*
 * Checks how the App's language choice reaches the menus, the label lookups, Qt's own dialogs and
 * the titles of untitled windows. Most tests set the language by name and call openlanguage, which
 * loads the table from languageResource and relabels the shared menu items; switchLanguage is used
 * where Qt's translations or open windows must follow too. Expected words come from the small
 * fixture table, except in the test that swaps in the shipped file.
 */
#include "app/AppFixture.h"

#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "platform/Labels.h"

#include <QRegularExpression>

namespace {

// Takes the texts of all items in menu order, so that two states of the whole menu can be compared
// at once.
QStringList menuTexts()
{
    QStringList texts;
    for (MenuItem *item : Menu::instance().allItems())
        texts.append(item->text());
    return texts;
}

} // namespace

TEST_F(AppTest, LanguagesRelabelTheMenusAndSwitchBack)
{
    app->language = s("English");
    app->openlanguage();
    const QStringList english = menuTexts();
    EXPECT_EQ(FileMenu()->text(), s("File"));
    EXPECT_EQ(FileExportother()->text(), s("Export other"));
    EXPECT_EQ(ToolsExport()->text(), s("Export other")); // the same key as Export other
    EXPECT_EQ(EditUndo()->text(), s("editundo"));        // a record without texts gives its key
    EXPECT_EQ(FileSave()->text(), s("Save"));             // no record: the designed text stays
    // The lookup gives an empty string for a missing key; it is the relabelling that leaves such
    // an item's text alone, as Save above shows.
    EXPECT_EQ(app->GetLabel(s("filesave")), QString());
    EXPECT_EQ(app->GetLabel(s("UNTITLED")), s("Untitled ")); // keys ignore case
    EXPECT_EQ(Labels::GetLabel(s("filenew")), s("New"));     // the core sees the same table

    app->language = s("German");
    app->openlanguage();
    EXPECT_EQ(FileMenu()->text(), s("Ablage"));
    EXPECT_EQ(FileNew()->text(), s("Neu"));
    EXPECT_EQ(ToolsExport()->text(), s("Andere exportieren"));
    EXPECT_EQ(Labels::GetLabel(s("filenew")), s("Neu"));

    app->language = s("English");
    app->openlanguage();
    // Comparing the whole menu catches an item that stayed German as well as one that lost its
    // designed text.
    EXPECT_EQ(menuTexts(), english);
}

TEST_F(AppTest, AMissingResourceLeavesAnEmptyTable)
{
    app->languageResource = [] { return QString(); };
    // Empty text does not parse as XML, so a message is due, but the dictionary is still set and
    // lookups give empty strings.
    ui().expectMessage();
    app->openlanguage();
    EXPECT_TRUE(ui().shown().last().startsWith(s("Error XMLDictionary.LoadXML XMLException")));
    ASSERT_TRUE(app->languagedict.has_value());
    EXPECT_EQ(app->languagedict->count(), 0);
    EXPECT_EQ(app->GetLabel(s("Untitled")), QString());
}

// Every label key the shell looks up is in the language file shipped with it.
TEST_F(AppTest, TheShippedLanguageFileHoldsTheShellsKeys)
{
    QFile shipped(s(CORANTINE_RESOURCES "/langxml.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // One call reads the file to its end, so a second openlanguage in this test would get empty
    // text.
    app->languageResource = [&shipped] { return QString::fromUtf8(shipped.readAll()); };
    app->openlanguage();
    QStringList keys = {s("fileopen"), s("fileopenany"), s("Untitled"), s("save"), s("cancel"),
                        s("dontsave"), s("savechanges")};
    QFile source(s(CORANTINE_RESOURCES "/../src/app/AppLanguage.cpp"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Takes the menu keys from the source text itself: a row written {"FileNew", "filenew"} gives
    // filenew. The pattern wants exactly one space after the comma and only word characters in
    // both strings.
    const QRegularExpression row(s("\\{\"\\w+\", \"(\\w+)\"\\}"));
    auto rows = row.globalMatch(QString::fromUtf8(source.readAll()));
    int menuKeys = 0;
    while (rows.hasNext()) {
        keys.append(rows.next().captured(1));
        ++menuKeys;
    }
    // Guards the pattern: a row laid out so that it no longer matches would otherwise go unchecked
    // without notice. The number has to change along with the table.
    EXPECT_EQ(menuKeys, 59);
    for (const QString &key : keys)
        EXPECT_TRUE(app->languagedict->hasKey(key)) << key.toStdString();
}

// Qt's file, colour, page setup and print dialogs and its boxes' buttons.
TEST_F(AppTest, QtsOwnDialogsSpeakTheChosenLanguage)
{
    const struct {
        const char *language;
        const char *lookIn;
    } cases[] = {{"German", "Suchen in:"}, {"English", "Look in:"}, {"German", "Suchen in:"},
                 {"Bosnian", "Look in:"}}; // Qt has no Bosnian
    // The order matters: German comes back after English, and Bosnian follows German, so it must
    // fall back to English and not keep the German texts.
    for (const auto &c : cases) {
        app->switchLanguage(s(c.language));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), s(c.lookIn)) << c.language;
    }
    app->switchLanguage(s("German"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), s("Abbrechen"));
    // Qt's translations must go with the App that installed them. TearDown's own reset then finds
    // an empty pointer, which does no harm.
    app.reset();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), s("Look in:"));
}

// An untitled window's name is the language's word and its number; a window
// with a file, or one named otherwise, keeps its title.
TEST_F(AppTest, AnUntitledWindowTakesTheNewLanguagesWordForItsName)
{
    app->language = s("English");
    app->openlanguage();
    PlaceholderWindow *first = newDocument();
    ASSERT_EQ(first->windowTitle(), s("Untitled 1"));
    app->Event_NewDocument();
    app->Event_NewDocument();
    auto *saved = qobject_cast<PlaceholderWindow *>(app->nthDocWindow(1));
    auto *named = qobject_cast<PlaceholderWindow *>(app->nthDocWindow(0));
    ASSERT_TRUE(saved && named && saved != first && named != first);
    // Both titles come close to an untitled name: this one matches fully but its window has a
    // file, while the other has extra words after the number.
    saved->setWindowTitle(s("Untitled 2"));
    saved->document = writeFile(s("Untitled 2"));
    named->setWindowTitle(s("Untitled 3 draft"));

    app->switchLanguage(s("German"));
    EXPECT_EQ(first->windowTitle(), s("Unbenannt 1"));
    EXPECT_EQ(saved->windowTitle(), s("Untitled 2"));
    EXPECT_EQ(named->windowTitle(), s("Untitled 3 draft"));
    // Three windows were made before, so the numbering runs on to 4 across the change of language.
    app->Event_NewDocument();
    EXPECT_EQ(app->nthDocWindow(0)->windowTitle(), s("Unbenannt 4"));

    app->switchLanguage(s("English"));
    EXPECT_EQ(first->windowTitle(), s("Untitled 1"));
    EXPECT_EQ(app->nthDocWindow(0)->windowTitle(), s("Untitled 4"));
}

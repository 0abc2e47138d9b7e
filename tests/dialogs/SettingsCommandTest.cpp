/*
 * Follows preferences from the menu command through the settings window to a second run. Rows are
 * chosen by their text, the button closes the window, and Event_Close ends the first App. A new
 * App then has to read the same values in Event_Open.
 */
#include "NamedControl.h"
#include "ShownWindow.h"
#include "app/AppFixture.h"

#include "controls/PopUpMenu2.h"
#include "dialogs/SettingsWindow.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// findText returns -1 for an unknown row, which clears the selection without failing here; a wrong
// text shows up only in later checks.
void choose(QComboBox *menu, const char *row)
{
    menu->setCurrentIndex(menu->findText(QString::fromUtf8(row)));
}

// The Preferences command opens the window; what is chosen there is in the
// preferences file the next run reads.
TEST_F(AppTest, PreferencesChosenInTheWindowComeBackAtTheNextStart)
{
    app->Event_Open();
    PlaceholderWindow *document = newDocument();
    Menu::instance().EnableMenus();
    ASSERT_TRUE(WindowsSettings()->isEnabled());
    ASSERT_TRUE(Menu::instance().Dispatch(WindowsSettings()));
    SettingsWindow *window = shownWindow<SettingsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(Menu::instance().Dispatch(WindowsSettings()));
    EXPECT_EQ(shownWindow<SettingsWindow>(), window); // one window at a time

    // Compared with the earlier count, since the document may have been relabelled before; one
    // choice of language must add exactly one.
    const int relabelled = document->relabelled;
    choose(namedControl<QComboBox>(window, "LanguageMenu"), "German");
    EXPECT_EQ(document->relabelled, relabelled + 1);
    EXPECT_EQ(FileMenu()->text(), s("Ablage"));
    choose(namedControl<QComboBox>(window, "SplitDistanceMenu"), "5");
    choose(namedControl<QComboBox>(window, "ReadingSpeedMenu"), "14");
    choose(namedControl<QComboBox>(window, "EditorTextSizeMenu"), "18");
    choose(namedControl<QComboBox>(window, "PreviewTextSizeMenu"), "24");
    // Some rows store something other than their text: "none" comes back as an empty string,
    // "Photoshop" as 8BIM and "100%" as monitorsize 2.
    choose(namedControl<QComboBox>(window, "TIFFExtension"), "none");
    choose(namedControl<QComboBox>(window, "PICTCreatorMenu"), "Photoshop");
    choose(namedControl<PopUpMenu2>(window, "MonitorScaleMenu"), "100%");
    // The position is kept too, and is read back below as Settingsleft 60 and SettingsTop 70.
    window->move(60, 70);
    namedControl<QPushButton>(window, "PushButton1")->click();
    EXPECT_EQ(shownWindow<SettingsWindow>(), nullptr);
    document->CloseAnyway();
    app->Event_Close();

    app.reset(); // one application object at a time
    app = std::make_unique<App>();
    // The resource belongs to the App object, so it is set again before Event_Open applies the
    // stored language.
    app->languageResource = [] {
        QFile file(TestEnvironment::fixture(s("langxml-shell.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    app->Event_Open();
    EXPECT_EQ(app->language, s("German"));
    EXPECT_EQ(FileMenu()->text(), s("Ablage"));
    EXPECT_EQ(app->splitdistance, 5);
    EXPECT_EQ(app->readingspeed, 14);
    EXPECT_EQ(app->editortextsize, 18);
    EXPECT_EQ(app->previewtextsize, 24);
    EXPECT_EQ(app->tiffextension, QString());
    EXPECT_EQ(app->pictcreator, s("8BIM"));
    EXPECT_EQ(app->monitorsize, 2);
    EXPECT_EQ(QPoint(app->Settingsleft, app->SettingsTop), QPoint(60, 70));
}

} // namespace

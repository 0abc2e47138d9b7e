/*
 * Opens the settings window over a live App, works its popups, check box and buttons, and compares
 * what it shows with the App's fields and with what open document and monitor windows display. A
 * test about opening writes its values into the App before openSettings(); a test about a change
 * goes through choose(), click() or setCurrentIndex(). Where a test needs another language without
 * using the popup, it assigns app->language and then calls openlanguage(). Within a test, one
 * settings window is closed before the next is opened, so the second is filled from the App again.
 */
#include "dialogs/SettingsFixture.h"
#include "NamedControl.h"

#include "controls/Canvas3.h"
#include "controls/PopUpMenu2.h"
#include "document/StylePanel.h"
#include "monitor/Canvas2.h"
#include "shell/MenuItems.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// A stored value, the row the window opens on ("" for none) and the value
// stored once it has opened.
struct OpeningCase {
    // Goes into the scoped trace, so a failure in the shared loop names its row.
    const char *name;
    // Takes the whole App because the rows write fields of different types, numbers as well as
    // strings.
    std::function<void(App &)> store;
    const char *menu; // the popup's name
    QString shown;
    // Reads the same field back as text, so that one comparison serves numbers and strings alike.
    std::function<QString(const App &)> stored;
    QString expected;
};

// A control's kind, text and place, for failure messages.
std::string describe(const QWidget *control)
{
    // A property that a class lacks reads as an empty string, so a button or label contributes its
    // text and a group box its title.
    QString text = control->property("text").toString() + control->property("title").toString();
    // A combo box has neither property, so its current row stands in for them.
    if (const auto *menu = qobject_cast<const QComboBox *>(control))
        text = menu->currentText();
    // The geometry is relative to the parent: for a control in a group box the place is counted
    // from the box's corner, not the window's.
    const QRect r = control->geometry();
    return QStringLiteral("%1 \"%2\" (%3,%4 %5x%6)")
        .arg(QString::fromLatin1(control->metaObject()->className()), text)
        .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
        .toStdString();
}

QString number(qint32 value)
{
    return QString::number(value);
}

// Three outcomes are covered. A value that has a row stays, such as reading speed 16. A value that
// is replaced is written back on opening: split distance 9 becomes 3 and reading speed 20 becomes
// 12. A value without a row may also stay stored under a popup that shows nothing, as editor size
// 13 does.
TEST_F(SettingsFixture, OpeningShowsEachSettingAndStoresTheFallbackItChose)
{
    // Unmatched strings differ by popup: the extension .bmp falls back to the row "none" and is
    // stored as an empty string, while the creator ABCD is kept. Matching ignores case and stores
    // the popup's own spelling, so .TIFF becomes .tiff and 8bim becomes 8BIM.
    const OpeningCase cases[] = {
        {"split distance 9", [](App &a) { a.splitdistance = 9; }, "SplitDistanceMenu",
         QStringLiteral("3"), [](const App &a) { return number(a.splitdistance); }, QStringLiteral("3")},
        {"reading speed 20", [](App &a) { a.readingspeed = 20; }, "ReadingSpeedMenu",
         QStringLiteral("12"), [](const App &a) { return number(a.readingspeed); }, QStringLiteral("12")},
        {"reading speed 16", [](App &a) { a.readingspeed = 16; }, "ReadingSpeedMenu",
         QStringLiteral("16"), [](const App &a) { return number(a.readingspeed); }, QStringLiteral("16")},
        {"editor size 13", [](App &a) { a.editortextsize = 13; }, "EditorTextSizeMenu",
         QString(), [](const App &a) { return number(a.editortextsize); }, QStringLiteral("13")},
        {"preview size 16", [](App &a) { a.previewtextsize = 16; }, "PreviewTextSizeMenu",
         QString(), [](const App &a) { return number(a.previewtextsize); }, QStringLiteral("16")},
        {"TIFF .TIFF", [](App &a) { a.tiffextension = QStringLiteral(".TIFF"); }, "TIFFExtension",
         QStringLiteral(".tiff"), [](const App &a) { return a.tiffextension; }, QStringLiteral(".tiff")},
        {"TIFF empty", [](App &a) { a.tiffextension.clear(); }, "TIFFExtension",
         QStringLiteral("none"), [](const App &a) { return a.tiffextension; }, QString()},
        {"PICT .bmp", [](App &a) { a.pictextension = QStringLiteral(".bmp"); }, "PICTExtensionMenu",
         QStringLiteral("none"), [](const App &a) { return a.pictextension; }, QString()},
        {"TIFF creator unknown", [](App &a) { a.tiffcreator = QStringLiteral("ABCD"); },
         "TIFFCreatorMenu", QString(), [](const App &a) { return a.tiffcreator; },
         QStringLiteral("ABCD")},
        {"PICT creator case", [](App &a) { a.pictcreator = QStringLiteral("8bim"); },
         "PICTCreatorMenu", QStringLiteral("Photoshop"), [](const App &a) { return a.pictcreator; },
         QStringLiteral("8BIM")},
    };
    // The rows run on the same App, so values of earlier rows remain in their fields; a row checks
    // only the field it has set.
    for (const OpeningCase &c : cases) {
        SCOPED_TRACE(c.name);
        c.store(*app);
        SettingsWindow *window = openSettings();
        ASSERT_NE(window, nullptr);
        // An empty expected text means that no row is selected.
        EXPECT_EQ(namedControl<QComboBox>(window, c.menu)->currentText(), c.shown);
        EXPECT_EQ(c.stored(*app), c.expected);
        EXPECT_TRUE(window->rect().contains(namedControl<QPushButton>(window, "PushButton1")->geometry()));
        closeSettings();
    }
    app->language = QStringLiteral("English");
    app->openlanguage();
}

// Only the case differs from the popup's row, so opening has to find the row without writing the
// field or loading the table again.
TEST_F(SettingsFixture, AStoredLanguageInAnyCaseOpensItsRowAndReloadsNothing)
{
    Main *document = openDocument();
    // A marker: relabelling the document would overwrite this title, so its survival shows that
    // none took place.
    namedControl<QGroupBox>(document, "GroupBox1")->setTitle(QStringLiteral("not relabelled"));
    app->language = QStringLiteral("eNGLISH");
    SettingsWindow *window = openSettings();
    EXPECT_EQ(namedControl<QComboBox>(window, "LanguageMenu")->currentText(), QStringLiteral("English"));
    // Unlike the extensions and creators, a language that matches but for its case keeps its
    // stored spelling.
    EXPECT_EQ(app->language, QStringLiteral("eNGLISH"));
    EXPECT_EQ(namedControl<QGroupBox>(document, "GroupBox1")->title(), QStringLiteral("not relabelled"));
}

// Here the fallback is a real change of language, so it has to go the whole way: the field, the
// menus and the documents already open.
TEST_F(SettingsFixture, AStoredUnknownLanguageSwitchesFullyToEnglish)
{
    app->language = QStringLiteral("Klingon");
    // Loads the labels for the unknown name first, so the document below is opened in that state
    // and not in English.
    app->openlanguage();
    Main *document = openDocument();
    // The markers on the document and on the File menu must both be gone afterwards, which proves
    // that each was relabelled and did not merely read right from the start.
    namedControl<QGroupBox>(document, "GroupBox1")->setTitle(QStringLiteral("not relabelled"));
    FileMenu()->setText(QStringLiteral("not relabelled"));
    SettingsWindow *window = openSettings();
    EXPECT_EQ(namedControl<QComboBox>(window, "LanguageMenu")->currentText(), QStringLiteral("English"));
    EXPECT_EQ(app->language, QStringLiteral("English"));
    EXPECT_EQ(FileMenu()->text(), QStringLiteral("File"));
    EXPECT_EQ(namedControl<QGroupBox>(document, "GroupBox1")->title(), QStringLiteral("Text"));
}

// One choice has to reach four places, and a second choice back to English has to undo it in the
// menus, the document, the monitor and the window's width.
TEST_F(SettingsFixture, ALanguageRelabelsTheMenusTheDocumentsTheMonitorAndTheWindow)
{
    Main *document = openDocument();
    Monitor *monitor = showMonitor();
    ASSERT_NE(monitor, nullptr);
    SettingsWindow *window = openSettings();
    choose(namedControl<QComboBox>(window, "LanguageMenu"), QStringLiteral("French"));
    // 427 is the width in English, which the end of the test expects again.
    EXPECT_GT(window->width(), 427); // "Zone de sécurité titre" pushes the scale popup
    EXPECT_EQ(app->language, QStringLiteral("French"));
    EXPECT_EQ(FileMenu()->text(), QStringLiteral("Fichier"));
    EXPECT_EQ(namedControl<QGroupBox>(document, "GroupBox1")->title(), QStringLiteral("Texte"));
    EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Moniteur"));
    // The expected text is looked up in the table that the choice has just loaded, so this check
    // follows the table's wording and shows that the window uses the new table.
    EXPECT_EQ(window->windowTitle(), app->GetLabel(QStringLiteral("preferences")));
    EXPECT_EQ(namedControl<QGroupBox>(window, "GroupBox1")->title(), QStringLiteral("Moniteur"));
    EXPECT_EQ(namedControl<QLabel>(window, "StaticText6")->text(), app->GetLabel(QStringLiteral("preferencestextsize")));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "PictureBackgroundMenu")->itemText(0), app->GetLabel(QStringLiteral("picturebackgroundblack")));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "PictureBackgroundMenu")->currentIndex(), 0); // the row chosen before
    EXPECT_EQ(namedControl<QGroupBox>(window, "GroupBox7")->title(), QStringLiteral("Spotting")); // no language key

    choose(namedControl<QComboBox>(window, "LanguageMenu"), QStringLiteral("English"));
    EXPECT_EQ(FileMenu()->text(), QStringLiteral("File"));
    EXPECT_EQ(namedControl<QGroupBox>(document, "GroupBox1")->title(), QStringLiteral("Text"));
    EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Monitor"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(window->width(), 427); // widened for longer texts, narrowed again
}

// Compares two panels menu by menu: one open during the change and relabelled in place, the other
// built after it from the German table.
TEST_F(SettingsFixture, AnOpenStylePanelTakesTheNewLanguageInEveryRowAndKeepsEachChoice)
{
    // The order of this list matters: relabelled[i], opened[i] and choices[i] are compared by
    // position and must mean the same popup.
    const auto wordedMenus = [](const StylePanel *panel) {
        return std::vector<PopUpMenu2 *>{namedControl<PopUpMenu2>(panel, "TextAlpha"),   namedControl<PopUpMenu2>(panel, "TextSoft"),    namedControl<PopUpMenu2>(panel, "LeadingMenu"),
                                         panel->SpacingMenu(), namedControl<PopUpMenu2>(panel, "HalignMenu"),  namedControl<PopUpMenu2>(panel, "ValignMenu"),
                                         namedControl<PopUpMenu2>(panel, "WrapMenu"),    namedControl<PopUpMenu2>(panel, "BorderWidth"), namedControl<PopUpMenu2>(panel, "BorderAlpha"),
                                         panel->Bordersoft(),  namedControl<PopUpMenu2>(panel, "ShadowAlpha"), namedControl<PopUpMenu2>(panel, "ShadowSoft"),
                                         namedControl<PopUpMenu2>(panel, "RectAlpha"),   namedControl<PopUpMenu2>(panel, "RectSoft")};
    };
    // Collects all rows and not just the current one, since a row left in the old language would
    // otherwise stay unnoticed until chosen.
    const auto rows = [](const PopUpMenu2 *menu) {
        QStringList texts;
        for (int row = 0; row < menu->count(); ++row)
            texts << menu->itemText(row);
        return texts;
    };
    Main *before = openDocument();
    namedControl<PopUpMenu2>(before, "LeadingMenu")->setListIndex(4);  // 2
    namedControl<PopUpMenu2>(before, "HalignMenu")->setListIndex(0);   // Left
    namedControl<PopUpMenu2>(before, "RectAlpha")->setListIndex(10);   // 100%
    // Read back from the style after the three choices. If relabelling made a popup report another
    // row, even for a moment, the style could end up with a different value although the popup
    // looks right.
    const auto leading = before->style->leading;
    const auto halign = before->style->halign;
    const auto rectalpha = before->style->rectalpha;
    std::vector<int> choices;
    for (const PopUpMenu2 *menu : wordedMenus(namedControl<StylePanel>(before, "stylePanel")))
        choices.push_back(menu->currentIndex());
    // Clears the changed mark, so that a mark found at the end can come only from the relabelling.
    before->HasChanged(false);

    choose(namedControl<QComboBox>(openSettings(), "LanguageMenu"), QStringLiteral("German"));
    // Every row reads as in a window opened in German, the choices stay, and
    // relabelling is no edit.
    Main *after = openDocument();
    // Looked up again after the change, so the test does not rely on the popups still being the
    // same objects.
    const std::vector<PopUpMenu2 *> relabelled = wordedMenus(namedControl<StylePanel>(before, "stylePanel"));
    const std::vector<PopUpMenu2 *> opened = wordedMenus(namedControl<StylePanel>(after, "stylePanel"));
    for (std::size_t i = 0; i < relabelled.size(); ++i) {
        // The popup's name tells which of the menus failed.
        SCOPED_TRACE(relabelled[i]->objectName().toStdString());
        EXPECT_EQ(rows(relabelled[i]), rows(opened[i]));
        EXPECT_EQ(relabelled[i]->currentIndex(), choices[i]);
    }
    // Equality with the label would also hold if the table gave back the English word; the
    // inequality after it shows that the text has really changed.
    EXPECT_EQ(namedControl<PopUpMenu2>(before, "HalignMenu")->currentText(), app->GetLabel(QStringLiteral("Left")));
    EXPECT_NE(namedControl<PopUpMenu2>(before, "HalignMenu")->currentText(), QStringLiteral("Left"));
    EXPECT_EQ(before->style->leading, leading);
    EXPECT_EQ(before->style->halign, halign);
    EXPECT_EQ(before->style->rectalpha, rectalpha);
    EXPECT_FALSE(before->HasChanged());
}

// The fields are read straight after each choice, with the window still open and no button
// pressed.
TEST_F(SettingsFixture, ChoicesAreStoredTheMomentTheyAreMade)
{
    SettingsWindow *window = openSettings();
    // The row "none" is stored as an empty string, the reverse of the opening case in which an
    // empty string selects "none".
    choose(namedControl<QComboBox>(window, "TIFFExtension"), QStringLiteral("none"));
    EXPECT_EQ(app->tiffextension, QString());
    choose(namedControl<QComboBox>(window, "TIFFExtension"), QStringLiteral(".tiff"));
    EXPECT_EQ(app->tiffextension, QStringLiteral(".tiff"));
    // The creator popups show a program's name but store a four-character code, so the field is
    // compared with the code and not with the row's text.
    choose(namedControl<QComboBox>(window, "PICTCreatorMenu"), QStringLiteral("iPhoto"));
    EXPECT_EQ(app->pictcreator, QStringLiteral("iPho"));
    choose(namedControl<QComboBox>(window, "TIFFCreatorMenu"), QStringLiteral("GraphicConverter"));
    EXPECT_EQ(app->tiffcreator, QStringLiteral("GKON"));
    // Zero has to arrive as a value of its own and not be taken for a missing one.
    choose(namedControl<QComboBox>(window, "SplitDistanceMenu"), QStringLiteral("0"));
    EXPECT_EQ(app->splitdistance, 0);
    choose(namedControl<QComboBox>(window, "ReadingSpeedMenu"), QStringLiteral("16"));
    EXPECT_EQ(app->readingspeed, 16);
}

// The field holds a word for the mode, and the rows 0, 1 and 2 stand for black, pict and movie.
TEST_F(SettingsFixture, OnlyThePictureRowShowsTheSelectButton)
{
    app->showbackgroundpicture.clear();
    SettingsWindow *window = openSettings();
    PopUpMenu2 *menu = namedControl<PopUpMenu2>(window, "PictureBackgroundMenu");
    EXPECT_EQ(menu->count(), 3);
    // An empty mode matches no row, and the check two lines down shows that opening stores no
    // fallback for it.
    EXPECT_EQ(menu->currentIndex(), -1);
    // With no row chosen the button is visible; the rows for black and movie are what hide it.
    EXPECT_TRUE(namedControl<QPushButton>(window, "PictureButton")->isVisible());
    EXPECT_EQ(app->showbackgroundpicture, QString());

    const struct {
        int row;
        const char *value;
        bool button;
    } rows[] = {{0, "black", false}, {1, "pict", true}, {2, "movie", false}};
    for (const auto &row : rows) {
        // A combo box reports a change only when the index differs. Starting from -1, the steps to
        // 0, 1 and 2 are each a change, so each one runs the window's handler.
        menu->setCurrentIndex(row.row);
        EXPECT_EQ(app->showbackgroundpicture, QString::fromLatin1(row.value));
        EXPECT_EQ(namedControl<QPushButton>(window, "PictureButton")->isVisible(), row.button);
        // The monitor's settings must give the same word as the App's field; otherwise a monitor
        // would draw another mode than the one chosen.
        EXPECT_EQ(MonitorSettings::app().showbackgroundpicture, QString::fromLatin1(row.value));
    }
    closeSettings();
    window = openSettings();
    // The new window finds its row from the stored word "movie" and hides the button without any
    // change of row by the test.
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "PictureBackgroundMenu")->currentIndex(), 2);
    EXPECT_FALSE(namedControl<QPushButton>(window, "PictureButton")->isVisible());
}

// This App never calls openlanguage(), so the texts are either those designed into the window or
// the result of a lookup without a table.
TEST_F(SettingsFixture, WithoutALanguageTableTheDesignedTextsStay)
{
    // Lets the old App go before the next is made; with the assignment alone, the new one would be
    // created while the old one still exists.
    app.reset();
    app = documentTestApp();
    app->language = QStringLiteral("English"); // else opening switches to it and loads the table
    // The handlers were added for the App that has just gone, so the new one has to add its own.
    app->ApplicationAddMenuHandlers();
    SettingsWindow *window = openSettings();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(namedControl<QCheckBox>(window, "CheckSaveTitle")->text(), QStringLiteral("Safe Title"));
    EXPECT_EQ(namedControl<QLabel>(window, "PictureBackgroundLabel")->text(), QStringLiteral("Picture Background"));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "PictureBackgroundMenu")->count(), 0); // its rows come from the table only
    EXPECT_EQ(namedControl<QPushButton>(window, "PictureButton")->text(), QString());  // App.GetLabel("Select") of no table
    // Unlike the background popup, the scale popup has its rows by design, so they are there
    // without a table.
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "MonitorScaleMenu")->itemText(3), QStringLiteral("Original"));
    // Opening the window must not have loaded a table on the way, or the checks above would have
    // tested the wrong case.
    EXPECT_FALSE(app->languagedict.has_value());
}

// Two documents are open, since a change that reached only one of them would pass with a single
// window.
TEST_F(SettingsFixture, TextSizesReachEveryOpenDocument)
{
    Main *first = openDocument();
    Main *second = openDocument();
    SettingsWindow *window = openSettings();
    choose(namedControl<QComboBox>(window, "EditorTextSizeMenu"), QStringLiteral("18"));
    EXPECT_EQ(app->editortextsize, 18);
    choose(namedControl<QComboBox>(window, "PreviewTextSizeMenu"), QStringLiteral("24"));
    EXPECT_EQ(app->previewtextsize, 24);
    for (Main *document : {first, second}) {
        // The two sizes go to different parts: 18 to the font of the title list and 24 to the
        // preview. Different numbers make a mix-up visible.
        EXPECT_EQ(document->Titlelist()->font().pointSize(), 18);
        EXPECT_EQ(document->Preview()->gettextsize(), 24);
    }
}

// After each change the App's field and the open monitor are both checked, as storing a value and
// showing it are separate effects.
TEST_F(SettingsFixture, MonitorSettingsReachTheOpenMonitorAtOnce)
{
    openDocument();
    Monitor *monitor = showMonitor();
    ASSERT_NE(monitor, nullptr);
    SettingsWindow *window = openSettings();
    // click() toggles the box, so the expected true also means that the setting was off at the
    // start.
    namedControl<QCheckBox>(window, "CheckSaveTitle")->click();
    EXPECT_TRUE(app->showsavetitle);
    EXPECT_TRUE(monitor->test()->state.savetitle);
    // The size is measured at the starting scale and not written out. Row 1, 50%, has to double
    // both sides: 360 by 225 would become 720 by 450.
    const QSize quarter = monitor->test()->size();
    choose(namedControl<PopUpMenu2>(window, "MonitorScaleMenu"), QStringLiteral("50%"));
    EXPECT_EQ(app->monitorsize, 1);
    EXPECT_EQ(monitor->PSize, 1);
    EXPECT_EQ(monitor->test()->size(), 2 * quarter);

    // Once it has closed, the monitor opens next in the mode chosen since.
    monitor->close();
    choose(namedControl<PopUpMenu2>(window, "MonitorScaleMenu"), QStringLiteral("100%"));
    EXPECT_EQ(app->monitorsize, 2);
    EXPECT_EQ(MonitorSettings::app().monitorsize, 2);
}

// Follows a single pixel of the monitor's buffer through the modes black, picture, black and
// picture again.
TEST_F(SettingsFixture, TheBackgroundChosenShowsInTheOpenMonitorAtOnce)
{
    QTemporaryDir folder;
    const FileRef picture(folder.filePath(QStringLiteral("back.png")));
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(qRgb(200, 0, 0));
    // save() takes the image format from the suffix, and the file has to exist before the chooser
    // hands it over.
    ASSERT_TRUE(image.save(picture.path()));

    openDocument();
    Monitor *monitor = showMonitor();
    ASSERT_NE(monitor, nullptr);
    // The title stays as it is: only the background changes under it.
    const auto corner = [monitor] { return monitor->test()->state.buffer().pixel(0, 0); };
    // Black at the start is asserted, because only then is the red read later a change made by the
    // window.
    ASSERT_EQ(corner(), qRgb(0, 0, 0));
    SettingsWindow *window = openSettings();
    PopUpMenu2 *menu = namedControl<PopUpMenu2>(window, "PictureBackgroundMenu");
    // Row 1 is the picture mode, the one among the three rows in which the select button is shown.
    menu->setCurrentIndex(1);
    // The answer is set before the click, because the click asks for the file and has to find the
    // answer waiting.
    ui().answerOpenFile(picture);
    namedControl<QPushButton>(window, "PictureButton")->click();
    EXPECT_EQ(corner(), qRgb(200, 0, 0));
    menu->setCurrentIndex(0);
    EXPECT_EQ(corner(), qRgb(0, 0, 0));
    // Going back to the picture mode shows the red again without another choice of file, so the
    // picture outlives a change of mode.
    menu->setCurrentIndex(1);
    EXPECT_EQ(corner(), qRgb(200, 0, 0));
}

// The controls that change an open monitor are used with none open: the scale is still stored, and
// openOne() must go on finding no monitor.
TEST_F(SettingsFixture, WithNoMonitorOpenNoneIsOpened)
{
    SettingsWindow *window = openSettings();
    namedControl<QCheckBox>(window, "CheckSaveTitle")->click();
    choose(namedControl<PopUpMenu2>(window, "MonitorScaleMenu"), QStringLiteral("100%"));
    EXPECT_EQ(app->monitorsize, 2);
    EXPECT_EQ(Monitor::openOne(), nullptr);
}

// The chooser is answered three times: with no file, with a file that is no picture, and with a
// real picture. Only the last may change the button, the path and the image.
TEST_F(SettingsFixture, ThePictureChooserKeepsEverythingUnlessAPictureIsRead)
{
    QTemporaryDir folder;
    // The suffix is that of a picture but the content is plain text, so the refusal has to come
    // from reading the file and not from its name.
    const FileRef text(folder.filePath(QStringLiteral("notes.png")));
    QFile out(text.path());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("no picture");
    // Closing writes out the buffered bytes before the chooser reads the file.
    out.close();
    const FileRef picture(folder.filePath(QStringLiteral("back.png")));
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture.path()));

    openDocument();
    Monitor *monitor = showMonitor();
    ASSERT_NE(monitor, nullptr);
    // Set before opening, so the window starts in the picture mode with the select button shown.
    app->showbackgroundpicture = QStringLiteral("pict");
    SettingsWindow *window = openSettings();
    // Kept for the comparison after the failed attempts, when the button must still read the same.
    const QString select = namedControl<QPushButton>(window, "PictureButton")->text();
    EXPECT_EQ(select, app->GetLabel(QStringLiteral("select")));

    // An empty reference is a chooser left without a file. It brings no message, while the
    // unreadable file after it does.
    ui().answerOpenFile(FileRef());
    namedControl<QPushButton>(window, "PictureButton")->click();
    ui().answerOpenFile(text);
    // The message has to be announced before the click that causes it.
    ui().expectMessage(QStringLiteral("Picture could not be read. Choose another one."));
    namedControl<QPushButton>(window, "PictureButton")->click();
    // Checked once after both failed attempts, so neither of them may have left a trace.
    EXPECT_EQ(namedControl<QPushButton>(window, "PictureButton")->text(), select);
    EXPECT_TRUE(app->picturepath.isEmpty());
    EXPECT_TRUE(app->backgroundpict.isNull());

    ui().answerOpenFile(picture);
    namedControl<QPushButton>(window, "PictureButton")->click();
    // The button now shows the file's name in place of its label, without the folder.
    EXPECT_EQ(namedControl<QPushButton>(window, "PictureButton")->text(), QStringLiteral("back.png"));
    EXPECT_EQ(app->picturepath, picture.path());
    EXPECT_EQ(app->backgroundpict.size(), QSize(32, 18));
    // The size of 32 by 18 identifies the picture in the open monitor, which has to take it
    // without being reopened.
    EXPECT_EQ(monitor->test()->state.bg.size(), QSize(32, 18));
    EXPECT_EQ(app->showbackgroundpicture, QStringLiteral("pict")); // the mode is not changed

    // The chosen picture keeps its name through a relabelling.
    choose(namedControl<QComboBox>(window, "LanguageMenu"), QStringLiteral("German"));
    EXPECT_EQ(namedControl<QPushButton>(window, "PictureButton")->text(), QStringLiteral("back.png"));
    closeSettings();
    // A window built anew has no button text to keep, so the name must come from what the App
    // holds.
    EXPECT_EQ(namedControl<QPushButton>(openSettings(), "PictureButton")->text(), QStringLiteral("back.png"));
}

// The place travels through the App: closing leaves it in two fields, and the next window, a new
// object, takes it from there.
TEST_F(SettingsFixture, ThePlaceIsKeptFromOneOpeningToTheNext)
{
    SettingsWindow *window = openSettings();
    window->move(70, 80);
    window->close(); // the close box
    EXPECT_EQ(app->Settingsleft, 70);
    EXPECT_EQ(app->SettingsTop, 80);
    // The test does not return to an event loop here, so the deferred deletion is delivered by
    // hand; the second opening then cannot meet the old window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openSettings()->pos(), QPoint(70, 80));
}

// The window stores choices at once, so closing it has nothing to apply and nothing to take back.
TEST_F(SettingsFixture, ReturnPressesOKAndEscapeDoesNothing)
{
    SettingsWindow *window = openSettings();
    choose(namedControl<QComboBox>(window, "SplitDistanceMenu"), QStringLiteral("5"));
    QTest::keyClick(window, Qt::Key_Escape);
    // Compares with the same pointer, so a window closed and opened again would not pass.
    EXPECT_EQ(shownWindow<SettingsWindow>(), window);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(shownWindow<SettingsWindow>(), nullptr);
    EXPECT_EQ(app->splitdistance, 5); // no Cancel: the choice stays
}

// Every text fits its control, and no two controls of a box cover each
// other, in every language of the table.
TEST_F(SettingsFixture, NoTextIsCutInAnyLanguage)
{
    // Row 3 of the scale popup is a word and not a percentage, so a text that can change with the
    // language is on show.
    app->monitorsize = 3;
    // The picture mode shows the select button; hidden, it would be skipped by the visibility
    // check below.
    app->showbackgroundpicture = QStringLiteral("pict");
    for (const QString &language :
         {QStringLiteral("Bosnian"), QStringLiteral("Dutch"), QStringLiteral("English"),
          QStringLiteral("French"), QStringLiteral("German"), QStringLiteral("Italian"),
          QStringLiteral("Japanese"), QStringLiteral("Spanish"), QStringLiteral("Swedish"),
          QStringLiteral("Turkish")}) {
        SCOPED_TRACE(language.toStdString());
        app->language = language;
        // Loaded before opening, so the window is laid out from these texts at once and not
        // relabelled.
        app->openlanguage();
        SettingsWindow *window = openSettings();
        ASSERT_NE(window, nullptr);
        for (QGroupBox *box : window->findChildren<QGroupBox *>()) {
            EXPECT_TRUE(window->rect().contains(box->geometry())) << describe(box);
            // Only direct children have a geometry in the box's own coordinates, and the inner
            // parts of a composite control should not be measured by themselves.
            const QList<QWidget *> controls = box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *control : controls) {
                // A hidden control may share its place with another, so it counts neither for
                // width nor for overlap.
                if (!control->isVisible())
                    continue;
                // A label's size hint grows with its minimum size: measure its text.
                const auto *label = qobject_cast<QLabel *>(control);
                // Other controls are held to their size hint, which allows for frame and arrow as
                // well as the text.
                EXPECT_GE(control->width(), label ? label->fontMetrics().horizontalAdvance(label->text())
                                                  : control->sizeHint().width())
                    << describe(control);
                EXPECT_TRUE(box->rect().contains(control->geometry())) << describe(control);
                for (QWidget *other : controls) {
                    if (other != control && other->isVisible()) {
                        // Touching edges are no overlap: a control at x 10 that is 90 wide ends at
                        // pixel 99, and its neighbour may start at 100. Each pair is met twice,
                        // with the names swapped.
                        EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                            << describe(control) << " " << describe(other);
                    }
                }
            }
        }
        EXPECT_TRUE(window->rect().contains(namedControl<QPushButton>(window, "PushButton1")->geometry()));
        // Closed so that the next language gets a window built from its own table.
        closeSettings();
    }
    app->language = QStringLiteral("English");
    app->openlanguage();
}

// The popups stand in one column under each other in every language, also
// where a long label pushes its own; a language chosen in the window lays
// it out as one opened in that language does.
TEST_F(SettingsFixture, ThePopupsKeepOneColumnInEveryLanguage)
{
    const char *const column[] = {"PictureBackgroundMenu", "TIFFCreatorMenu", "TIFFExtension",
                                  "PICTCreatorMenu", "PICTExtensionMenu", "EditorTextSizeMenu",
                                  "PreviewTextSizeMenu", "SplitDistanceMenu", "ReadingSpeedMenu", "LanguageMenu"};
    // Gives the left edges in the order of the names above, so two results can be compared entry
    // by entry.
    const auto lefts = [&column](SettingsWindow *window) {
        std::vector<int> edges;
        for (const char *name : column) {
            const QComboBox *menu = namedControl<QComboBox>(window, name);
            // A popup's own x counts from its group box. Mapped to the window, a popup at 130 in a
            // box at 20 gives 150, and popups of different boxes become comparable.
            edges.push_back(menu->mapTo(window, QPoint()).x());
        }
        return edges;
    };
    // Each language is laid out twice, once at opening and once by a choice in a window opened in
    // English. For English itself the second pass chooses the row that is already current.
    for (const QString &language :
         {QStringLiteral("German"), QStringLiteral("English"), QStringLiteral("French"),
          QStringLiteral("Turkish"), QStringLiteral("Bosnian")}) {
        SCOPED_TRACE(language.toStdString());
        app->language = language;
        app->openlanguage();
        const std::vector<int> opened = lefts(openSettings());
        // The design has the monitor's popup one pixel left of the others.
        const auto [least, most] = std::minmax_element(opened.begin(), opened.end());
        // Edges of 149 and 150 pass, 148 and 150 do not.
        EXPECT_LE(*most - *least, 1) << ::testing::PrintToString(opened);
        closeSettings();
        // Back to English before reopening, so the choice starts from English widths and the
        // layout has to move.
        app->language = QStringLiteral("English");
        app->openlanguage();
        SettingsWindow *window = openSettings();
        choose(namedControl<QComboBox>(window, "LanguageMenu"), language);
        // Exact equality: the one pixel allowed within a column is not allowed between the two
        // ways of getting there.
        EXPECT_EQ(lefts(window), opened);
        closeSettings();
    }
    app->language = QStringLiteral("English");
    app->openlanguage();
}

} // namespace

/*
 * Drives the export window the way a user does, by choosing rows, clicking buttons and pressing
 * keys, and reads back its controls, its option dictionary and the files it writes. A test
 * typically makes a document, picks it and a format, starts a preview, waits for the worker to end
 * and then looks at the text field, the help line and the Export button. The tests share the
 * application object, the single export window and the stored window settings, so the order of
 * closing, storing and reopening matters. Activation has to settle before a preview, since a later
 * one withdraws it.
 */
#include "ExportWindowFixture.h"
#include "NamedControl.h"

#include "app/App.h"
#include "controls/PopUpMenu2.h"
#include "document/MovieSection.h"
#include "export/BinaryField.h"
#include "export/DocumentSelector.h"
#include "export/ExportRegistry.h"
#include "export/ExportSession.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "support/DictionaryExtensions.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

namespace {

// One title from second 1 to second 2 with two lines of text, its lines parted by carriage
// returns. Exported as Subrip with Unix line ends it becomes "1", "00:00:01,000 --> 00:00:02,000",
// "A" and "B", each ended by a line feed, which is the text several tests compare with.
const QString subripTitle = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA\rB");

// Every option control and its companion, as the window names them.
const QStringList optionControls = {
    "TextEncodingMenu", "TextEncodingLabel", "LineEndingMenu", "LineEndingLabel",
    "ApplyOffsetOption", "ApplyOffsetField", "TapeOffsetOption", "FontOption",
    "FontFileField", "FontFileLabel", "FolderPathField", "FolderPathLabel",
    "LanguageField", "LanguageLabel", "ReelNumberField", "ReelNumberLabel"};

// Adds to the window fixture what these tests share: reading which option controls are shown,
// reading an exported file back, and reopening the window from given settings. GoogleTest builds a
// new object for each test, so the temporary folder starts empty each time.
class ExportWindowTest : public ExportWindowFixture {
protected:
    // Asks isHidden() rather than isVisible(), since a child of a window that is not on screen
    // counts as not visible even when nothing has hidden it. Each name has to belong to a widget
    // below the central widget, because the result of findChild is used directly.
    QStringList shownOptionControls(ExportWindow *window) const
    {
        QStringList shown;
        for (const QString &name : optionControls) {
            if (!window->centralWidget()->findChild<QWidget *>(name)->isHidden())
                shown.append(name);
        }
        // The names come out in the order of optionControls, not in the order of the layout, so an
        // expected list has to follow that order to compare equal.
        return shown;
    }

    // A file that cannot be opened gives "(missing)" instead of an empty array, so a failed
    // comparison tells a file that was not written from one that was written empty.
    static QByteArray contents(const FileRef &file)
    {
        QFile in(file.path());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }

    // Stored settings, then a fresh window opened from them.
    ExportWindow *reopen(const Dictionary &stored)
    {
        // An open window has read its settings already, and instance() would hand back that same
        // window, so it has to be gone before the stored settings can have an effect.
        if (ExportWindow *open = ExportWindow::current())
            closeNow(open);
        // Set after the close, because closing stores the window's own place and format in this
        // dictionary. The other way round, the close would overwrite the settings under test.
        app->exporterdict = stored;
        return ExportWindow::instance();
    }

    // The folder and the files exported into it are removed when the test object is destroyed.
    QTemporaryDir folder;
};

TEST_F(ExportWindowTest, TheFirstOpeningShowsTheDesignedWindow)
{
    // Uses instance() without bringing the window to the front, so what is checked is the state it
    // has straight after it is built. With a width of 500 the left edge comes to 720 - 250 = 470.
    ExportWindow *window = ExportWindow::instance();
    EXPECT_EQ(window->width(), 500);
    EXPECT_EQ(contentHeight(window), 521);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Export"));
    EXPECT_FALSE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
    EXPECT_TRUE(namedControl<QProgressBar>(window, "Progress")->isHidden());
    EXPECT_TRUE(namedControl<QLabel>(window, "HelpLabel")->text().isEmpty());
    // Without a document beside which to stand, the middle of the 1440 by 900 screen.
    EXPECT_EQ(window->geometry().topLeft(), QPoint(720 - window->width() / 2, 450 - window->height() / 2));
    EXPECT_EQ(rowsOf(namedControl<PopUpMenu2>(window, "ListFormatMenu")), ExportRegistry::rowLabels());
    // No format chosen yet: nothing to preview and no options.
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "ListFormatMenu")->currentIndex(), -1);
    EXPECT_TRUE(namedControl<QPushButton>(window, "PreviewButton")->isHidden());
    EXPECT_TRUE(shownOptionControls(window).isEmpty());
    EXPECT_EQ(rowsOf(namedControl<PopUpMenu2>(window, "LineEndingMenu")), (QStringList{"Macintosh", "Unix", "Windows"}));
    EXPECT_EQ(namedControl<QCheckBox>(window, "TapeOffsetOption")->text(), QStringLiteral("$TapeOffset"));
}

TEST_F(ExportWindowTest, TheFirstOpeningStandsBesideTheFrontDocument)
{
    Main *front = document(QStringLiteral("Front.crn"));
    // QRect::right() is the last column inside the frame, so adding 1 gives the first column
    // outside it, and 8 more is the gap. With no window borders the frame ends at 21 + 700 - 1 =
    // 720 and the export window starts at 729. Its top is that of the document's content, 48.
    front->setGeometry(21, 48, 700, 500);
    const QRect frame = front->frameGeometry();
    ExportWindow *window = ExportWindow::instance();
    EXPECT_EQ(window->geometry().topLeft(), QPoint(frame.right() + 1 + 8, 48));
    EXPECT_FALSE(window->frameGeometry().intersects(frame));
    closeNow(window);

    // Where the screen has no room beside it, the middle of the screen.
    app->exporterdict.reset(); // no place stored
    // The document now ends near 1300. A gap of 8 and a window 500 wide would reach to about 1808,
    // past the screen's 1440, so the centred place is used. The stored place had to be cleared
    // first, as the close just before had left one behind.
    front->setGeometry(600, 48, 700, 500);
    window = ExportWindow::instance();
    EXPECT_EQ(window->geometry().topLeft(), QPoint(720 - window->width() / 2, 450 - window->height() / 2));
}

TEST_F(ExportWindowTest, AStoredPlaceIsKeptOnTheScreen)
{
    // A top that is no number leaves the first place's: the middle of the screen.
    const int middleTop = 450 - ExportWindow::instance()->height() / 2;
    // Each row gives the stored left, the stored top and the corner expected from them. The two
    // are put right separately: with 200 and 861 the left stays and the top alone becomes 40. The
    // limits are 1440 - 40 = 1400 and 900 - 40 = 860, tested on both sides, at 1400 and 1401 and
    // at 860 and 861.
    expectPlaces({
        {3000, 100, {40, 100}},
        {-20, 100, {40, 100}},
        {1400, 100, {1400, 100}}, // the screen's width less 40 stays
        {1401, 100, {40, 100}},
        {200, 10, {200, 40}},
        {200, 860, {200, 860}}, // the screen's height less 40 stays
        {200, 861, {200, 40}},
        {200, QStringLiteral("100"), {200, middleTop}}, // not an Integer: ignored
    }, [this](const Dictionary &stored) { return reopen(stored); });
}

TEST_F(ExportWindowTest, EachFormatShowsTheControlsOfItsOptions)
{
    // The shown names are written in the order of optionControls. The rows with empty lists are
    // formats without options, for which each of the option controls has to be hidden.
    struct Case {
        const char *format;
        QStringList shown;
    } cases[] = {
        {"Subrip", {"TextEncodingMenu", "TextEncodingLabel", "LineEndingMenu", "LineEndingLabel"}},
        {"Avid DS", {}},
        {"Corantine 1.1", {}},
        {"EBU (stl binary)", {"TextEncodingMenu", "TextEncodingLabel"}},
        {"Adobe Encore Text",
         {"TextEncodingMenu", "TextEncodingLabel", "ApplyOffsetOption", "ApplyOffsetField"}},
        {"Spruce Maestro",
         {"TextEncodingMenu", "TextEncodingLabel", "LineEndingMenu", "LineEndingLabel",
          "ApplyOffsetOption", "ApplyOffsetField"}},
        {"STL Text",
         {"TextEncodingMenu", "TextEncodingLabel", "LineEndingMenu", "LineEndingLabel",
          "ApplyOffsetOption", "ApplyOffsetField", "TapeOffsetOption"}},
    };
    // One window goes through the formats in turn, so a control left over from the format before
    // shows up as a failure. Avid DS comes right after Subrip for instance, and the four controls
    // Subrip showed have to be gone.
    ExportWindow *window = ExportWindow::instance();
    for (const Case &c : cases) {
        namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QString::fromLatin1(c.format));
        ASSERT_EQ(namedControl<PopUpMenu2>(window, "ListFormatMenu")->currentText(), QString::fromLatin1(c.format));
        EXPECT_EQ(shownOptionControls(window), c.shown) << c.format;
        EXPECT_FALSE(namedControl<QPushButton>(window, "PreviewButton")->isHidden());
    }
    // Coming back to Subrip after STL Text, the menus stand on the values that Subrip starts with,
    // not on those of the format before.
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TextEncodingMenu")->currentText(), QStringLiteral("DOS Latin1"));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "LineEndingMenu")->currentText(), QStringLiteral("Windows"));
}

TEST_F(ExportWindowTest, ARefilledEncodingMenuLeavesNoOptionBehind)
{
    // The two formats have different encoding lists: "Latin" is what the EBU format starts with,
    // while Subrip has a row "UTF-16". The menu has to be refilled on the change, not added to or
    // left as it was.
    ExportWindow *window = ExportWindow::instance();
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("EBU (stl binary)"));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TextEncodingMenu")->currentText(), QStringLiteral("Latin"));
    const QStringList ebuRows = rowsOf(namedControl<PopUpMenu2>(window, "TextEncodingMenu"));
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    EXPECT_NE(rowsOf(namedControl<PopUpMenu2>(window, "TextEncodingMenu")), ebuRows);
    EXPECT_TRUE(rowsOf(namedControl<PopUpMenu2>(window, "TextEncodingMenu")).contains(QStringLiteral("UTF-16")));
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Avid DS"));
    // The whole key list is compared, so an encoding or line ending kept from EBU or Subrip would
    // fail the test, even though Avid DS shows no control for it.
    EXPECT_EQ(window->dict().keys(), QStringList{"listformat"});
    EXPECT_EQ(window->dict().value(QStringLiteral("listformat")).toString(), QStringLiteral("Avid DS"));
}

// The encoding menu holds the encodings the chosen format writes: a format
// whose files are in one encoding offers that alone, and shows no menu.
TEST_F(ExportWindowTest, TheEncodingMenuOffersWhatTheFormatWrites)
{
    // A separate ExportSession given the same format serves as the reference, so the test holds no
    // encoding list of its own and also covers a format added to the registry later.
    ExportWindow *window = ExportWindow::instance();
    auto *menu = namedControl<PopUpMenu2>(window, "TextEncodingMenu");
    for (const QString &format : ExportRegistry::rowLabels()) {
        namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(format);
        ExportSession session;
        session.SetFormat(format);
        EXPECT_EQ(rowsOf(menu), session.textEncodingList()) << format.toStdString();
    }
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Timed Text"));
    EXPECT_EQ(rowsOf(menu), QStringList{QStringLiteral("UTF-8")});
    EXPECT_TRUE(menu->isHidden());
}

TEST_F(ExportWindowTest, OptionEditsReachTheOptionsAndAFormatChangeResetsThem)
{
    ExportWindow *window = ExportWindow::instance();
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("STL Text"));
    // The row is found although the case differs, and the option takes the spelling of the row:
    // "utf-8" goes in and "UTF-8" is stored.
    namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("utf-8"));
    namedControl<PopUpMenu2>(window, "LineEndingMenu")->Settext(QStringLiteral("Unix"));
    namedControl<QCheckBox>(window, "TapeOffsetOption")->click();
    namedControl<QLineEdit>(window, "ApplyOffsetField")->setText(QStringLiteral("00:00:10:00"));
    const Dictionary options = window->dict();
    EXPECT_EQ(options.value(QStringLiteral("textencoding")).toString(), QStringLiteral("UTF-8"));
    EXPECT_EQ(options.value(QStringLiteral("lineending")).toString(), QStringLiteral("Unix"));
    EXPECT_TRUE(options.value(QStringLiteral("usetapeoffset")).toBool());
    EXPECT_EQ(options.value(QStringLiteral("applyoffsetvalue")).toString(), QStringLiteral("00:00:10:00"));
    // A text that is no row changes nothing.
    namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("Klingon"));
    EXPECT_EQ(window->dict().value(QStringLiteral("textencoding")).toString(), QStringLiteral("UTF-8"));

    // Leaving STL Text and coming back gives it fresh options: the tape offset that was ticked
    // above is off again, and the line ending menu agrees with the dictionary instead of keeping
    // "Unix" on its own.
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("STL Text"));
    EXPECT_FALSE(namedControl<QCheckBox>(window, "TapeOffsetOption")->isChecked());
    EXPECT_FALSE(window->dict().value(QStringLiteral("usetapeoffset")).toBool());
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "LineEndingMenu")->currentText(), window->dict().value(QStringLiteral("lineending")).toString());
}

TEST_F(ExportWindowTest, TheOffsetFieldShowsMinusTheChosenDocumentsMovieOffset)
{
    Main *film = document(QStringLiteral("Film.crn"), subripTitle);
    // The field gets the movie offset with its sign turned: 01:00:00:00 in the document becomes
    // -01:00:00:00 in the window. An offset of zero comes out without a minus sign, which the
    // second document checks.
    film->movieSection().MovieOffsetField()->setText(QStringLiteral("01:00:00:00"));
    Main *zero = document(QStringLiteral("Zero.crn"), subripTitle);
    zero->movieSection().MovieOffsetField()->setText(QStringLiteral("00:00:00:00"));
    ExportWindow *window = exportWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Spruce Maestro"));
    EXPECT_EQ(namedControl<QLineEdit>(window, "ApplyOffsetField")->text(), QStringLiteral("-01:00:00:00"));
    EXPECT_EQ(window->dict().value(QStringLiteral("applyoffsetvalue")).toString(), QStringLiteral("-01:00:00:00"));
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(zero);
    EXPECT_EQ(namedControl<QLineEdit>(window, "ApplyOffsetField")->text(), QStringLiteral("00:00:00:00"));
    // With the field hidden another document changes nothing.
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    // Film would give -01:00:00:00, but Subrip has no offset option, so the field keeps the zero
    // it took from the other document and the dictionary has no key for it.
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    EXPECT_EQ(namedControl<QLineEdit>(window, "ApplyOffsetField")->text(), QStringLiteral("00:00:00:00"));
    EXPECT_FALSE(window->dict().hasKey(QStringLiteral("applyoffsetvalue")));
}

TEST_F(ExportWindowTest, PreviewThenSaveWritesExactlyThePreview)
{
    Main *film = document(QStringLiteral("Film.crn"), subripTitle);
    app->setDocumentWindowFactory([] { return new Main; });
    // The handlers are added and the window's items bound before the menus are enabled, since the
    // Export item has to be enabled and have something to call when it is dispatched below.
    app->ApplicationAddMenuHandlers();
    ExportWindow::bindMenuItems(*app);
    Menu::instance().EnableMenus();
    ASSERT_TRUE(ToolsExport()->isEnabled());
    ASSERT_TRUE(Menu::instance().Dispatch(ToolsExport()));
    // Reads current(), which is null while no window is open. instance() would make a window
    // itself and so hide a menu item that opened nothing.
    ExportWindow *window = ExportWindow::current();
    ASSERT_NE(window, nullptr);
    // The window came from the menu and not from exportWindow(), so the wait for its activation
    // has to be made here. One that arrived after the preview would disable the Export button
    // again.
    waitUntilActive(window);
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    namedControl<PopUpMenu2>(window, "LineEndingMenu")->Settext(QStringLiteral("Unix"));
    ASSERT_EQ(namedControl<DocumentSelector>(window, "DocumentSelector1")->currentText(), QStringLiteral("Film.crn"));

    QTest::mouseClick(namedControl<QPushButton>(window, "PreviewButton"), Qt::LeftButton);
    // While the run goes nothing can start another or change it.
    ASSERT_TRUE(window->isRunning());
    EXPECT_FALSE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
    EXPECT_FALSE(namedControl<PopUpMenu2>(window, "ListFormatMenu")->isEnabled());
    EXPECT_FALSE(namedControl<DocumentSelector>(window, "DocumentSelector1")->isEnabled());
    EXPECT_EQ(namedControl<QPushButton>(window, "PreviewButton")->text(), QStringLiteral("Cancel"));
    // The wait runs the event loop, through which the worker's result reaches the window. Only
    // after that are the controls enabled again and the button back to "Preview".
    waitForPreview(window);
    EXPECT_EQ(namedControl<QPushButton>(window, "PreviewButton")->text(), QStringLiteral("Preview"));
    EXPECT_TRUE(namedControl<PopUpMenu2>(window, "ListFormatMenu")->isEnabled());
    EXPECT_EQ(namedControl<BinaryField>(window, "TextField")->toPlainText(), QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nA\nB\n"));
    EXPECT_TRUE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
    EXPECT_TRUE(namedControl<QProgressBar>(window, "Progress")->isHidden());
    EXPECT_FALSE(ui().waitCursor());

    // Cancelling the dialog beeps and writes nothing.
    ui().answerSaveFile(FileRef());
    // An empty FileRef stands for a dialog the user cancelled. The preview survives it, so the
    // second click further down can save without a new run.
    QTest::mouseClick(namedControl<QPushButton>(window, "ExportButton"), Qt::LeftButton);
    EXPECT_EQ(ui().beeps(), 1);
    EXPECT_TRUE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
    ASSERT_EQ(ui().choices().size(), 1);
    // The name offered is the document's with the extension of the format, so Film.crn gives
    // Film.srt.
    EXPECT_EQ(ui().choices().at(0).name, QStringLiteral("Film.srt"));
    EXPECT_EQ(ui().choices().at(0).acceptCaption, QStringLiteral("Export"));

    const FileRef target(folder.filePath(QStringLiteral("Film.srt")));
    ui().answerSaveFile(target);
    QTest::mouseClick(namedControl<QPushButton>(window, "ExportButton"), Qt::LeftButton);
    // The bytes on disk are compared with the text the preview showed, line feeds included, so a
    // conversion of line ends while saving would be noticed.
    EXPECT_EQ(contents(target), QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\nB\n"));
    // The document's text is untouched.
    EXPECT_EQ(film->Titlelist()->textControl().text(), subripTitle);
}

TEST_F(ExportWindowTest, EveryChangeAsksForANewPreview)
{
    Main *film = document(QStringLiteral("Film.crn"), subripTitle);
    ExportWindow *window = exportWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    // Each entry is one thing that has to withdraw a finished preview. The third picks the format
    // that is already chosen, and the last two merely refresh the list or activate the window, so
    // even an event that alters no option counts.
    const std::function<void()> changes[] = {
        [&] { namedControl<PopUpMenu2>(window, "LineEndingMenu")->Settext(QStringLiteral("Unix")); },
        [&] { namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("UTF-8")); },
        [&] { namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip")); },
        [&] { namedControl<DocumentSelector>(window, "DocumentSelector1")->RefreshList(); },
        [&] { window->Event_Activate(); },
    };
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    for (const auto &change : changes) {
        // Every round needs a finished preview of its own, as the change in the round before has
        // left the Export button disabled and the check after the next change would then prove
        // nothing.
        preview(window);
        ASSERT_TRUE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
        change();
        EXPECT_FALSE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
    }
}

TEST_F(ExportWindowTest, ABinaryFormatShowsAHexDumpAndAnEmptyOneFileEmpty)
{
    Main *film = document(QStringLiteral("Film.crn"), subripTitle);
    ExportWindow *window = exportWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    // The dump puts the offset of its first byte in front of the line, so a text that starts with
    // "000000 " shows that the field took the result as binary and not as text.
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Corantine 1.1"));
    preview(window);
    EXPECT_TRUE(namedControl<BinaryField>(window, "TextField")->toPlainText().startsWith(QStringLiteral("000000 ")));
    EXPECT_EQ(namedControl<BinaryField>(window, "TextField")->font().family(), QStringLiteral("Monaco"));
    EXPECT_EQ(namedControl<BinaryField>(window, "TextField")->font().pointSize(), 10);

    // Going back to a text format has to undo the dump's font as well, since both kinds of preview
    // use the same field.
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    preview(window);
    EXPECT_NE(namedControl<BinaryField>(window, "TextField")->font().family(), QStringLiteral("Monaco"));
    EXPECT_TRUE(namedControl<BinaryField>(window, "TextField")->toPlainText().startsWith(QStringLiteral("1\n")));

    Main *empty = document(QStringLiteral("Empty.crn"));
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(empty);
    preview(window);
    EXPECT_EQ(namedControl<BinaryField>(window, "TextField")->toPlainText(), QStringLiteral("File empty"));
    EXPECT_FALSE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
    // "File empty" is a notice in the field and not a result to save, so even a direct call of
    // Export(), which goes round the disabled button, must leave no file.
    window->Export(FileRef(folder.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("none"))));
    // So is a file of titles in a format that would write more around them.
    for (const char *format : {"DLP Cinema", "EBU (stl binary)"}) {
        // The document without titles is still chosen here. The preview has to report it as empty
        // rather than show whatever these formats would write for zero titles.
        namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QString::fromLatin1(format));
        preview(window);
        EXPECT_EQ(namedControl<BinaryField>(window, "TextField")->toPlainText(), QStringLiteral("File empty")) << format;
        EXPECT_FALSE(namedControl<QPushButton>(window, "ExportButton")->isEnabled()) << format;
    }
}

// Records at each message box whether the window's bar is drawn then.
class BarAtMessage : public ScriptedInteraction {
public:
    // Keeps a plain pointer to the window and does not own it, so the window has to live as long
    // as this object is used.
    explicit BarAtMessage(ExportWindow *window) : window_(window) {}
    // The state of the bar is read before the call goes on to the base class, which handles the
    // message as usual. isVisible() is true only for a widget on screen, so the window must be
    // shown for the answer to mean anything.
    void message(const QString &text) override
    {
        barShown.append(namedControl<QProgressBar>(window_, "Progress")->isVisible());
        ScriptedInteraction::message(text);
    }
    // Gets one entry per message box, in the order the boxes appear.
    QList<bool> barShown;

private:
    ExportWindow *window_;
};

TEST_F(ExportWindowTest, AFormatChangeOrAFailedPreviewLeavesNoOldPreview)
{
    Main *film = document(QStringLiteral("Film.crn"), subripTitle);
    ExportWindow *window = exportWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    preview(window);
    ASSERT_FALSE(namedControl<BinaryField>(window, "TextField")->toPlainText().isEmpty());
    // The format change alone clears the field, before any new preview, so the text shown cannot
    // be taken for output of the new format.
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Text"));
    EXPECT_TRUE(namedControl<BinaryField>(window, "TextField")->toPlainText().isEmpty());

    // Final Cut Pro XML needs the document's export folder, and says where it is set.
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    preview(window);
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Final Cut Pro XML"));
    BarAtMessage boxes(window);
    // Failures that the scripted interaction reports become failures of this test, which then goes
    // on to restore the usual interaction.
    boxes.setFailureHandler([](const QString &failure) { ADD_FAILURE() << failure.toStdString(); });
    Interaction::setCurrent(&boxes);
    boxes.expectMessage();
    preview(window);
    // The object on the stack goes out of scope at the end of the test, so the fixture's own
    // interaction has to be current again before that, also for the closing of the windows in
    // TearDown.
    Interaction::setCurrent(&ui());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().contains(QStringLiteral("Export Folder button"))) << boxes.shown().first().toStdString();
    // The one box found the progress bar already hidden, so the window puts it away before it
    // reports the failure and not after the box is closed.
    EXPECT_EQ(boxes.barShown, QList<bool>{false});
    EXPECT_TRUE(namedControl<BinaryField>(window, "TextField")->toPlainText().isEmpty());
    EXPECT_TRUE(namedControl<QProgressBar>(window, "Progress")->isHidden());
    EXPECT_FALSE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
}

TEST_F(ExportWindowTest, WhatAFormatHadToSayStandsInTheHelpLineOnce)
{
    // U+0416 is a Cyrillic letter that ISO Latin1 does not have, so the export has something to
    // report, and UTF-8 can write it, which clears the report later on.
    Main *film = document(QStringLiteral("Film.crn"),
                          QStringLiteral("/tc 00:00:01:00 00:00:02:00\r\u0416\u0416 and a long line of text"));
    ExportWindow *window = exportWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("ISO Latin1"));
    // Taken while the help line is empty, as the height the preview must not exceed and must get
    // back once the line is empty again.
    const int designedPreview = namedControl<BinaryField>(window, "TextField")->height();
    // Two runs with the same outcome show that the message is replaced and not appended: the count
    // of "cannot be written" would be 2 otherwise.
    for (int run = 0; run < 2; ++run) {
        preview(window);
    }
    EXPECT_TRUE(ui().shown().isEmpty()); // no box on each preview
    const QString line = namedControl<QLabel>(window, "HelpLabel")->text();
    EXPECT_EQ(line.count(QStringLiteral("cannot be written")), 1) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("ISO Latin1")));
    // All of it shows: the preview gives up the room the line needs.
    EXPECT_GE(namedControl<QLabel>(window, "HelpLabel")->height(), namedControl<QLabel>(window, "HelpLabel")->heightForWidth(namedControl<QLabel>(window, "HelpLabel")->width()));
    // The bottom of the field may not pass the top of the help line, so the taller label takes its
    // room from the preview and does not cover it.
    EXPECT_LE(namedControl<BinaryField>(window, "TextField")->geometry().bottom(), namedControl<QLabel>(window, "HelpLabel")->geometry().top());
    EXPECT_LE(namedControl<BinaryField>(window, "TextField")->height(), designedPreview);

    namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("UTF-8"));
    preview(window);
    EXPECT_TRUE(namedControl<QLabel>(window, "HelpLabel")->text().isEmpty());
    EXPECT_EQ(namedControl<BinaryField>(window, "TextField")->height(), designedPreview);

    // The message is brought back so that its removal by a format change can be seen on its own,
    // with no preview in between.
    namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("ISO Latin1"));
    preview(window);
    ASSERT_FALSE(namedControl<QLabel>(window, "HelpLabel")->text().isEmpty());
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Text"));
    EXPECT_TRUE(namedControl<QLabel>(window, "HelpLabel")->text().isEmpty());
}

// A format whose own rules fix its line ends has no line-ending menu, and
// the help line says why, also beside what its preview had to say.
TEST_F(ExportWindowTest, AFormatThatFixesItsLineEndsSaysSo)
{
    Main *film = document(QStringLiteral("Film.crn"), subripTitle);
    ExportWindow *window = exportWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    const QString note = QStringLiteral("The format fixes its own line ends.");
    for (const char *format : {"Timed Text", "SAMI", "Blue Ray BDN"}) {
        namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QString::fromLatin1(format));
        EXPECT_TRUE(namedControl<PopUpMenu2>(window, "LineEndingMenu")->isHidden()) << format;
        EXPECT_EQ(namedControl<QLabel>(window, "HelpLabel")->text(), note) << format;
        // The run had nothing to add for this document, and it must neither wipe out the note nor
        // write it a second time.
        preview(window);
        EXPECT_EQ(namedControl<QLabel>(window, "HelpLabel")->text(), note) << format;
    }
    // Subrip has a line ending menu and the EBU format has none, yet both leave the help line
    // empty. A hidden menu is therefore not enough to bring up the note.
    for (const char *format : {"Subrip", "EBU (stl binary)"}) {
        namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QString::fromLatin1(format));
        EXPECT_TRUE(namedControl<QLabel>(window, "HelpLabel")->text().isEmpty()) << format;
    }
}

TEST_F(ExportWindowTest, AHexDumpShowsItsWholeLines)
{
    Main *film = document(QStringLiteral("Film.crn"), subripTitle);
    ExportWindow *window = exportWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("EBU (stl binary)"));
    preview(window);
    // Lets pending layout and resize events be handled before any sizes are read.
    QApplication::processEvents();
    BinaryField *field = namedControl<BinaryField>(window, "TextField");
    ASSERT_TRUE(field->toPlainText().startsWith(QStringLiteral("000000 ")));
    // The window grows past its designed 500 to hold a line of the dump, and goes back to 500 at
    // the next text preview.
    EXPECT_GT(window->width(), 500);
    EXPECT_EQ(field->horizontalScrollBar()->maximum(), 0); // nothing of a line is out of sight
    EXPECT_LE(field->geometry().right(), window->centralWidget()->width());

    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    preview(window);
    EXPECT_EQ(window->width(), 500);
}

TEST_F(ExportWindowTest, EscapeStopsALongBinaryPreview)
{
    QString titles;
    // So many titles keep the worker busy until the key arrives. For i = 75 the title runs from
    // 00:01:15:00 to 00:01:15:10 and reads "Title 76". Minutes are taken modulo 60 and the hour
    // stays 00, so from i = 3600 on the times repeat.
    for (int i = 0; i < 10000; ++i)
        titles += QStringLiteral("/tc %1 %2\rTitle %3\r\r")
                      .arg(QStringLiteral("00:%1:%2:00").arg(i / 60 % 60, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0')),
                           QStringLiteral("00:%1:%2:10").arg(i / 60 % 60, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0')))
                      .arg(i + 1);
    Main *film = document(QStringLiteral("Film.crn"), titles);
    ExportWindow *window = exportWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("EBU (stl binary)"));
    window->Preview();
    ASSERT_TRUE(window->isRunning());
    // The way to stop it is in sight: the Preview button reads Cancel.
    EXPECT_EQ(namedControl<QPushButton>(window, "PreviewButton")->text(), QStringLiteral("Cancel"));
    // The run does not have to be over when the key has been handled, so its end is awaited before
    // the window is looked at.
    QTest::keyClick(window, Qt::Key_Escape);
    waitForPreview(window);
    EXPECT_TRUE(namedControl<BinaryField>(window, "TextField")->toPlainText().isEmpty());
    EXPECT_FALSE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
    EXPECT_TRUE(namedControl<QProgressBar>(window, "Progress")->isHidden());
    EXPECT_EQ(namedControl<QPushButton>(window, "PreviewButton")->text(), QStringLiteral("Preview"));

    // Not stopped, the same preview shows its dump.
    preview(window);
    EXPECT_TRUE(namedControl<BinaryField>(window, "TextField")->toPlainText().startsWith(QStringLiteral("000000 ")));
    EXPECT_TRUE(namedControl<QPushButton>(window, "ExportButton")->isEnabled());
}

TEST_F(ExportWindowTest, ADriverMayPreviewAndSaveAtOnce)
{
    Main *film = document(QStringLiteral("Film.crn"), subripTitle, false);
    // The window is not brought to the front or waited for, as a driver works without a user
    // looking on.
    ExportWindow *window = ExportWindow::instance();
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    namedControl<PopUpMenu2>(window, "LineEndingMenu")->Settext(QStringLiteral("Unix"));
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    const FileRef target(folder.filePath(QStringLiteral("job.srt")));
    window->Preview();
    // Export() follows with no event loop between, while the preview may still be running, so it
    // has to see that run through to its result before it writes. A target passed in takes the
    // place of the save dialog, which is why no choice is recorded.
    window->Export(target);
    EXPECT_EQ(contents(target), QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\nB\n"));
    EXPECT_TRUE(ui().choices().isEmpty());
}

TEST_F(ExportWindowTest, APreviewWithoutADocumentChangesNothing)
{
    Main *film = document(QStringLiteral("Film.crn"), subripTitle);
    ExportWindow *window = exportWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    preview(window);
    const QString shown = namedControl<BinaryField>(window, "TextField")->toPlainText();
    // Closing the document takes away the one the window had chosen. The next preview then has
    // nothing to read, starts no run, and leaves the old text and the exporter in place.
    closeNow(film);
    window->Preview();
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(namedControl<BinaryField>(window, "TextField")->toPlainText(), shown);
    EXPECT_NE(window->exporter(), nullptr);
}

TEST_F(ExportWindowTest, ClosingStoresThePlaceAndTheFormatForTheNextOpening)
{
    ExportWindow *window = exportWindow();
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Avid DS"));
    // The height is changed on purpose: the next opening takes the stored corner but has the
    // designed content height of 521 again, so the size does not come back with the place.
    window->resize(500, 700 + window->menuBar()->height());
    window->move(300, 200);
    // move() places the window's frame while geometry() leaves the frame out, so the corner is
    // read back instead of being assumed to be 300, 200.
    const QPoint corner = window->geometry().topLeft();
    EXPECT_TRUE(window->_FileCLose_Action());
    // Carries out deletions that were put off with deleteLater(), so that the window is really
    // gone and instance() below has to build a new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ExportWindow::current(), nullptr);
    ASSERT_TRUE(app->exporterdict.has_value());
    qint32 left = 0;
    EXPECT_TRUE(DictionaryExtensions::GetInteger(*app->exporterdict, QStringLiteral("left"), left));
    EXPECT_EQ(left, corner.x());

    window = ExportWindow::instance();
    EXPECT_EQ(window->geometry().topLeft(), corner);
    EXPECT_EQ(contentHeight(window), 521);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "ListFormatMenu")->currentText(), QStringLiteral("Avid DS"));

    // A stored format no row has leaves the menu as it was.
    Dictionary unknown;
    // The dictionary holds a format and no place. "Papyrus" matches no row, so the menu of the new
    // window stays at -1, as on a first opening.
    unknown.setValue(QStringLiteral("listformat"), QStringLiteral("Papyrus"));
    EXPECT_EQ(namedControl<PopUpMenu2>(reopen(unknown), "ListFormatMenu")->currentIndex(), -1);
}

TEST_F(ExportWindowTest, ANewDocumentIsListedWhenTheWindowIsActivated)
{
    document(QStringLiteral("One"));
    ExportWindow *window = exportWindow();
    document(QStringLiteral("Two"));
    // The activation is called directly, so the test does not depend on the window system to send
    // one. findText() gives -1 for a missing row, hence the comparison with 0.
    window->Event_Activate();
    EXPECT_GE(namedControl<DocumentSelector>(window, "DocumentSelector1")->findText(QStringLiteral("Two")), 0);
}

TEST_F(ExportWindowTest, TheLanguageTableRelabelsNineTexts)
{
    ExportWindow *window = ExportWindow::instance();
    QHash<QString, QString> table = {
        {"exporttitle", "Exportieren"}, {"exportcorantinedocument", "Dokument"},
        {"exportlistformat", "Listenformat"}, {"exporttextencoding", "Kodierung"},
        {"exportlineending", "Zeilenende"}, {"exportapplyoffset", "Versatz"},
        {"exportfolderpath", "Ordner"}, {"exportpreview", "Vorschau"}, {"exportexport", "Sichern"}};
    // The lookup holds the table by reference, so the changes made to it further down are seen by
    // the next SetLanguage() without setting a new lookup.
    Labels::setLookup([&table](const QString &key) -> std::optional<QString> {
        const auto found = table.constFind(key);
        return found == table.constEnd() ? std::nullopt : std::optional<QString>(*found);
    });
    window->SetLanguage();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Exportieren"));
    // Eight texts, which with the window title above make the nine that the table covers.
    const QStringList texts = {namedControl<QLabel>(window, "CorantineDocumentLabel")->text(), namedControl<QLabel>(window, "ListformatLabel")->text(),
                               namedControl<QLabel>(window, "TextEncodingLabel")->text(), namedControl<QLabel>(window, "LineEndingLabel")->text(),
                               namedControl<QCheckBox>(window, "ApplyOffsetOption")->text(), namedControl<QLabel>(window, "FolderPathLabel")->text(),
                               namedControl<QPushButton>(window, "PreviewButton")->text(), namedControl<QPushButton>(window, "ExportButton")->text()};
    EXPECT_EQ(texts, (QStringList{"Dokument", "Listenformat", "Kodierung", "Zeilenende", "Versatz",
                                  "Ordner", "Vorschau", "Sichern"}));
    // A key the lookup does not know leaves the control with the text it has: Preview still reads
    // "Vorschau" and does not fall back to English. Export has an entry, so it follows the table.
    table.remove(QStringLiteral("exportpreview"));
    table[QStringLiteral("exportexport")] = QStringLiteral("Export");
    window->SetLanguage();
    EXPECT_EQ(namedControl<QPushButton>(window, "PreviewButton")->text(), QStringLiteral("Vorschau"));
    EXPECT_EQ(namedControl<QPushButton>(window, "ExportButton")->text(), QStringLiteral("Export"));
    // This label is not among the nine, so neither call of SetLanguage() has touched it.
    EXPECT_EQ(namedControl<QLabel>(window, "LanguageLabel")->text(), QStringLiteral("Language"));
}

TEST_F(ExportWindowTest, TheHexDumpReportsItsProgressOnTheBar)
{
    BinaryField field;
    QSignalSpy reports(&field, &BinaryField::Progress);
    // 320 bytes give 20 lines, each closed by a line feed, so a line holds 16 bytes. The bar
    // starts at 0 and ends at 100, with a single step between them at this size.
    field.SetBinary(QByteArray(320, 'a'));
    QList<int> values;
    for (const QList<QVariant> &report : reports)
        values.append(report.at(0).toInt());
    EXPECT_EQ(values, (QList<int>{0, 40, 100}));
    EXPECT_EQ(field.toPlainText().count(u'\n'), 20);
    // Empty data still has to report 100, or a bar waiting for the end of the dump would not get
    // there.
    field.SetBinary({});
    EXPECT_TRUE(field.toPlainText().isEmpty());
    EXPECT_EQ(reports.last().at(0).toInt(), 100);
    // A tab is shown as the arrow U+279D, so the text in the field is not always character for
    // character what was passed in.
    field.SetText(QStringLiteral("a\tb"));
    EXPECT_EQ(field.toPlainText(), QStringLiteral("a\u279Db"));
}

} // namespace

TEST_F(ExportWindowTest, ALanguageSwitchRelabelsTheOpenWindow)
{
    ExportWindow *window = exportWindow();
    // Goes through the application and not through the window's SetLanguage(), so it shows that an
    // open window is reached by the switch without being told separately.
    app->switchLanguage(QStringLiteral("French"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Exportation"));
}

// Return presses Preview, the default button, where the key reaches the
// window; in an open popup it only closes the popup on its row.
TEST_F(ExportWindowTest, ReturnPressesPreviewButNotFromAnOpenPopup)
{
    document(QStringLiteral("Film.crn"), subripTitle);
    ExportWindow *window = exportWindow();
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("Subrip"));
    auto *ending = namedControl<PopUpMenu2>(window, "LineEndingMenu");
    // Starts on "Windows", so that ending on "Unix" proves the key took the row marked in the
    // popup.
    ending->Settext(QStringLiteral("Windows"));
    ending->setFocus();
    ending->showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // Marks the row in the popup's list without choosing it. The choice comes with the Return key,
    // which is sent to the list because the open popup is what receives keys.
    ending->view()->setCurrentIndex(ending->model()->index(ending->findText(QStringLiteral("Unix")), 0));
    QTest::keyClick(ending->view(), Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(ending->currentText(), QStringLiteral("Unix"));
    EXPECT_FALSE(window->isRunning());
    EXPECT_TRUE(namedControl<BinaryField>(window, "TextField")->toPlainText().isEmpty());

    // With the popup closed, the same key on the same menu goes on to the window and starts the
    // preview. The line feeds in the result show that the row chosen in the popup is in force.
    QTest::keyClick(ending, Qt::Key_Return);
    waitForPreview(window);
    EXPECT_EQ(namedControl<BinaryField>(window, "TextField")->toPlainText(),
              QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nA\nB\n"));
}

// A language switch relabels at once what the window says itself, and the
// untitled documents it lists, the chosen one still chosen and nothing told.
TEST_F(ExportWindowTest, ALanguageSwitchRelabelsTheNoteAndTheUntitledDocumentsAtOnce)
{
    // The texts below depend on the language, so it is set here instead of relying on what an
    // earlier test left.
    app->switchLanguage(QStringLiteral("English"));
    document(QStringLiteral("Untitled 1"));
    // The second document is the one chosen, so a list that was refilled and fell back to its
    // first row would be noticed.
    Main *second = document(QStringLiteral("Untitled 2"));
    ExportWindow *window = exportWindow();
    auto *documents = namedControl<DocumentSelector>(window, "DocumentSelector1");
    documents->SetDocument(second);
    namedControl<PopUpMenu2>(window, "ListFormatMenu")->Settext(QStringLiteral("SAMI"));
    auto *note = namedControl<QLabel>(window, "HelpLabel");
    ASSERT_EQ(note->text(), QStringLiteral("The format fixes its own line ends."));
    // Attached after the document and the format are chosen, so it counts only changes that come
    // from the language switches. A change told there would withdraw a finished preview for no
    // reason.
    QSignalSpy changes(documents, &PopUpMenu2::Change);

    const struct {
        const char *language, *note, *chosen;
    } cases[] = {{"German", "Das Format legt seine Zeilenenden selbst fest.", "Unbenannt 2"},
                 {"English", "The format fixes its own line ends.", "Untitled 2"}};
    for (const auto &c : cases) {
        app->switchLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(note->text(), QString::fromUtf8(c.note)) << c.language;
        EXPECT_EQ(documents->currentText(), QString::fromLatin1(c.chosen)) << c.language;
        // The name changes with the language while the document behind it stays the same, so the
        // pointer is compared as well as the text.
        EXPECT_EQ(documents->GetDocument(false), second) << c.language;
    }
    EXPECT_EQ(changes.count(), 0);
}

namespace {

// In every format and both languages each control the window shows lies
// inside the window, which keeps its designed width, and the offset field
// shows a whole timecode, a negative one too.
TEST_F(ExportWindowTest, EveryShownControlStaysInsideTheWindowInEveryFormat)
{
    document(QStringLiteral("Film.crn"), subripTitle);
    ExportWindow *window = exportWindow();
    auto *formats = namedControl<PopUpMenu2>(window, "ListFormatMenu");
    auto *offset = namedControl<QLineEdit>(window, "ApplyOffsetField");
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("German")}) {
        app->switchLanguage(language);
        for (int row = 0; row < formats->count(); ++row) {
            const QString format = formats->itemText(row);
            formats->Settext(format);
            // The new set of controls has to be laid out before positions are compared.
            QApplication::processEvents();
            const QWidget *content = window->centralWidget();
            const QRect room = content->rect();
            // Only direct children are taken, because their geometry is in the coordinates of the
            // central widget, the same as those of its rect(). Widgets nested deeper would be
            // measured from their own parents.
            for (QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (control->isVisibleTo(content))
                    EXPECT_TRUE(room.contains(control->geometry()))
                        << language.toStdString() << ", " << format.toStdString() << ": "
                        << control->objectName().toStdString() << " at " << control->x() << "+"
                        << control->width() << " in " << room.width();
            }
            // No preview runs in this test, so the widening for a hex dump plays no part and 500
            // holds for binary formats too.
            EXPECT_EQ(window->width(), 500) << language.toStdString() << ", " << format.toStdString();
        }
    }
    formats->Settext(QStringLiteral("STL Text"));
    for (const QString &timecode : {QStringLiteral("00:00:00:00"), QStringLiteral("-10:00:00:00")}) {
        offset->setText(timecode);
        // The room for text is the field's width less the frame on both sides and 4 pixels more. A
        // field 100 wide with a frame of 2 would leave 100 - 4 - 4 = 92 for the timecode.
        const int room = offset->width() - 2 * offset->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
        EXPECT_LE(offset->fontMetrics().horizontalAdvance(timecode), room) << timecode.toStdString();
    }
}

} // namespace

/*
 * Drives the spotting tool window through its own controls, then checks the text, undo history and
 * window order of the documents it worked on. The expected texts use \r as the line break and an
 * empty line between titles. spotting() refreshes the shared window's document lists, so a test
 * opens its documents first, while reopen() forces a new window built from chosen settings. The
 * settings live in app->spottingdict and outlive a window, because closing writes them back.
 * CreateNewFileOption decides whether a command edits the selected document or a copy, so most
 * command tests state it through spotting().
 */
#include "LanguageTable.h"
#include "DocumentWindowsFixture.h"
#include "NamedControl.h"

#include "app/App.h"
#include "export/DocumentSelector.h"
#include "tools/SpottingWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The second title lasts a single frame (05:00 to 05:01), which makes it the one the flash tool
// removes. Neither title has a "/file" line, so the name tools have a known starting point too.
const QString twoTitles = QStringLiteral("/tc 00:00:01:00 00:00:03:00\rFirst\r\r"
                                         "/tc 00:00:05:00 00:00:05:01\rSecond");

class SpottingWindowTest : public DocumentWindowsFixture {
protected:
    // The window, its selectors listing the documents open now, working in place.
    SpottingWindow *spotting(bool createNew = false)
    {
        // instance() hands back the window that is already open, if there is one, so its lists may
        // be out of date. Event_Activate() refills them; a document opened after this call needs
        // another activation to be listed.
        SpottingWindow *window = SpottingWindow::instance();
        window->Event_Activate();
        namedControl<QCheckBox>(window, "CreateNewFileOption")->setChecked(createNew);
        return window;
    }

    // Gives a window built from the stored settings; std::nullopt stands for a first use with
    // nothing stored.
    SpottingWindow *reopen(const std::optional<Dictionary> &stored)
    {
        // The old window has to go first. Closing writes its own settings into app->spottingdict,
        // which would overwrite the value assigned below, and instance() would return the old
        // window instead of reading the settings.
        if (SpottingWindow *open = SpottingWindow::current())
            closeNow(open);
        app->spottingdict = stored;
        return SpottingWindow::instance();
    }
};

TEST_F(SpottingWindowTest, TheFirstUseShowsTheInitialControls)
{
    SpottingWindow *window = reopen(std::nullopt);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Spotting"));
    EXPECT_EQ(window->width(), 459);
    // The menu bar takes part of the window's height and its size depends on the platform style,
    // so it is subtracted to leave the fixed height of the content.
    EXPECT_EQ(window->height() - window->menuBar()->sizeHint().height(), 587);
    EXPECT_TRUE(namedControl<QCheckBox>(window, "CreateNewFileOption")->isChecked());
    EXPECT_TRUE(namedControl<QCheckBox>(window, "SelectionOnlyCheckbox")->isChecked());
    EXPECT_TRUE(namedControl<QCheckBox>(window, "RemoveUnreferencedTitlesOption")->isChecked());
    EXPECT_EQ(namedControl<QLineEdit>(window, "OffsetField")->text(), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(namedControl<QLineEdit>(window, "ChangeFrameRateReferenceFied")->text(), QStringLiteral("00:00:00:00"));
    const QStringList rates = {"23.98", "24", "25", "29.97 DF", "29.97 NDF", "30", "50", "59.94"};
    for (int index = 0; index < 2; ++index) {
        // Both rate menus carry the same name, so the third argument of namedControl picks one.
        // Index 0 is the source rate and index 1 the target rate, as the stored "sourcerate" and
        // "targetrate" confirm in the next test.
        EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", index)->index, index);
        EXPECT_EQ(rowsOf(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", index)), rates);
        EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", index)->currentText(), QStringLiteral("24"));
    }
    EXPECT_EQ(rowsOf(namedControl<PopUpMenu2>(window, "TimeMenu")), (QStringList{"Constant Framecount", "Constant Time"}));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TimeMenu")->currentIndex(), 1);
    // With no document open the selector stays empty, which is also why both rate menus show their
    // initial 24 rather than a document's rate.
    EXPECT_EQ(namedControl<DocumentSelector>(window, "DocumentSelector1")->count(), 0);
    EXPECT_EQ(SpottingWindow::instance(), window);
}

TEST_F(SpottingWindowTest, ClosingStoresEveryControlAndReopeningRestoresIt)
{
    SpottingWindow *window = reopen(std::nullopt);
    namedControl<QCheckBox>(window, "CreateNewFileOption")->setChecked(false);
    namedControl<QLineEdit>(window, "OffsetField")->setText(QStringLiteral("-01:00:00:00"));
    namedControl<QCheckBox>(window, "SelectionOnlyCheckbox")->setChecked(false);
    namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 0)->Settext(QStringLiteral("25"));
    // The row is found without regard to case: "29.97 df" selects "29.97 DF", and the row's own
    // spelling is what gets stored and shown again later.
    namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 1)->Settext(QStringLiteral("29.97 df"));
    namedControl<PopUpMenu2>(window, "TimeMenu")->setListIndex(0);
    namedControl<QLineEdit>(window, "ChangeFrameRateReferenceFied")->setText(QStringLiteral("10:00:00:00"));
    namedControl<QCheckBox>(window, "RemoveUnreferencedTitlesOption")->setChecked(false);
    EXPECT_TRUE(window->_FileCLose_Action());
    // Deletion of the closed window is deferred, and no event loop runs here to carry it out.
    // Without this call current() could still find the old window, and the checks after reopening
    // would read its controls instead of restored ones.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SpottingWindow::current(), nullptr);

    ASSERT_TRUE(app->spottingdict.has_value());
    const Dictionary stored = *app->spottingdict;
    // The order of the keys is compared as well as their names. The rate settings sit in a
    // dictionary of their own under "changeframerate".
    EXPECT_EQ(stored.keys(), (QStringList{"top", "left", "createnewfile", "offsettimecode", "changeframerate",
                                          "removeunreferencedtitles"}));
    const Dictionary rates = stored.value(QStringLiteral("changeframerate")).toDictionary();
    // "timemoce" is the key as it is stored, so it has to keep this spelling for saved settings to
    // be found. Its value is a code, "constantframecount", and not the row text, so it does not
    // depend on the language of the menu.
    EXPECT_EQ(rates.keys(), (QStringList{"sourcerate", "targetrate", "timemoce"}));
    EXPECT_EQ(rates.value(QStringLiteral("targetrate")).toString(), QStringLiteral("29.97 DF"));
    EXPECT_EQ(rates.value(QStringLiteral("timemoce")).toString(), QStringLiteral("constantframecount"));

    window = SpottingWindow::instance();
    EXPECT_FALSE(namedControl<QCheckBox>(window, "CreateNewFileOption")->isChecked());
    EXPECT_EQ(namedControl<QLineEdit>(window, "OffsetField")->text(), QStringLiteral("-01:00:00:00"));
    EXPECT_FALSE(namedControl<QCheckBox>(window, "SelectionOnlyCheckbox")->isChecked());
    EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 0)->currentText(), QStringLiteral("25"));
    EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 1)->currentText(), QStringLiteral("29.97 DF"));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TimeMenu")->currentIndex(), 0);
    // The reference field is the exception to restoring: it was set to 10:00:00:00, but the rate
    // dictionary has no entry for it, so a new window starts again at zero.
    EXPECT_EQ(namedControl<QLineEdit>(window, "ChangeFrameRateReferenceFied")->text(), QStringLiteral("00:00:00:00"));
    EXPECT_FALSE(namedControl<QCheckBox>(window, "RemoveUnreferencedTitlesOption")->isChecked());
}

TEST_F(SpottingWindowTest, TheStoredTimeModeIsReadAsCodeOrAsRowText)
{
    // Pairs a stored mode with the row it must select. Codes and row texts are both accepted, and
    // an unknown text or a value of another type falls back to row 1, the initial "Constant Time".
    const struct {
        Value timemoce;
        int row;
    } cases[] = {
        {QStringLiteral("constantframecount"), 0},
        {QStringLiteral("CONSTANTTIME"), 1},
        {QStringLiteral("Constant Framecount"), 0}, // the row text stored before
        {QStringLiteral("Konstante Bildzahl"), 1},   // no such row: the initial mode
        {0, 1},                                      // not a text
    };
    for (const auto &c : cases) {
        Dictionary rates;
        rates.setValue(QStringLiteral("timemoce"), c.timemoce);
        // 48 is not among the rows of the rate menu, so the source menu must fall back to 24
        // instead of showing an unlisted rate. The other settings are left out of the dictionary,
        // so the window must also open from an incomplete one.
        rates.setValue(QStringLiteral("sourcerate"), QStringLiteral("48"));
        Dictionary stored;
        stored.setValue(QStringLiteral("changeframerate"), rates);
        SpottingWindow *window = reopen(stored);
        EXPECT_EQ(namedControl<PopUpMenu2>(window, "TimeMenu")->currentIndex(), c.row) << c.timemoce.toString().toStdString();
        EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 0)->currentText(), QStringLiteral("24"));
    }
}

TEST_F(SpottingWindowTest, RelabellingKeepsTextsTheTableLacksAndTheChosenMode)
{
    SpottingWindow *window = reopen(std::nullopt);
    // Row 0 is not the initial row, so the checks below can tell a kept choice from a menu that
    // was reset while its rows were replaced.
    namedControl<PopUpMenu2>(window, "TimeMenu")->setListIndex(0);
    useLanguage({{"spottingtitle", "Zeiten"},
                 {"spottingconstanttime", "Konstante Zeit"},
                 {"spottingrun", "Los"},
                 {"SpottingUpdateTimecodeHelp", "Hilfe"}});
    window->SetLanguage();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zeiten"));
    EXPECT_EQ(namedControl<QPushButton>(window, "OffsetTimeCodeRunButton")->text(), QStringLiteral("Los"));
    EXPECT_EQ(namedControl<QPushButton>(window, "UpdateTimecodeRunButton")->text(), QStringLiteral("Los"));
    EXPECT_EQ(namedControl<QLabel>(window, "updatetimecodehelp")->text(), QStringLiteral("Hilfe"));
    // The table has no text for the first mode, so that row keeps its English text beside the
    // translated one, and the chosen row stays 0.
    EXPECT_EQ(rowsOf(namedControl<PopUpMenu2>(window, "TimeMenu")), (QStringList{"Constant Framecount", "Konstante Zeit"}));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TimeMenu")->currentIndex(), 0);

    // This table lacks the run and mode texts, which shows two different fallbacks. Buttons keep
    // the text they last had, here "Los" from the previous table, whereas the mode rows go back to
    // their built-in English, so "Konstante Zeit" becomes "Constant Time" again.
    useLanguage({{"spottingtitle", "Temps"}});
    window->SetLanguage();
    EXPECT_EQ(namedControl<QPushButton>(window, "ChangeFramerateRunButton")->text(), QStringLiteral("Los"));
    EXPECT_EQ(rowsOf(namedControl<PopUpMenu2>(window, "TimeMenu")), (QStringList{"Constant Framecount", "Constant Time"}));
    EXPECT_EQ(namedControl<QGroupBox>(window, "offsettimecodegroup1")->title(), QStringLiteral("Remove Flash titles"));
    EXPECT_EQ(namedControl<QPushButton>(window, "OffsetTimeCodeRunButton1")->text(), QStringLiteral("Los"));
    EXPECT_EQ(namedControl<QLabel>(window, "referencefilelabel1")->text(), QStringLiteral("Reference"));
    EXPECT_EQ(namedControl<QLabel>(window, "StaticText3")->text(), QStringLiteral(">"));

    // The flash group and the frame-rate group's reference speak the table too.
    useLanguage({{"spottingremoveflash", "Blitztitel entfernen"},
                 {"spottingremoveflashhelp", "Entfernt kurze Titel."},
                 {"spottingreferencefile", "Referenz"},
                 {"spottingrun", "Start"}});
    window->SetLanguage();
    EXPECT_EQ(namedControl<QGroupBox>(window, "offsettimecodegroup1")->title(), QStringLiteral("Blitztitel entfernen"));
    EXPECT_EQ(namedControl<QLabel>(window, "updatetimecodehelp1")->text(), QStringLiteral("Entfernt kurze Titel."));
    EXPECT_EQ(namedControl<QPushButton>(window, "OffsetTimeCodeRunButton1")->text(), QStringLiteral("Start"));
    EXPECT_EQ(namedControl<QLabel>(window, "referencefilelabel1")->text(), QStringLiteral("Referenz"));
    // Both reference labels, in the timecode and the frame-rate group, take their text from the
    // one key "spottingreferencefile".
    EXPECT_EQ(namedControl<QLabel>(window, "referencefilelabel")->text(), QStringLiteral("Referenz"));
}

TEST_F(SpottingWindowTest, TheFrameRateChangeStartsAtTheDocumentsRate)
{
    Main *pal = document(QStringLiteral("PAL"), twoTitles);
    // The rate is set before the window is built, because a new window without stored rates takes
    // both its source and its target rate from the chosen document.
    pal->style->framerate = QStringLiteral("25");
    SpottingWindow *window = reopen(std::nullopt);
    EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 0)->currentText(), QStringLiteral("25"));
    EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 1)->currentText(), QStringLiteral("25"));

    // Another document chosen: its rate is the source; the target stays.
    namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 1)->Settext(QStringLiteral("24"));
    Main *ntsc = document(QStringLiteral("NTSC"), twoTitles);
    ntsc->style->framerate = QStringLiteral("29.97 DF");
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(ntsc);
    EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 0)->currentText(), QStringLiteral("29.97 DF"));
    EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 1)->currentText(), QStringLiteral("24"));

    // A stored target is kept; a stored source gives way to the document's.
    Dictionary rates;
    rates.setValue(QStringLiteral("sourcerate"), QStringLiteral("30"));
    rates.setValue(QStringLiteral("targetrate"), QStringLiteral("23.98"));
    Dictionary stored;
    stored.setValue(QStringLiteral("changeframerate"), rates);
    window = reopen(stored);
    // Two documents are open and the test does not fix which one the new window selects, so it
    // asks the selector. Their rates are 25 and 29.97 DF, so the stored source rate of 30 cannot
    // pass by accident in either case.
    const QString chosen = namedControl<DocumentSelector>(window, "DocumentSelector1")->GetDocument(false)->style->framerate;
    EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 0)->currentText(), chosen);
    EXPECT_EQ(namedControl<SpottingWindow::TCMenu>(window, "TCMenu", 1)->currentText(), QStringLiteral("23.98"));
}

TEST_F(SpottingWindowTest, EachToolChangesTheDocumentInPlaceAndUndoRestoresIt)
{
    // One run of a tool: set prepares the controls, button finds the one to click, and result is
    // the full text expected afterwards. Both are functions of the window because a new window is
    // made for each case.
    struct Case {
        const char *name;
        std::function<void(SpottingWindow *)> set;
        std::function<QPushButton *(SpottingWindow *)> button;
        QString result;
        bool named = false; // the titles carry "/file" lines
    };
    // Offset: 00:00:01:00 less ten seconds passes midnight and wraps to 23:59:51:00. Frame rate:
    // with a constant frame count, 00:00:05:00 at 25 is 125 frames, which at 24 is five seconds
    // and five frames, 00:00:05:05. Flash: the one-frame second title goes, together with the
    // empty line before it. Names: added names are four-digit numbers counted in title order from
    // 0001.
    const Case cases[] = {
        {"offset",
         [](SpottingWindow *w) {
             namedControl<QLineEdit>(w, "OffsetField")->setText(QStringLiteral("-00:00:10:00"));
             namedControl<QCheckBox>(w, "SelectionOnlyCheckbox")->setChecked(false);
         },
         [](SpottingWindow *w) { return namedControl<QPushButton>(w, "OffsetTimeCodeRunButton"); },
         "/tc 23:59:51:00 23:59:53:00\rFirst\r\r/tc 23:59:55:00 23:59:55:01\rSecond"},
        {"frame rate",
         [](SpottingWindow *w) {
             namedControl<SpottingWindow::TCMenu>(w, "TCMenu", 0)->Settext(QStringLiteral("25"));
             namedControl<SpottingWindow::TCMenu>(w, "TCMenu", 1)->Settext(QStringLiteral("24"));
             namedControl<PopUpMenu2>(w, "TimeMenu")->setListIndex(0);
         },
         [](SpottingWindow *w) { return namedControl<QPushButton>(w, "ChangeFramerateRunButton"); },
         "/tc 00:00:01:01 00:00:03:03\rFirst\r\r/tc 00:00:05:05 00:00:05:06\rSecond"},
        {"flash", [](SpottingWindow *w) { namedControl<QCheckBox>(w, "SelectionOnlyCheckbox")->setChecked(false); },
         [](SpottingWindow *w) { return namedControl<QPushButton>(w, "OffsetTimeCodeRunButton1"); }, "/tc 00:00:01:00 00:00:03:00\rFirst"},
        {"add names", [](SpottingWindow *) {}, [](SpottingWindow *w) { return namedControl<QPushButton>(w, "FilenameAddButton"); },
         "/file 0001\r/tc 00:00:01:00 00:00:03:00\rFirst\r\r/file 0002\r/tc 00:00:05:00 00:00:05:01\rSecond"},
        {"remove names", [](SpottingWindow *) {}, [](SpottingWindow *w) { return namedControl<QPushButton>(w, "FilenameRemoveButton"); },
         "/tc 00:00:01:00 00:00:03:00\rFirst\r\r/tc 00:00:05:00 00:00:05:01\rSecond", true},
    };
    for (const Case &c : cases) {
        // Puts "/file a" before the first title and "/file b" after the empty line that starts the
        // second, so removing the names must give exactly twoTitles. replace() changes its string
        // in place, hence the copy of the constant.
        const QString original = c.named ? "/file a\r" + QString(twoTitles).replace("\r\r", "\r\r/file b\r") : twoTitles;
        Main *target = document(QStringLiteral("Target"), original);
        SpottingWindow *window = spotting();
        c.set(window);
        QTest::mouseClick(c.button(window), Qt::LeftButton);
        EXPECT_EQ(textOf(target), c.result) << c.name;
        EXPECT_TRUE(target->HasChanged()) << c.name;
        // The click went to the tool window, yet the changed document must end up in front.
        EXPECT_EQ(WindowOrder::instance().front(), target) << c.name;
        EXPECT_FALSE(ui().waitCursor()) << c.name;
        // A run is one step in the title list's history, however many titles it changed, so a
        // single undo must bring back the whole original text.
        target->Titlelist()->undo();
        EXPECT_EQ(textOf(target), original) << c.name;
        // Closing stores the current settings, so the next case's window starts with what this one
        // left. That is why the flash case unchecks SelectionOnlyCheckbox itself instead of
        // relying on the offset case before it.
        closeNow(window);
        target->CloseAnyway();
    }
}

TEST_F(SpottingWindowTest, OneUndoTakesBackARunMadeWhileTheUserWasTyping)
{
    Main *target = document(QStringLiteral("Target"), QString());
    target->Titlelist()->setFocus();
    // The title is typed key by key, so the undo history already holds typing that is still in
    // progress when the tool runs.
    QTest::keyClicks(target->Titlelist(), QStringLiteral("/tc 00:00:01:00 00:00:03:00"));
    QTest::keyClick(target->Titlelist(), Qt::Key_Return);
    QTest::keyClicks(target->Titlelist(), QStringLiteral("Hello"));
    const QString typed = textOf(target);
    SpottingWindow *window = spotting();
    namedControl<QLineEdit>(window, "OffsetField")->setText(QStringLiteral("00:00:10:00"));
    namedControl<QPushButton>(window, "OffsetTimeCodeRunButton")->click();
    EXPECT_EQ(textOf(target), "/tc 00:00:11:00 00:00:13:00\rHello");
    // The undo goes through the menu command, as a user would do it. It must take back the offset
    // and stop there: the run may not merge with the typing before it, or "Hello" would vanish
    // too.
    EXPECT_TRUE(target->Titlelist()->runMenuHandler(QStringLiteral("EditUndo"), 0));
    EXPECT_EQ(textOf(target), typed);
}

TEST_F(SpottingWindowTest, SelectionOnlyMovesTheTitleAtTheCaret)
{
    Main *target = document(QStringLiteral("Target"), twoTitles);
    // The first title takes positions 0 to 32 and the two line breaks 33 and 34, so position 40
    // lies in the timecode line of the second title. A caret without selected text is enough to
    // pick a title.
    target->Titlelist()->textControl().setSelection(40, 0); // inside the second title
    SpottingWindow *window = spotting();
    // Spaces are accepted between the parts of a timecode: this reads as ten seconds and moves
    // 00:00:05:00 to 00:00:15:00, while the first title stays put.
    namedControl<QLineEdit>(window, "OffsetField")->setText(QStringLiteral("00 00 10 00"));
    namedControl<QPushButton>(window, "OffsetTimeCodeRunButton")->click();
    EXPECT_EQ(textOf(target), "/tc 00:00:01:00 00:00:03:00\rFirst\r\r/tc 00:00:15:00 00:00:15:01\rSecond");
}

TEST_F(SpottingWindowTest, CreateNewFileWorksOnAChangedCopy)
{
    Main *chosen = document(QStringLiteral("List.crn"), twoTitles);
    SpottingWindow *window = spotting(true);
    namedControl<QCheckBox>(window, "SelectionOnlyCheckbox")->setChecked(false);
    namedControl<QLineEdit>(window, "OffsetField")->setText(QStringLiteral("01:00:00:00"));
    namedControl<QPushButton>(window, "OffsetTimeCodeRunButton")->click();

    EXPECT_EQ(textOf(chosen), twoTitles);
    EXPECT_FALSE(chosen->HasChanged());
    // The front window may be of another class, in which case the cast gives null. The assertions
    // stop the test before the pointer is used, and before the original is mistaken for its copy.
    auto *copy = qobject_cast<Main *>(WindowOrder::instance().front());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, chosen);
    // The copy's title drops the extension before adding the suffix: "List.crn" becomes
    // "List_copy".
    EXPECT_EQ(copy->windowTitle(), QStringLiteral("List_copy"));
    EXPECT_TRUE(copy->isVisible());
    EXPECT_TRUE(copy->HasChanged());
    const QString moved = "/tc 01:00:01:00 01:00:03:00\rFirst\r\r/tc 01:00:05:00 01:00:05:01\rSecond";
    EXPECT_EQ(textOf(copy), moved);
    // In a copy there is no earlier state to return to, so undo must leave the moved text alone.
    // This differs from a run in place, which undo takes back.
    copy->Titlelist()->undo(); // the copy's history starts after the run
    EXPECT_EQ(textOf(copy), moved);
}

TEST_F(SpottingWindowTest, UpdateTimecodeTakesTheReferencePointsThenSorts)
{
    // The titles are out of order on purpose. Names "a" and "b" have timecodes in the reference,
    // while "c" has none there and is dropped, as removing unreferenced titles is the initial
    // setting.
    Main *target = document(QStringLiteral("Target"), "/file b\rsecond\r\r/file a\rfirst\r\r/file c\rloose");
    document(QStringLiteral("Ref"), "/file a\r/tc 10:00:01:00 10:00:02:00\rA\r\r"
                                    "/file b\r/tc 10:00:03:00 10:00:04:00\rB");
    SpottingWindow *window = spotting();
    // With two documents open, both selectors are set by name so that neither depends on what the
    // window preselected.
    namedControl<DocumentSelector>(window, "ReferenceSelector")->Settext(QStringLiteral("Ref"));
    namedControl<DocumentSelector>(window, "DocumentSelector1")->Settext(QStringLiteral("Target"));
    namedControl<QPushButton>(window, "UpdateTimecodeRunButton")->click();
    EXPECT_EQ(textOf(target), "/tc 10:00:01:00 10:00:02:00\r/file a\rfirst\r\r"
                              "/tc 10:00:03:00 10:00:04:00\r/file b\rsecond");
    // The run leaves two undo steps. The first undo takes back the sorting: "b" stands before "a"
    // again, but the timecodes remain and "c" is still missing. The second restores the names
    // without timecodes and brings "c" back.
    target->Titlelist()->undo();
    EXPECT_EQ(textOf(target), "/tc 10:00:03:00 10:00:04:00\r/file b\rsecond\r\r"
                              "/tc 10:00:01:00 10:00:02:00\r/file a\rfirst");
    target->Titlelist()->undo();
    EXPECT_EQ(textOf(target), "/file b\rsecond\r\r/file a\rfirst\r\r/file c\rloose");
}

TEST_F(SpottingWindowTest, WithoutADocumentNothingHappens)
{
    SpottingWindow *window = spotting(true);
    // Counted after the tool window exists, so it is included. With the copy option on, a command
    // that ran without a document would show up as an extra window.
    const int windows = WindowOrder::instance().count();
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->click();
    EXPECT_EQ(WindowOrder::instance().count(), windows);

    // A document closed while it is listed is gone as well.
    Main *closed = document(QStringLiteral("Gone"), twoTitles);
    // Activation puts the document in the selector before it is closed. The deferred deletion is
    // then carried out, so the click below meets a choice whose document no longer exists and must
    // not make a copy of it.
    window->Event_Activate();
    closed->CloseAnyway();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    namedControl<QPushButton>(window, "OffsetTimeCodeRunButton")->click();
    EXPECT_EQ(WindowOrder::instance().count(), windows);
}

TEST_F(SpottingWindowTest, UpdateWithoutAReferenceLeavesTheCopyAsMade)
{
    Main *chosen = document(QStringLiteral("Only"), twoTitles);
    SpottingWindow *window = spotting(true);
    // Index -1 clears the choice, so the command has a document to copy but no reference to take
    // timecodes from. The copy is still made and shown, with its text unchanged.
    namedControl<DocumentSelector>(window, "ReferenceSelector")->setCurrentIndex(-1);
    namedControl<QPushButton>(window, "UpdateTimecodeRunButton")->click();
    auto *copy = qobject_cast<Main *>(WindowOrder::instance().front());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, chosen);
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(textOf(copy), twoTitles);
}

TEST_F(SpottingWindowTest, ToolsSpottingShowsTheOneWindow)
{
    // Connects the menu command to the window and therefore has to come before the handler is run.
    // Running the command a second time must return to the same window instead of building
    // another.
    SpottingWindow::bindMenuItems(*app);
    EXPECT_TRUE(app->runMenuHandler(QStringLiteral("ToolsSpotting"), 0));
    SpottingWindow *window = SpottingWindow::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(app->runMenuHandler(QStringLiteral("ToolsSpotting"), 0));
    EXPECT_EQ(SpottingWindow::current(), window);
}

} // namespace

#include "document/FindFixture.h"
#include "NamedControl.h"
#include "platform/ScriptedScreens.h"

#include "controls/FindEditField.h"
#include "controls/PopUpMenu2.h"
#include "shell/TitleListDocument.h"
#include "shell/TitleListWindow.h"
#include "titles/StringTitleControl.h"
#include "titles/TitleListEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

class FindWindowTest : public FindFixture {
protected:
    // The document window's Find or Replace command, then typed texts.
    FindWindow *command(Main *window, bool replace, const QString &find, const QString &replacement = {})
    {
        replace ? window->_EditReplace_Action() : window->_EditFind_Action();
        QCoreApplication::processEvents(); // a new window shows once the queued events are handled
        FindWindow *dialog = shownWindow<FindWindow>();
        if (!dialog)
            return nullptr;
        type(namedControl<FindEditField>(dialog, "FindText"), find);
        type(namedControl<FindEditField>(dialog, "ReplaceText"), replacement);
        return dialog;
    }

    // Types text; a completion offered at the end is taken back with a backspace.
    static void type(FindEditField *field, const QString &text)
    {
        QTest::keyClicks(field, text);
        if (field->hasSelectedText())
            QTest::keyClick(field, Qt::Key_Backspace);
    }
};

TEST_F(FindWindowTest, OpensFromTheStateTheApplicationKeeps)
{
    app->findtext = QStringLiteral("last");
    app->replacetext = QStringLiteral("other");
    app->findwhere = 2;
    app->capitalcheck = true;
    open(QStringLiteral("text"))->_EditReplace_Action();
    QCoreApplication::processEvents();
    FindWindow *dialog = shownWindow<FindWindow>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(namedControl<FindEditField>(dialog, "FindText")->text(), QStringLiteral("last"));
    EXPECT_EQ(namedControl<FindEditField>(dialog, "ReplaceText")->text(), QStringLiteral("other"));
    EXPECT_TRUE(namedControl<QPushButton>(dialog, "FindButton")->isEnabled());
    EXPECT_EQ(namedControl<PopUpMenu2>(dialog, "FindKindMenu")->currentIndex(), 2);
    EXPECT_EQ(namedControl<PopUpMenu2>(dialog, "FindKindMenu")->itemText(0), QStringLiteral("From here"));
    EXPECT_TRUE(namedControl<QCheckBox>(dialog, "CapitalCheck")->isChecked());
    // The window's own texts from the table.
    EXPECT_EQ(namedControl<QLabel>(dialog, "FindLabel")->text(), QStringLiteral("Search"));
    EXPECT_EQ(namedControl<QLabel>(dialog, "ReplaceLabel")->text(), QStringLiteral("Replace")); // "replace" is the same key
    EXPECT_EQ(namedControl<QCheckBox>(dialog, "CapitalCheck")->text(), QStringLiteral("Case sensitive"));
    EXPECT_EQ(namedControl<QPushButton>(dialog, "CancelButton")->text(), QStringLiteral("Stop"));
    EXPECT_EQ(namedControl<QPushButton>(dialog, "ReplaceAllButton")->text(), QStringLiteral("Replace all"));
    EXPECT_EQ(namedControl<QPushButton>(dialog, "FindButton")->text(), QStringLiteral("Search"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Replace"));
}

TEST_F(FindWindowTest, ClosingKeepsTheTypedStateInTheApplication)
{
    FindWindow *dialog = command(open(QStringLiteral("text")), false, QStringLiteral("a\\nb"),
                                 QStringLiteral("c\\Nd"));
    ASSERT_NE(dialog, nullptr);
    namedControl<PopUpMenu2>(dialog, "FindKindMenu")->setListIndex(1);
    dialog->setGeometry(QRect(QPoint(40, 50), dialog->size()));
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(shownWindow<FindWindow>(), nullptr);
    EXPECT_EQ(app->findtext, QStringLiteral("a\\nb"));
    EXPECT_EQ(app->replacetext, QStringLiteral("c\\Nd")); // kept though out of sight
    EXPECT_EQ(app->findwhere, 1);
    EXPECT_FALSE(app->capitalcheck);
    EXPECT_EQ(QPoint(app->findleft, app->findtop), QPoint(40, 50));
}

// Find and Replace open where the last one closed (the stored place is the
// content's: the frame stands around it), kept on the screen, whatever
// window is in front; over the document they search the first time and
// when that place is off the screen, kept on the screen too. Without a
// document they stand at the stored place, the start's the first time.
TEST_F(FindWindowTest, EachOpeningStandsWhereTheLastClosedOrOverItsDocument)
{
    ScriptedScreens screens;
    screens.setSizes({QSize(1600, 1000)});
    screens.setAvailable(QRect(0, 30, 1600, 970));
    Screens *previous = Screens::setCurrent(&screens);
    enum class At { Stored, OverDocument, BottomRight };
    struct Case {
        const char *what;
        std::optional<QPoint> stored; // none: no window closed yet
        QRect document;               // null: no document
        At at;
    };
    const Case cases[] = {
        {"the first time, over a document", {}, {900, 300, 600, 400}, At::OverDocument},
        {"the first time, over a document at the bottom right corner", {}, {1300, 850, 600, 400}, At::BottomRight},
        {"where it was left, a document in front", QPoint(200, 150), {900, 300, 600, 400}, At::Stored},
        {"where it was left, over the document", QPoint(950, 400), {900, 300, 600, 400}, At::Stored},
        {"left partly off the screen", QPoint(1500, 950), {20, 100, 500, 300}, At::BottomRight},
        {"left off the screen", QPoint(3000, 2000), {20, 100, 500, 300}, At::OverDocument},
        {"left above the screen", QPoint(300, -500), {20, 100, 500, 300}, At::OverDocument},
        {"the first time, no document", {}, {}, At::Stored},
        {"where it was left, no document", QPoint(200, 150), {}, At::Stored},
    };
    for (const bool replace : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (replace ? ", Replace" : ", Find"));
            app->findplacestored = c.stored.has_value();
            const QPoint stored = c.stored.value_or(QPoint(120, 90)); // the start's
            app->findleft = stored.x();
            app->findtop = stored.y();
            Main *window = open(QStringLiteral("text"));
            window->setGeometry(c.document);
            if (c.document.isNull()) {
                for (const QPointer<Main> &each : windows)
                    each->hide();
            }
            FindWindow::instanceTakingKeys()->showreplace(replace, QString());
            QCoreApplication::processEvents();
            FindWindow *dialog = shownWindow<FindWindow>();
            ASSERT_NE(dialog, nullptr);
            const QRect placed = dialog->geometry();
            // The title bar is on the screen; a border beyond an edge does no harm.
            EXPECT_TRUE(screens.mainAvailable().contains(placed));
            EXPECT_GE(dialog->frameGeometry().top(), screens.mainAvailable().top());
            switch (c.at) {
            case At::Stored:
                EXPECT_EQ(placed.topLeft(), stored);
                break;
            case At::OverDocument:
                EXPECT_LE((placed.center() - window->frameGeometry().center()).manhattanLength(), 1)
                    << placed.x() << "," << placed.y();
                break;
            case At::BottomRight:
                EXPECT_EQ(placed.right(), 1599);
                EXPECT_EQ(placed.bottom(), 999);
                break;
            }
            dialog->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(QPoint(app->findleft, app->findtop), placed.topLeft());
            EXPECT_TRUE(app->findplacestored);
        }
    }
    Screens::setCurrent(previous);
}

// Find moved away from its document, closed and opened again, stands where
// it was moved to.
TEST_F(FindWindowTest, AWindowMovedAwayOpensAgainWhereItWasMoved)
{
    ScriptedScreens screens;
    screens.setSizes({QSize(1600, 1000)});
    Screens *previous = Screens::setCurrent(&screens);
    Main *window = open(QStringLiteral("text"));
    window->setGeometry(QRect(400, 300, 600, 400));
    for (const QPoint away : {QPoint(1000, 750), QPoint(30, 40)}) {
        FindWindow *dialog = command(window, false, QString());
        ASSERT_NE(dialog, nullptr);
        dialog->move(dialog->pos() + (away - dialog->geometry().topLeft()));
        dialog->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialog = command(window, true, QString());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->geometry().topLeft(), away);
        dialog->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Screens::setCurrent(previous);
}

TEST_F(FindWindowTest, CtrlPeriodCancels)
{
    FindWindow *dialog = command(open(QStringLiteral("text")), true, QStringLiteral("x"));
    ASSERT_NE(dialog, nullptr);
    QApplication::setActiveWindow(dialog); // shortcuts go to the active window
    QTest::keyClick(namedControl<FindEditField>(dialog, "FindText"), Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(shownWindow<FindWindow>(), nullptr);
    EXPECT_EQ(app->findtext, QStringLiteral("x"));
}

TEST_F(FindWindowTest, FindModeHidesTheReplaceRow)
{
    FindWindow *dialog = command(open(QStringLiteral("text")), false, QString());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size(), QSize(499, 100));
    EXPECT_EQ(namedControl<FindEditField>(dialog, "ReplaceText")->y(), -50);
    EXPECT_EQ(namedControl<QLabel>(dialog, "ReplaceLabel")->y(), -50);
    EXPECT_FALSE(namedControl<QPushButton>(dialog, "ReplaceAllButton")->isVisible());
    EXPECT_EQ(namedControl<QPushButton>(dialog, "CancelButton")->pos(), QPoint(190, 70));
    EXPECT_EQ(namedControl<QPushButton>(dialog, "FindButton")->pos(), QPoint(372, 70));
    EXPECT_EQ(namedControl<QCheckBox>(dialog, "CapitalCheck")->y(), 39);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Search"));
    // An empty find text: the Find button is off and Return does nothing.
    EXPECT_FALSE(namedControl<QPushButton>(dialog, "FindButton")->isEnabled());
    QTest::keyClick(namedControl<FindEditField>(dialog, "FindText"), Qt::Key_Return);
    EXPECT_EQ(shownWindow<FindWindow>(), dialog);
}

TEST_F(FindWindowTest, FindSearchesTheDocumentBehindAndCloses)
{
    Main *window = open(QStringLiteral("one\rtwo one"));
    FindWindow *dialog = command(window, false, QStringLiteral("one"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->target(), &window->titleListDocument());
    namedControl<PopUpMenu2>(dialog, "FindKindMenu")->setListIndex(1);
    editor(window).setSelection(5, 0);
    QTest::keyClick(namedControl<FindEditField>(dialog, "FindText"), Qt::Key_Return);
    EXPECT_EQ(shownWindow<FindWindow>(), nullptr);
    EXPECT_EQ(editor(window).selStart(), 0);
    EXPECT_EQ(editor(window).selLength(), 3);
    EXPECT_EQ(window->findtext, QStringLiteral("one"));

    // Not found: the message comes first, and the window closes all the same.
    dialog = command(window, false, QStringLiteral("three"));
    interaction().expectMessage(QStringLiteral("three not found"));
    namedControl<QPushButton>(dialog, "FindButton")->click();
    EXPECT_EQ(shownWindow<FindWindow>(), nullptr);
    EXPECT_EQ(interaction().pendingAnswers(), 0);
}

TEST_F(FindWindowTest, TheRangeFollowsTheSearchKind)
{
    // Hits at 2 and 7 of "xab xxab": which one the search meets tells the range.
    struct Case {
        int kind;
        int selStart, selLength;
        int hitStart; // -1: not found
    };
    const Case cases[] = {
        {0, 3, 0, 6},  // from the caret (the character before it counts)
        {0, 1, 0, 1},  // start 1 takes in the hit at 2
        {1, 5, 0, 1},  // from the start, whatever the selection
        {2, 4, 3, 6},  // in the selection: a hit may begin at its last character...
        {2, 2, 0, 1},  // ...or at the character before an insertion point
        {2, 4, 2, -1}, // positions 4 to 6: no hit begins there
        {-1, 0, 0, -1} // no kind chosen: start and last 0
    };
    Main *window = open(QStringLiteral("xab xxab"));
    for (const Case &c : cases) {
        FindWindow *dialog = command(window, false, QStringLiteral("ab"));
        ASSERT_NE(dialog, nullptr);
        namedControl<PopUpMenu2>(dialog, "FindKindMenu")->setCurrentIndex(c.kind);
        editor(window).setSelection(c.selStart, c.selLength);
        if (c.hitStart < 0)
            interaction().expectMessage(QStringLiteral("ab not found"));
        namedControl<QPushButton>(dialog, "FindButton")->click();
        if (c.hitStart >= 0) {
            EXPECT_EQ(editor(window).selStart(), c.hitStart) << c.kind << " " << c.selStart;
            EXPECT_EQ(editor(window).selLength(), 2) << c.kind << " " << c.selStart;
        }
    }
    EXPECT_EQ(interaction().pendingAnswers(), 0);
}

TEST_F(FindWindowTest, ReplaceStepsFromHitToHit)
{
    Main *window = open(QStringLiteral("cat\rcat dog cat"));
    FindWindow *dialog = command(window, true, QStringLiteral("cat"), QStringLiteral("cow\\nx"));
    ASSERT_NE(dialog, nullptr);
    namedControl<PopUpMenu2>(dialog, "FindKindMenu")->setListIndex(0);
    editor(window).setSelection(2, 0);

    // The first press only searches; the hit brings the Replace button.
    namedControl<QPushButton>(dialog, "FindButton")->click();
    EXPECT_EQ(editor(window).selStart(), 4);
    EXPECT_EQ(namedControl<QPushButton>(dialog, "FindButton")->text(), QStringLiteral("Replace"));
    EXPECT_EQ(editor(window).text(), QStringLiteral("cat\rcat dog cat"));
    EXPECT_EQ(shownWindow<FindWindow>(), dialog);

    // Each next press replaces the hit and searches on from there.
    namedControl<QPushButton>(dialog, "FindButton")->click();
    EXPECT_EQ(editor(window).text(), QStringLiteral("cat\rcow\rx dog cat"));
    EXPECT_EQ(editor(window).selStart(), 14);
    EXPECT_TRUE(window->HasChanged());

    interaction().expectMessage(QStringLiteral("cat not found"));
    namedControl<QPushButton>(dialog, "FindButton")->click();
    EXPECT_EQ(editor(window).text(), QStringLiteral("cat\rcow\rx dog cow\rx"));
    EXPECT_EQ(namedControl<QPushButton>(dialog, "FindButton")->text(), QStringLiteral("Replace"));
    EXPECT_EQ(shownWindow<FindWindow>(), dialog);
    EXPECT_EQ(interaction().pendingAnswers(), 0);
}

TEST_F(FindWindowTest, ReplaceTakesOnlyASelectionThatIsStillTheLastHit)
{
    Main *window = open(QStringLiteral("cat dog cat"));
    FindWindow *dialog = command(window, true, QStringLiteral("cat"), QStringLiteral("cow"));
    ASSERT_NE(dialog, nullptr);
    namedControl<PopUpMenu2>(dialog, "FindKindMenu")->setListIndex(0);
    editor(window).setSelection(2, 0);
    namedControl<QPushButton>(dialog, "FindButton")->click();
    ASSERT_EQ(editor(window).selStart(), 8);

    // The user selects "dog" in the document: the press searches again instead.
    editor(window).setSelection(4, 3);
    namedControl<QPushButton>(dialog, "FindButton")->click();
    EXPECT_EQ(editor(window).text(), QStringLiteral("cat dog cat"));
    EXPECT_EQ(editor(window).selStart(), 8);

    // The text changed under the same selection: still no replacement.
    editor(window).setText(QStringLiteral("cat dog cad"));
    editor(window).setSelection(8, 3);
    interaction().expectMessage(QStringLiteral("cat not found"));
    namedControl<QPushButton>(dialog, "FindButton")->click();
    EXPECT_EQ(editor(window).text(), QStringLiteral("cat dog cad"));
    EXPECT_EQ(interaction().pendingAnswers(), 0);
}

TEST_F(FindWindowTest, ReplaceAllReportsTheChangesAndCloses)
{
    Main *window = open(QStringLiteral("aaaa"));
    FindWindow *dialog = command(window, true, QStringLiteral("aa"), QStringLiteral("b"));
    ASSERT_NE(dialog, nullptr);
    namedControl<PopUpMenu2>(dialog, "FindKindMenu")->setListIndex(1);
    interaction().expectMessage(QStringLiteral("2 changes"));
    namedControl<QPushButton>(dialog, "ReplaceAllButton")->click();
    EXPECT_EQ(editor(window).text(), QStringLiteral("bb"));
    EXPECT_EQ(shownWindow<FindWindow>(), nullptr);
    EXPECT_EQ(interaction().pendingAnswers(), 0);
}

// The replacement is typed after one Tab from the find text, and an empty
// replacement deletes every hit only when the user says so.
TEST_F(FindWindowTest, TabReachesTheReplacementAndAnEmptyOneDeletesOnlyWhenConfirmed)
{
    Main *window = open(QStringLiteral("Marek ran\rMarek hid"));
    FindWindow *dialog = command(window, true, QStringLiteral("Marek"));
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    namedControl<FindEditField>(dialog, "FindText")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(namedControl<FindEditField>(dialog, "FindText"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), namedControl<FindEditField>(dialog, "ReplaceText"));

    namedControl<PopUpMenu2>(dialog, "FindKindMenu")->setListIndex(1);
    interaction().answer(QStringLiteral("Cancel"));
    namedControl<QPushButton>(dialog, "ReplaceAllButton")->click();
    EXPECT_EQ(editor(window).text(), QStringLiteral("Marek ran\rMarek hid"));
    EXPECT_EQ(shownWindow<FindWindow>(), dialog);
    EXPECT_EQ(QApplication::focusWidget(), namedControl<FindEditField>(dialog, "ReplaceText"));

    interaction().answer(QStringLiteral("Delete"));
    interaction().expectMessage(QStringLiteral("2 changes"));
    namedControl<QPushButton>(dialog, "ReplaceAllButton")->click();
    EXPECT_EQ(editor(window).text(), QStringLiteral(" ran\r hid"));
    EXPECT_EQ(interaction().pendingAnswers(), 0);
}

// A window that is a document only through the narrow interface, recording
// what the find window asks of it.
class InterfaceOnlyDocument : public QWidget, public TitleListWindow, public TitleListDocument {
public:
    InterfaceOnlyDocument() { text.setText(QStringLiteral("a cat\ra dog")); }

    TitleListDocument &titleListDocument() override { return *this; }

    std::shared_ptr<Subtitle> documentStyle() const override { return style; }
    TitleListEditor &titleList() override { return editor; }
    TitleTextControl &titleTextControl() override { return text; }
    void find(const QString &what, qint32 start, qint32 last, bool casesensitive) override
    {
        calls << QStringLiteral("find %1 %2 %3 %4").arg(what).arg(start).arg(last).arg(casesensitive);
    }
    void Replace(const QString &what, qint32 start, qint32 last, bool casesensitive, const QString &replacement,
                 bool all) override
    {
        calls << QStringLiteral("replace %1 %2 %3 %4 %5 %6").arg(what).arg(start).arg(last).arg(casesensitive)
                     .arg(replacement).arg(all);
    }
    bool ReplaceLastHit(const QString &replacement) override
    {
        calls << QStringLiteral("last hit ") + replacement;
        return true;
    }

    std::shared_ptr<Subtitle> style = std::make_shared<Subtitle>();
    StringTitleControl text;
    TitleListEditor editor{text};
    QStringList calls;
};

TEST_F(FindWindowTest, WorksOnAnyWindowThatIsADocumentThroughTheInterface)
{
    auto *document = new InterfaceOnlyDocument;
    WindowOrder::instance().bringToFront(document);
    document->text.setSelection(2, 3);
    FindWindow *dialog = FindWindow::instance();
    dialog->showreplace(true, document->text.text());
    QCoreApplication::processEvents(); // a new window shows once the queued events are handled
    type(namedControl<FindEditField>(dialog, "FindText"), QStringLiteral("a"));
    type(namedControl<FindEditField>(dialog, "ReplaceText"), QStringLiteral("the"));
    EXPECT_EQ(dialog->target(), document);

    namedControl<PopUpMenu2>(dialog, "FindKindMenu")->setListIndex(2); // in the selection
    namedControl<QPushButton>(dialog, "FindButton")->click();
    dialog->showreplacebutton(document->text.text());
    namedControl<QPushButton>(dialog, "FindButton")->click();
    EXPECT_EQ(document->calls, (QStringList{QStringLiteral("replace a 2 5 0 the 0"), QStringLiteral("last hit the"),
                                            QStringLiteral("replace a 2 5 0 the 0")}));

    // Closed, the document is none.
    delete document;
    EXPECT_EQ(dialog->target(), nullptr);
    namedControl<QPushButton>(dialog, "ReplaceAllButton")->click();
    EXPECT_EQ(shownWindow<FindWindow>(), nullptr);
}

TEST_F(FindWindowTest, WithoutADocumentBehindTheButtonsDoNothing)
{
    FindWindow *dialog = FindWindow::instance();
    dialog->showreplace(true, QString());
    QCoreApplication::processEvents(); // a new window shows once the queued events are handled
    QTest::keyClicks(namedControl<FindEditField>(dialog, "FindText"), QStringLiteral("x"));
    EXPECT_EQ(dialog->target(), nullptr);
    namedControl<QPushButton>(dialog, "FindButton")->click();
    EXPECT_EQ(shownWindow<FindWindow>(), dialog);
    namedControl<QPushButton>(dialog, "ReplaceAllButton")->click();
    EXPECT_EQ(shownWindow<FindWindow>(), nullptr);
}

} // namespace

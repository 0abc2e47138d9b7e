#include "document/FindFixture.h"
#include "KeysTypedAhead.h"
#include "NamedControl.h"
#include "titles/WidgetText.h"

#include "controls/FindEditField.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "controls/UpDownArrows.h"
#include "controls/avxPNumber.h"
#include "dialogs/NumInput.h"
#include "document/StylePanel.h"
#include "platform/Timer.h"
#include "platform/WidgetInteraction.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "platform/Text.h"
#include "titles/PlainTextControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>

namespace {

using MainFindTest = FindFixture;

struct Selection {
    int start;
    int length;
    bool operator==(const Selection &) const = default;
};

Selection selection(Main *window)
{
    const TitleTextControl &editor = window->Titlelist()->textControl();
    return {editor.selStart(), editor.selLength()};
}

void PrintTo(const Selection &s, std::ostream *out)
{
    *out << "(" << s.start << ", " << s.length << ")";
}

// The real boxes, as the program shows them, while it lives.
struct WidgetBoxes {
    WidgetBoxes() : previous(Interaction::setCurrent(&widgets)) {}
    ~WidgetBoxes() { Interaction::setCurrent(previous); }
    WidgetBoxes(const WidgetBoxes &) = delete;
    WidgetBoxes &operator=(const WidgetBoxes &) = delete;
    WidgetInteraction widgets;
    Interaction *previous;
};

TEST_F(MainFindTest, FindSelectsTheHitAndRemembersIt)
{
    Main *window = open(QStringLiteral("One cat\rTwo CAT"));
    window->find(QStringLiteral("cat"), 5, 15, true);
    EXPECT_EQ(selection(window), (Selection{4, 3}));
    EXPECT_EQ(window->findtext, QStringLiteral("cat"));
    EXPECT_TRUE(window->Pcapitalcheck);
    EXPECT_EQ(interaction().beeps(), 0);
    EXPECT_FALSE(window->HasChanged());
}

TEST_F(MainFindTest, OtherLetterCaseCountsOnlyWhenCaseIsIgnored)
{
    Main *window = open(QStringLiteral("Say Cat"));
    window->find(QStringLiteral("cat"), 1, 7, false);
    EXPECT_EQ(selection(window), (Selection{4, 3}));

    editor(window).setSelection(1, 0);
    interaction().expectMessage(QStringLiteral("cat not found"));
    window->find(QStringLiteral("cat"), 1, 7, true);
    EXPECT_EQ(interaction().beeps(), 1);
    EXPECT_EQ(window->findtext, QString());
    EXPECT_TRUE(window->Pcapitalcheck);
    EXPECT_EQ(selection(window), (Selection{1, 0}));
}

TEST_F(MainFindTest, AHitMayBeginAtTheEndPositionAndRunPastIt)
{
    Main *window = open(QStringLiteral("abcdef"));
    window->find(QStringLiteral("def"), 1, 4, false);
    EXPECT_EQ(selection(window), (Selection{3, 3}));

    // Replace All takes only occurrences lying wholly inside the range.
    interaction().expectMessage(QStringLiteral("def not found"));
    window->Replace(QStringLiteral("def"), 1, 4, false, QStringLiteral("X"), true);
    EXPECT_EQ(editor(window).text(), QStringLiteral("abcdef"));
    EXPECT_EQ(selection(window), (Selection{0, 4}));
    EXPECT_EQ(interaction().beeps(), 0);
    EXPECT_FALSE(window->HasChanged());
}

TEST_F(MainFindTest, FindAgainStepsToTheNextOccurrenceAndStopsAtTheLast)
{
    Main *window = open(QStringLiteral("a-a-a"));
    window->find(QStringLiteral("a"), 1, 5, false);
    for (const int expected : {2, 4}) {
        EXPECT_TRUE(window->_EditFindAgain_Action());
        EXPECT_EQ(selection(window), (Selection{expected, 1}));
    }
    interaction().expectMessage(QStringLiteral("a not found"));
    window->_EditFindAgain_Action();
    EXPECT_EQ(interaction().beeps(), 1);
    EXPECT_EQ(window->findtext, QString());
    EXPECT_EQ(selection(window), (Selection{4, 0})); // no wrap to the start
}

TEST_F(MainFindTest, FindAgainKeepsASelectionThatIsNotTheRememberedText)
{
    Main *window = open(QStringLiteral("xx ab ab ab"));
    window->find(QStringLiteral("AB"), 1, 11, false);
    editor(window).setSelection(0, 2); // "xx"
    window->_EditFindAgain_Action();
    // From selection start + length of "AB" + 1 = 3: the first "ab" at 4.
    EXPECT_EQ(selection(window), (Selection{3, 2}));
    editor(window).setSelection(4, 3); // "b a"
    window->_EditFindAgain_Action();
    EXPECT_EQ(selection(window), (Selection{6, 2}));
}

TEST_F(MainFindTest, FindAgainUsesTheLastCaseRule)
{
    Main *window = open(QStringLiteral("Ab ab AB ab"));
    window->find(QStringLiteral("ab"), 1, 11, true);
    EXPECT_EQ(selection(window), (Selection{3, 2}));
    window->_EditFindAgain_Action();
    EXPECT_EQ(selection(window), (Selection{9, 2}));
}

// The count box takes the keys that reach the program as it appears: a Return
// queued for the title list before the box's event loop runs closes the box,
// and the list stays as Replace All made it.
TEST_F(MainFindTest, AReturnQueuedAsTheCountBoxAppearsClosesTheBox)
{
    QString titles;
    for (int n = 1; n <= 2000; ++n)
        titles += QStringLiteral("/tc 00:00:01:00 00:00:02:00\rword %1\r\r").arg(n);
    Main *window = open(titles);
    const WidgetBoxes boxes;
    QWidget *list = window->Titlelist();
    list->setFocus();
    editor(window).setSelection(int(titles.size()), 0);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(list, new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    // Queued behind the key: should the box keep the key from its buttons, it
    // is closed here, and the test fails.
    bool closedByKey = true;
    QMetaObject::invokeMethod(
        qApp,
        [&closedByKey] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                closedByKey = false;
                box->close();
            }
        },
        Qt::QueuedConnection);

    window->Replace(QStringLiteral("word"), 0, int(titles.size()), false, QStringLiteral("werd"), true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(closedByKey);
    QString replaced = titles;
    replaced.replace(QStringLiteral("word"), QStringLiteral("werd"));
    const QString text = editor(window).text();
    EXPECT_TRUE(text == replaced) << "the list ends " << text.right(20).toStdString();
}

TEST_F(MainFindTest, ReplaceAllCountsReplacementsMade)
{
    struct Case {
        const char *text;
        const char *find;
        int start, last;
        bool casesensitive;
        const char *result;
        const char *message;
        Selection after;
    };
    const Case cases[] = {
        {"aaaa", "aa", 1, 4, false, "bb", "2 changes", {2, 0}},
        {"aaaa", "aa", 1, 4, true, "bb", "2 changes", {2, 0}},
        {"Cat cat CAT", "cat", 1, 11, true, "Cat b CAT", "1 changes", {9, 0}},
        {"Cat cat CAT", "cat", 0, 11, false, "b b b", "3 changes", {5, 0}},
        {"cat|cat|cat", "cat", 5, 8, false, "cat|b|cat", "1 changes", {6, 0}},
    };
    for (const Case &c : cases) {
        Main *window = open(QString::fromLatin1(c.text));
        interaction().expectMessage(QString::fromLatin1(c.message));
        window->Replace(QString::fromLatin1(c.find), c.start, c.last, c.casesensitive, QStringLiteral("b"), true);
        EXPECT_EQ(editor(window).text(), QString::fromLatin1(c.result)) << c.text << " " << c.find;
        EXPECT_EQ(selection(window), c.after) << c.text << " " << c.find;
        EXPECT_TRUE(window->HasChanged());
    }
    EXPECT_EQ(interaction().pendingAnswers(), 0);
    EXPECT_EQ(interaction().beeps(), 0);
}

TEST_F(MainFindTest, ReplaceAllLeavesTheFindAgainStateAlone)
{
    Main *window = open(QStringLiteral("one two one"));
    window->find(QStringLiteral("two"), 1, 11, false);
    interaction().expectMessage(QStringLiteral("2 changes"));
    window->Replace(QStringLiteral("one"), 1, 11, true, QStringLiteral("1"), true);
    EXPECT_EQ(window->findtext, QStringLiteral("two"));
    EXPECT_FALSE(window->Pcapitalcheck);
}

TEST_F(MainFindTest, ASearchWithoutHitWithdrawsFindAgain)
{
    Main *window = open(QStringLiteral("some text"));
    Menu::instance().EnableMenus();
    EXPECT_FALSE(EditFindAgain()->isEnabled());
    window->find(QStringLiteral("text"), 1, 9, false);
    Menu::instance().EnableMenus();
    EXPECT_TRUE(EditFind()->isEnabled());
    EXPECT_TRUE(EditReplace()->isEnabled());
    EXPECT_TRUE(EditFindAgain()->isEnabled());
    interaction().expectMessage();
    window->find(QStringLiteral("none"), 1, 9, false);
    Menu::instance().EnableMenus();
    EXPECT_FALSE(EditFindAgain()->isEnabled());
}

TEST_F(MainFindTest, SingleReplaceSelectsTheHitAndOffersTheReplaceButton)
{
    Main *window = open(QStringLiteral("red green red"));
    window->Replace(QStringLiteral("red"), 2, 13, false, QStringLiteral("blue"), false);
    EXPECT_EQ(selection(window), (Selection{10, 3}));
    EXPECT_EQ(editor(window).text(), QStringLiteral("red green red"));
    EXPECT_EQ(window->findtext, QStringLiteral("red"));
    FindWindow *find = shownWindow<FindWindow>();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->replace);
    EXPECT_EQ(namedControl<QPushButton>(find, "FindButton")->text(), QStringLiteral("Replace"));
    EXPECT_EQ(WindowOrder::instance().front(), find);

    interaction().expectMessage(QStringLiteral("red not found"));
    window->Replace(QStringLiteral("red"), 12, 13, false, QStringLiteral("blue"), false);
    EXPECT_EQ(interaction().beeps(), 1);
    EXPECT_EQ(window->findtext, QString());
}

TEST_F(MainFindTest, FindAndReplaceOpenTheFindWindowInTheirMode)
{
    Main *window = open(QStringLiteral("alpha beta"));
    EXPECT_TRUE(window->_EditReplace_Action());
    QCoreApplication::processEvents(); // a new window shows once the queued events are handled
    FindWindow *find = shownWindow<FindWindow>();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->replace);
    EXPECT_EQ(find->windowTitle(), QStringLiteral("Replace"));
    EXPECT_EQ(find->target(), &window->titleListDocument());
    find->close();

    EXPECT_TRUE(window->_EditFind_Action());
    QCoreApplication::processEvents();
    find = shownWindow<FindWindow>();
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->replace);
    EXPECT_EQ(find->height(), 100);
    QTest::keyClicks(namedControl<FindEditField>(find, "FindText"), QStringLiteral("b"));
    EXPECT_EQ(namedControl<FindEditField>(find, "FindText")->text(), QStringLiteral("beta")); // completed from the document
}

// A fast typist's command and search term come together: the keys queued
// behind Find's or Replace's key, for the title list that had the keyboard,
// go into the find field as the window opens, in their order, and none into
// the list; the list's shortcuts stay still.
TEST_F(MainFindTest, KeysTypedWithTheCommandGoIntoTheFindField)
{
    struct Case {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool posted; // else delivered before the queue is handled
    };
    const Case cases[] = {
        {"Find, keys posted", Qt::Key_F, Qt::ControlModifier, true},
        {"Find, keys delivered", Qt::Key_F, Qt::ControlModifier, false},
        {"Replace, keys posted", Qt::Key_H, Qt::ControlModifier | Qt::AltModifier, true},
        {"Replace, keys delivered", Qt::Key_H, Qt::ControlModifier | Qt::AltModifier, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Main *window = open(QStringLiteral("One title"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        app->findtext.clear(); // the window opens with the last term typed
        window->findtext = QStringLiteral("title"); // what Find Again would select
        Menu::instance().EnableMenus();
        QWidget *list = window->Titlelist();
        list->setFocus();
        editor(window).setSelection(0, 0);
        QTest::keyClick(list, c.key, c.modifiers);
        // "ab", Shift+A, "cd"; Ctrl+G (Find Again) too, which the list would run.
        typeAhead(list,
                  {{Qt::Key_A, {}, "a"},
                   {Qt::Key_B, {}, "b"},
                   {Qt::Key_G, Qt::ControlModifier, "\x07"},
                   {Qt::Key_A, Qt::ShiftModifier, "A"},
                   {Qt::Key_C, {}, "c"},
                   {Qt::Key_D, {}, "d"}},
                  c.posted);
        QCoreApplication::processEvents();
        FindWindow *find = shownWindow<FindWindow>();
        ASSERT_NE(find, nullptr);
        EXPECT_EQ(namedControl<FindEditField>(find, "FindText")->text(), QStringLiteral("abAcd"));
        EXPECT_EQ(editor(window).text(), QStringLiteral("One title"));
        EXPECT_EQ(selection(window), (Selection{0, 0})); // no Find Again in the list
        // Once the window has the keyboard, the keys are the list's again.
        find->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::keyClick(list, Qt::Key_X);
        EXPECT_TRUE(editor(window).text().contains(QLatin1Char('x')));
    }
}

// A box over Find or Replace answers the keys typed at it. The window is
// opened by its key, the term typed ahead of it and after it shows; a search
// that finds nothing, Replace All or its question about an empty
// replacement brings a box; a key at the box, or one that reached the
// window below it before the box had the keyboard, closes the box, and the
// program goes on.
TEST_F(MainFindTest, ABoxOverFindOrReplaceAnswersItsKey)
{
    // The term typed ahead of the window and after it shows, and the field
    // then, completed from the titles' words.
    struct Term {
        const char *ahead, *after, *field;
    };
    const Term missing{"zz", "q", "zzq"};
    const Term present{"Tit", "l", "Title"};
    struct Key {
        Qt::Key key;
        const char *text;
    };
    const Key enter{Qt::Key_Return, "\r"}, escape{Qt::Key_Escape, "\x1b"}, space{Qt::Key_Space, " "};
    enum class Act { Search, ReplaceAll };
    struct Case {
        const char *what;
        bool replace;
        Term term;
        const char *replacement;
        Act act;
        Key key;
        bool atBox; // else at the find field
        const char *asked;
        const char *text; // the titles after
        bool stays;       // the window stays open
    };
    const char *deleteEvery = "Delete every \u201cTitle\u201d?";
    const Case cases[] = {
        {"Find, not found, Return", false, missing, "", Act::Search, enter, true, "zzq not found", "One Title", false},
        {"Find, not found, Escape for Find", false, missing, "", Act::Search, escape, false, "zzq not found", "One Title",
         false},
        {"Find, not found, Space for Find", false, missing, "", Act::Search, space, false, "zzq not found", "One Title",
         false},
        {"Replace, not found, Return for Replace", true, missing, "X", Act::Search, enter, false, "zzq not found",
         "One Title", true},
        {"Replace, not found, Escape", true, missing, "X", Act::Search, escape, true, "zzq not found", "One Title", true},
        {"Replace All, not found, Return", true, missing, "X", Act::ReplaceAll, enter, true, "zzq not found", "One Title",
         false},
        {"Replace All, the count, Return", true, present, "X", Act::ReplaceAll, enter, true, "1 changes", "One X", false},
        {"Replace All, the count, Escape for Replace", true, present, "X", Act::ReplaceAll, escape, false, "1 changes",
         "One X", false},
        {"Delete every, Return", true, present, "", Act::ReplaceAll, enter, true, deleteEvery, "One Title", true},
        {"Delete every, Escape for Replace", true, present, "", Act::ReplaceAll, escape, false, deleteEvery, "One Title",
         true},
    };
    const WidgetBoxes boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Main *window = open(QStringLiteral("One Title"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        app->findtext.clear();
        app->replacetext = QString::fromUtf8(c.replacement);
        app->findwhere = 1; // from the start
        QWidget *list = window->Titlelist();
        list->setFocus();
        if (c.replace) // Cmd+Option+H
            QTest::keyClick(list, Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
        else
            QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
        for (const char *typed = c.term.ahead; *typed; ++typed) {
            const char letter[] = {*typed, 0};
            typeAhead(list, {{Qt::Key(QChar::fromLatin1(*typed).toUpper().unicode()),
                              QChar::fromLatin1(*typed).isUpper() ? Qt::ShiftModifier : Qt::NoModifier, letter}},
                      true);
        }
        QCoreApplication::processEvents();
        FindWindow *find = shownWindow<FindWindow>();
        ASSERT_NE(find, nullptr);
        QTest::keyClicks(list, QString::fromLatin1(c.term.after)); // reaches the window behind: Find's
        auto *field = namedControl<FindEditField>(find, "FindText");
        EXPECT_EQ(field->text(), QString::fromLatin1(c.term.field));
        const KeyAtBoxes answer(c.key.key, c.key.text, c.atBox ? nullptr : field);
        if (c.act == Act::Search)
            QTest::keyClick(field, Qt::Key_Return);
        else
            namedControl<QPushButton>(find, "ReplaceAllButton")->click();
        EXPECT_EQ(answer.texts, QStringList{QString::fromUtf8(c.asked)});
        EXPECT_EQ(editor(window).text(), QString::fromUtf8(c.text));
        EXPECT_EQ(shownWindow<FindWindow>() != nullptr, c.stays);
        if (FindWindow *open = shownWindow<FindWindow>())
            open->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The keys are the list's again.
        QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(list, QStringLiteral("!"));
        EXPECT_EQ(editor(window).text(), QString::fromUtf8(c.text) + QLatin1Char('!'));
    }
}

// A command typed with Find's key, held with the keys after it until Find
// shows, runs as Find's own: Command-period cancels Find, and the letter
// after it is the list's again.
TEST_F(MainFindTest, ACommandPeriodTypedWithFindsKeyCancelsIt)
{
    Main *window = open(QStringLiteral("One Title"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget *list = window->Titlelist();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    typeAhead(list, {{Qt::Key_Period, Qt::ControlModifier, "."}, {Qt::Key_X, {}, "x"}}, false);
    QCoreApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shownWindow<FindWindow>(), nullptr);
    EXPECT_EQ(editor(window).text(), QStringLiteral("xOne Title"));
}

// Find opens holding its last term, selected: the keys typed with its
// command replace it, posted before the events are handled, delivered
// before, or typed one by one with the events handled between, whether to
// the window that has the keyboard or to the list behind.
TEST_F(MainFindTest, KeysTypedWithTheCommandReplaceTheTermTheWindowHolds)
{
    enum class Pace { Posted, Delivered, TypistAtTheFocus, TypistAtTheList };
    const struct {
        const char *what;
        Pace pace;
    } paces[] = {
        {"posted", Pace::Posted},
        {"delivered", Pace::Delivered},
        {"one by one to the keyboard's widget", Pace::TypistAtTheFocus},
        {"one by one to the list", Pace::TypistAtTheList},
    };
    const std::initializer_list<TypedKey> xyz = {{Qt::Key_X, {}, "x"}, {Qt::Key_Y, {}, "y"}, {Qt::Key_Z, {}, "z"}};
    for (const bool replace : {false, true}) {
        for (const auto &p : paces) {
            SCOPED_TRACE(std::string(p.what) + (replace ? ", Replace" : ", Find"));
            Main *window = open(QStringLiteral("One title"));
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QWidget *list = window->Titlelist();
            list->setFocus();
            const Qt::Key command = replace ? Qt::Key_H : Qt::Key_F;
            const Qt::KeyboardModifiers modifiers
                = replace ? Qt::ControlModifier | Qt::AltModifier : Qt::ControlModifier;
            // The last term: typed with the command, the window closed by Escape.
            QTest::keyClick(list, command, modifiers);
            typeAhead(list,
                      {{Qt::Key_F, {}, "f"}, {Qt::Key_I, {}, "i"}, {Qt::Key_R, {}, "r"}, {Qt::Key_S, {}, "s"},
                       {Qt::Key_T, {}, "t"}, {Qt::Key_Escape, {}, "\x1b"}},
                      true);
            QCoreApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(shownWindow<FindWindow>(), nullptr);
            ASSERT_EQ(app->findtext, QStringLiteral("first"));

            QTest::keyClick(list, command, modifiers);
            if (p.pace == Pace::Posted || p.pace == Pace::Delivered) {
                typeAhead(list, xyz, p.pace == Pace::Posted);
                QCoreApplication::processEvents();
            } else {
                QCoreApplication::processEvents();
                for (const TypedKey &k : xyz) {
                    QWidget *at = p.pace == Pace::TypistAtTheList ? list : QApplication::focusWidget();
                    QTest::keyClick(at, k.key, k.modifiers);
                    QCoreApplication::processEvents();
                }
            }
            FindWindow *find = shownWindow<FindWindow>();
            ASSERT_NE(find, nullptr);
            EXPECT_EQ(namedControl<FindEditField>(find, "FindText")->text(), QStringLiteral("xyz"));
            EXPECT_EQ(editor(window).text(), QStringLiteral("One title"));
            find->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// --- The size menu's Other row -----------------------------------------------

class TextSizeTest : public FindFixture {
protected:
    void SetUp() override
    {
        FindFixture::SetUp();
        window = open(QString());
        ASSERT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->itemText(18), QStringLiteral("Other"));
    }

    // Chooses Other, types text into the dialog and presses the button.
    void enter(const QString &text, bool ok)
    {
        namedControl<PopUpMenu2>(window, "SizeMenu")->setListIndex(18);
        NumInput *dialog = NumInput::instance();
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(namedControl<QLabel>(dialog, "Message")->text(), QStringLiteral("Enter a value"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Text size"));
        EXPECT_EQ(dialog->parentWidget(), window);
        QTest::keyClicks(namedControl<QLineEdit>(dialog, "Edit"), text);
        namedControl<QPushButton>(dialog, ok ? "OKButton" : "Cancelbutton")->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_NE(NumInput::instance(), dialog); // closed by the window
        NumInput::instance()->Close();
    }

    Main *window = nullptr;
};

TEST_F(TextSizeTest, ASizeOfOnesOwnIsAppendedOnce)
{
    const int size = window->style->size;
    enter(QStringLiteral("200"), true);
    EXPECT_EQ(window->style->size, 200);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->count(), 20);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->currentIndex(), 19);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->currentText(), QStringLiteral("200"));
    EXPECT_TRUE(window->HasChanged());

    enter(QStringLiteral("36"), true);
    EXPECT_EQ(window->style->size, 36);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->currentText(), QStringLiteral("36"));
    enter(QStringLiteral("200"), true);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->count(), 20);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->currentIndex(), 19);
    EXPECT_NE(size, 200);
}

TEST_F(TextSizeTest, CancelAndSizesBelowOneKeepTheSize)
{
    const int size = window->style->size;
    const QString row = namedControl<PopUpMenu2>(window, "SizeMenu")->currentText();
    for (const auto &[text, ok] : {std::pair{"300", false}, std::pair{"0.5", true}}) {
        enter(QString::fromLatin1(text), ok);
        EXPECT_EQ(window->style->size, size) << text;
        EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->currentText(), row) << text;
        EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->count(), 19) << text;
        EXPECT_FALSE(window->HasChanged()) << text;
    }
}

TEST_F(TextSizeTest, EscapeClosesTheInputAndKeepsTheSize)
{
    const int size = window->style->size;
    namedControl<PopUpMenu2>(window, "SizeMenu")->setListIndex(18);
    QPointer<NumInput> dialog = NumInput::instance();
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClicks(namedControl<QLineEdit>(dialog, "Edit"), QStringLiteral("200"));
    QTest::keyClick(namedControl<QLineEdit>(dialog, "Edit"), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()); // closed by the window
    EXPECT_EQ(window->style->size, size);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->count(), 19);
    EXPECT_FALSE(window->HasChanged());
}

TEST_F(TextSizeTest, OtherStillAsksAfterALanguageChange)
{
    app->languageResource = [] {
        return QStringLiteral("<lang>"
                              "<record><key>Other</key><english>Other</english><german>Andere</german></record>"
                              "<record><key>EnterValue</key><english>Enter a value</english></record>"
                              "<record><key>TextSize</key><english>Text size</english></record>"
                              "</lang>");
    };
    app->switchLanguage(QStringLiteral("German"));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->itemText(18), QStringLiteral("Andere"));
    enter(QStringLiteral("200"), true);
    EXPECT_EQ(window->style->size, 200);
}

// --- Step arrows --------------------------------------------------------------

TEST_F(MainFindTest, StepArrowsShowWithTheStyleSectionAndNudgeTheirSlider)
{
    Main *window = open(QString());
    UpDownArrows *arrows[] = {namedControl<UpDownArrows>(window, "LittleArrows1"), namedControl<UpDownArrows>(window, "LittleArrows2"), namedControl<UpDownArrows>(window, "LittleArrows3")};
    for (UpDownArrows *control : arrows)
        EXPECT_FALSE(control->isVisible());
    namedControl<QToolButton>(window, "StyleDT")->setChecked(true);
    for (UpDownArrows *control : arrows)
        EXPECT_TRUE(control->isVisible());

    avxPNumber *sliders[] = {namedControl<avxPNumber>(window, "LSlider"), namedControl<avxPNumber>(window, "RSlider"), namedControl<avxPNumber>(window, "VSlider")};
    StaticText2 *labels[] = {namedControl<StaticText2>(window, "LLabel"), namedControl<StaticText2>(window, "RLabel"), namedControl<StaticText2>(window, "VLabel")};
    for (int i = 0; i < 3; ++i) {
        window->HasChanged(false);
        const int before = sliders[i]->value();
        namedControl<QToolButton>(arrows[i], "downButton")->click();
        EXPECT_EQ(sliders[i]->value(), before - 1) << i;
        EXPECT_EQ(labels[i]->text(), QString::number(before - 1)) << i;
        EXPECT_TRUE(window->HasChanged()) << i;
        EXPECT_EQ(namedControl<Timer>(window, "Timer1")->mode(), Timer::ModeSingle) << i;
        namedControl<QToolButton>(arrows[i], "upButton")->click();
        EXPECT_EQ(sliders[i]->value(), before) << i;
    }
    EXPECT_EQ(window->style->left->value, namedControl<avxPNumber>(window, "LSlider")->value());
}

} // namespace

// A hit in a title's last line, far down a long list, shows its whole block:
// its /file and /tc lines stand in view above it, as the found title does
// when another window chose it.
TEST_F(MainFindTest, AFoundTitleShowsItsWholeBlock)
{
    QString text;
    for (int n = 1; n <= 40; ++n)
        text += QStringLiteral("/file %1\r/tc 00:00:%2:00 00:00:%2:10\rFirst line %1\rsecond line %1\r\r")
                    .arg(n, 4, 10, QLatin1Char('0'))
                    .arg(n, 2, 10, QLatin1Char('0'));
    text.chop(2);
    Main *window = open(text);
    window->show();
    window->resize(window->width(), 700);
    EditTitle &list = *window->Titlelist();
    TitleTextControl &control = editor(window);
    const auto wholeBlockShows = [&](int n) {
        const int first = control.lineAt(list.blockStart(n - 1));
        const int last = control.lineAt(list.blockStart(n - 1) + list.blockLength(n - 1));
        EXPECT_LE(control.topLine(), first) << n;
        EXPECT_LT(last, control.topLine() + (control.heightPixels() - 16) / control.lineHeight()) << n;
    };
    window->find(QStringLiteral("second line 0031"), 1, int(text.size()), false);
    EXPECT_EQ(list.getfirstselectedtitle(), 31);
    wholeBlockShows(31);
    window->showTitle(12);
    wholeBlockShows(12);
    window->find(QStringLiteral("second line 0038"), 1, int(text.size()), false);
    wholeBlockShows(38);
}

namespace {

// A title whose line of words is shown in pieces, with a word laid over
// the first break between them: no-break spaces leave no place to wrap, so
// the pieces are as long as they may be.
struct LongLine {
    QString heading = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r");
    qsizetype word = heading.size() + SoftBreaks::piece - 3;
    QString text;

    LongLine()
    {
        QString line;
        while (line.size() < 2 * SoftBreaks::piece + 100)
            line += QStringLiteral("lorem\u00A0ipsum\u00A0");
        text = heading + line + QStringLiteral("\rend");
        text.replace(word, 6, QStringLiteral("Straße"));
    }
};

} // namespace

TEST_F(MainFindTest, FindAndReplaceOverTheBreaksOfALongLineAreUndoneWhole)
{
    const LongLine long_;
    Main *window = open(long_.text);
    EditTitle &list = *window->Titlelist();
    const auto &breaks = dynamic_cast<const PlainTextControl &>(list.textControl()).breaks();
    ASSERT_TRUE(breaks.anyIn(breaks.toWidget(long_.word), 6));
    list.resetundo();
    const int end = Text::length(long_.text);

    // Case ignored, the capital sharp s finds the small one.
    window->find(QString::fromUtf8("STRAẞE"), 1, end, false);
    EXPECT_EQ(selection(window), (Selection{int(long_.word), 6}));

    QString expected = long_.text;
    expected.replace(long_.word, 6, QStringLiteral("X\rY"));
    window->Replace(QStringLiteral("straße"), 1, end, false, QStringLiteral("X\rY"), false);
    EXPECT_TRUE(window->ReplaceLastHit(QStringLiteral("X\rY")));
    EXPECT_TRUE(editor(window).text() == expected);
    EXPECT_TRUE(widgetText(list) == expected);

    // Every "ipsum" made longer than a piece may be: the line is cut again.
    const QString longer(300, u'w');
    QString all = expected;
    all.replace(QStringLiteral("ipsum"), longer);
    interaction().expectMessage(QString::number(expected.count(QStringLiteral("ipsum"))) + QStringLiteral(" changes"));
    window->Replace(QStringLiteral("ipsum"), 1, Text::length(expected), true, longer, true);
    EXPECT_TRUE(editor(window).text() == all);
    EXPECT_TRUE(widgetText(list) == all);

    list.undo();
    EXPECT_TRUE(editor(window).text() == expected);
    EXPECT_TRUE(widgetText(list) == expected);
    list.undo();
    EXPECT_TRUE(editor(window).text() == long_.text) << editor(window).text().size();
    EXPECT_TRUE(widgetText(list) == long_.text);
    list.redo();
    list.redo();
    EXPECT_TRUE(editor(window).text() == all);
    EXPECT_TRUE(widgetText(list) == all);
}

// Replace All and a single Replace are steps of their own: a Delete just
// before them, not recorded while the caret stays, is undone on its own, and
// a letter the replacement put in is no word that typing goes on with.
TEST_F(MainFindTest, AReplacementIsAnUndoStepOfItsOwn)
{
    const QString list = QStringLiteral("Third cat\rFourth cat");
    const struct {
        const char *what;
        bool all;
    } rows[] = {{"Replace All", true}, {"Replace", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Main *window = open(list);
        EditTitle &titles = *window->Titlelist();
        editor(window).setSelection(1, 0);
        QTest::keyClick(&titles, Qt::Key_Delete);
        const QString deleted = QStringLiteral("Tird cat\rFourth cat");
        ASSERT_EQ(editor(window).text(), deleted);
        const int end = Text::length(deleted);
        if (row.all) {
            interaction().expectMessage(QStringLiteral("2 changes"));
            window->Replace(QStringLiteral("cat"), 1, end, true, QStringLiteral("d"), true);
        } else {
            window->Replace(QStringLiteral("cat"), 1, end, true, QStringLiteral("d"), false);
            ASSERT_TRUE(window->ReplaceLastHit(QStringLiteral("d")));
        }
        const QString replaced = editor(window).text();
        ASSERT_NE(replaced, deleted);
        // Typed right after the replacement's letter: a step of its own.
        const int after = int(replaced.indexOf(u'd', 5)) + 1;
        editor(window).setSelection(after, 0);
        QTest::keyClicks(&titles, "og");
        titles.undo();
        EXPECT_EQ(editor(window).text(), replaced);
        titles.undo();
        EXPECT_EQ(editor(window).text(), deleted);
        titles.undo();
        EXPECT_EQ(editor(window).text(), list);
        titles.redo();
        EXPECT_EQ(editor(window).text(), deleted);
        titles.redo();
        EXPECT_EQ(editor(window).text(), replaced);
        EXPECT_TRUE(widgetText(titles) == replaced);
    }
}

#include "shell/KeyTakers.h"

#include "KeysTypedAhead.h"

#include "platform/WidgetInteraction.h"
#include "shell/WindowOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window with a field, as a document and a window opening over it are;
// the keys go through the window order's filter, as in the program.
struct FieldWindow {
    explicit FieldWindow(bool modal = false) : field(new QLineEdit(&window))
    {
        WindowOrder::instance(); // its filter routes the keys
        field->setFocus();
        if (modal)
            window.setWindowModality(Qt::ApplicationModal);
    }
    QWidget window;
    QLineEdit *field;
};

void post(QObject *receiver, Qt::Key key, const char *text)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(receiver, new QKeyEvent(type, key, Qt::NoModifier, QString::fromLatin1(text)));
}

// "Caf" typed ahead, queued or delivered, and the "é" a dead key composes
// after them.
void typeCafe(QWidget *field, bool queued)
{
    typeAhead(field, {{Qt::Key_C, Qt::ShiftModifier, "C"}, {Qt::Key_A, {}, "a"}, {Qt::Key_F, {}, "f"}}, queued);
    commitComposed(field, QStringLiteral("\u00e9"));
}

// Keys typed as a window opens go into it, in their order, posted behind the
// key that opened it or delivered before the queue is handled: a modal
// window keeps them while it is up, another until the window system gives
// it the keyboard; then the keys are the window behind's again.
TEST(KeyTakersTest, KeysTypedAsAWindowOpensGoIntoIt)
{
    for (const bool modal : {true, false}) {
        for (const bool posted : {true, false}) {
            SCOPED_TRACE(std::string(modal ? "modal" : "not modal") + (posted ? ", posted" : ", delivered"));
            FieldWindow behind;
            WindowOrder::instance().bringToFront(&behind.window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&behind.window));
            FieldWindow opening(modal);
            WindowOrder::instance().openTakingKeys(&opening.window);
            EXPECT_EQ(WindowOrder::instance().keyTaker(), &opening.window);
            typeAhead(behind.field, {{Qt::Key_A, {}, "a"}, {Qt::Key_B, {}, "b"}}, posted);
            EXPECT_EQ(behind.field->text(), QString());
            QCoreApplication::processEvents();
            EXPECT_EQ(opening.field->text(), QStringLiteral("ab"));
            EXPECT_EQ(behind.field->text(), QString());

            ASSERT_TRUE(QTest::qWaitForWindowActive(&opening.window));
            QTest::keyClicks(behind.field, QStringLiteral("c"));
            EXPECT_EQ(opening.field->text(), modal ? QStringLiteral("abc") : QStringLiteral("ab"));
            EXPECT_EQ(behind.field->text(), modal ? QString() : QStringLiteral("c"));
            opening.window.hide();
            EXPECT_EQ(WindowOrder::instance().keyTaker(), nullptr);
            QTest::keyClicks(behind.field, QStringLiteral("d"));
            EXPECT_TRUE(behind.field->text().endsWith(QLatin1Char('d')));
        }
    }
}

// A window that a key opened and that closes before it shows takes no key:
// the keys typed meanwhile go where they were sent.
TEST(KeyTakersTest, KeysForAWindowGoneBeforeItShowedGoWhereTheyWereSent)
{
    FieldWindow behind;
    WindowOrder::instance().bringToFront(&behind.window);
    auto opening = std::make_unique<FieldWindow>(true);
    WindowOrder::instance().openTakingKeys(&opening->window);
    QTest::keyClicks(behind.field, QStringLiteral("ab"));
    EXPECT_EQ(behind.field->text(), QString());
    opening.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(behind.field->text(), QStringLiteral("ab"));
    EXPECT_EQ(WindowOrder::instance().keyTaker(), nullptr);
}

// A box over the window that takes the keys answers its own keys at once,
// whichever window they reached, and the window below it takes none while
// it is up: Return, Escape and Space close it, the program goes on, and
// the windows' fields stay as they were.
TEST(KeyTakersTest, ABoxOverTheWindowThatTakesTheKeysAnswersThem)
{
    FieldWindow behind;
    WindowOrder::instance().bringToFront(&behind.window);
    FieldWindow find(true);
    WindowOrder::instance().openTakingKeys(&find.window);
    QTest::keyClicks(behind.field, QStringLiteral("term"));
    QCoreApplication::processEvents();
    ASSERT_EQ(find.field->text(), QStringLiteral("term"));

    enum class At { Box, Taker, Behind };
    const struct {
        const char *what;
        Qt::Key key;
        const char *text;
        At at;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {"Return at the box", Qt::Key_Return, "\r", At::Box, QMessageBox::Ok},
        {"Escape at the box", Qt::Key_Escape, "\x1b", At::Box, QMessageBox::Cancel},
        {"Space at the box", Qt::Key_Space, " ", At::Box, QMessageBox::Ok},
        {"Return for the window below", Qt::Key_Return, "\r", At::Taker, QMessageBox::Ok},
        {"Escape for the window below", Qt::Key_Escape, "\x1b", At::Taker, QMessageBox::Cancel},
        {"Space for the window behind", Qt::Key_Space, " ", At::Behind, QMessageBox::Ok},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Corantine"), QStringLiteral("term not found"),
                        QMessageBox::Ok | QMessageBox::Cancel, &find.window);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        QWidget *at = c.at == At::Box ? static_cast<QWidget *>(box.defaultButton())
                      : c.at == At::Taker ? find.field
                                          : behind.field;
        post(at, c.key, c.text);
        box.exec(); // ends only by the key
        EXPECT_EQ(box.standardButton(box.clickedButton()), c.answer);
        EXPECT_EQ(WindowOrder::instance().keyTaker(), &find.window);
        EXPECT_EQ(find.field->text(), QStringLiteral("term"));
        EXPECT_EQ(behind.field->text(), QString());
    }
    QTest::keyClicks(behind.field, QStringLiteral("s"));
    EXPECT_EQ(find.field->text(), QStringLiteral("terms"));
    find.window.hide();
}

// The keys typed ahead of a window go in as it shows, the first first: one
// may open a box over it (Return, a search that finds nothing), and the
// keys after it go to the box, which they may close (Escape); those after
// the box are the window's again.
TEST(KeyTakersTest, KeysTypedAheadGoToABoxAKeyBeforeThemOpened)
{
    for (const bool posted : {true, false}) {
        SCOPED_TRACE(posted ? "posted" : "delivered, held until the window shows");
        FieldWindow behind;
        WindowOrder::instance().bringToFront(&behind.window);
        FieldWindow find(true);
        QString asked;
        QObject::connect(find.field, &QLineEdit::returnPressed, [&find, &asked] {
            QMessageBox box(QMessageBox::NoIcon, QString(), find.field->text() + QStringLiteral(" not found"),
                            QMessageBox::Ok, &find.window);
            box.setEscapeButton(QMessageBox::Ok);
            box.exec();
            asked = box.text();
        });
        WindowOrder::instance().openTakingKeys(&find.window);
        typeAhead(behind.field,
                  {{Qt::Key_X, {}, "x"}, {Qt::Key_Return, {}, "\r"}, {Qt::Key_Escape, {}, "\x1b"}, {Qt::Key_Y, {}, "y"}},
                  posted);
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, QStringLiteral("x not found"));
        EXPECT_EQ(find.field->text(), QStringLiteral("xy"));
        EXPECT_EQ(behind.field->text(), QString());
        find.window.hide();
    }
}

// A letter composed from a dead key comes as the input method's commit to
// the widget that had the keyboard, sent as the window system's last key is
// read, while the keys read before it wait in the queue: it goes to the
// window that takes the keys, after those keys.
TEST(KeyTakersTest, AComposedLetterGoesWhereTheKeysGoAfterTheKeysBeforeIt)
{
    for (const bool queued : {true, false}) {
        SCOPED_TRACE(queued ? "the keys before it queued" : "the keys before it delivered");
        FieldWindow behind;
        WindowOrder::instance().bringToFront(&behind.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&behind.window));
        FieldWindow opening;
        WindowOrder::instance().openTakingKeys(&opening.window);
        typeCafe(behind.field, queued);
        QCoreApplication::processEvents();
        EXPECT_EQ(opening.field->text(), QStringLiteral("Caf\u00e9"));
        EXPECT_EQ(behind.field->text(), QString());
    }
}

// The owner asked as the window order's filter asks it, for a window system
// whose keys may still wait in Qt's queue.
struct OwnRouting : QObject {
    explicit OwnRouting(KeyTakers::KeysWaiting waiting) : takers(std::move(waiting))
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override { return takers.route(watched, event); }
    KeyTakers takers;
};

// Qt's compose input method sends the letter a dead key makes as it reads
// the window system's last key, while the keys read before it (Cmd+N, the
// letters) still wait in the queue: with no window taking the keys, the
// letter goes behind them too, while keys wait.
TEST(KeyTakersTest, AComposedLetterReadWithKeysStillQueuedGoesBehindThem)
{
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting ? "keys waiting in Qt" : "none waiting");
        FieldWindow window;
        window.window.show();
        const OwnRouting routing([waiting] { return waiting; });
        typeCafe(window.field, true);
        QCoreApplication::processEvents();
        // With no key waiting, an input method's text goes in at once, as ever.
        EXPECT_EQ(window.field->text(), waiting ? QStringLiteral("Caf\u00e9") : QStringLiteral("\u00e9Caf"));
    }
}

// A message or question takes the keys that reach the program while it is
// up, also those queued for another window before its event loop ran:
// Return presses its default button. A key after the one that closed it is
// the other window's.
TEST(KeyTakersTest, KeysQueuedForAnotherWindowGoToABox)
{
    WidgetInteraction interaction;
    FieldWindow behind;
    WindowOrder::instance().bringToFront(&behind.window);
    const Question question{"", "Save changes?", "", {{"Save", "Save"}, {"Cancel", "Cancel"}}, "Save", "Cancel"};
    const std::function<void()> asks[] = {
        [&interaction] { interaction.message("Done"); },
        [&interaction, &question] { EXPECT_EQ(interaction.ask(question), "Save"); },
    };
    for (const std::function<void()> &ask : asks) {
        post(behind.field, Qt::Key_Return, "\r");
        QCoreApplication::postEvent(behind.field, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        ask(); // ends only by the key
        QCoreApplication::processEvents();
        EXPECT_EQ(behind.field->text(), "x");
        behind.field->clear();
    }
}

} // namespace

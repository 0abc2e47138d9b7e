#include "shell/OpeningKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with a field, as a document and a window opening over it are.
struct FieldWindow {
    FieldWindow() : field(new QLineEdit(&window)) { field->setFocus(); }
    QWidget window;
    QLineEdit *field;
};

// The window system's activation of the window, as Qt hands it on.
void activate(QWidget *window)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activation);
}

// A followed window takes the keys that reach another window until it is
// active, or closed, or another window becomes active once it is shown;
// then the keys are the other window's again.
TEST(OpeningKeysTest, AFollowedWindowTakesTheKeysUntilItHasTheKeyboard)
{
    enum class End { Activated, AnotherActivated, Closed, Hidden, Gone };
    const struct {
        const char *what;
        End end;
    } cases[] = {
        {"it becomes active", End::Activated},
        {"another window becomes active", End::AnotherActivated},
        {"it closes before it shows", End::Closed},
        {"it hides", End::Hidden},
        {"it is gone", End::Gone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FieldWindow behind;
        behind.window.show();
        auto opening = std::make_unique<FieldWindow>();
        OpeningKeys keys;
        keys.follow(&opening->window);

        // Held until the window shows, then typed into its field.
        QTest::keyClicks(behind.field, QStringLiteral("ab"));
        EXPECT_EQ(opening->field->text(), QString());
        EXPECT_EQ(behind.field->text(), QString());
        if (c.end != End::Closed && c.end != End::Gone) {
            opening->window.show();
            EXPECT_EQ(opening->field->text(), QStringLiteral("ab"));
        }

        switch (c.end) {
        case End::Activated:
            activate(&opening->window);
            break;
        case End::AnotherActivated:
            activate(&behind.window);
            break;
        case End::Closed:
            opening->window.close();
            break;
        case End::Hidden:
            opening->window.hide();
            break;
        case End::Gone:
            opening.reset();
            break;
        }
        EXPECT_EQ(keys.followed(), nullptr);
        QTest::keyClicks(behind.field, QStringLiteral("d"));
        EXPECT_EQ(behind.field->text(), QStringLiteral("d"));
        if (opening && c.end != End::Closed)
            EXPECT_EQ(opening->field->text(), QStringLiteral("ab"));
        if (opening && c.end == End::Closed)
            EXPECT_EQ(opening->field->text(), QString()); // its keys went with it
    }
}

// Until it shows, an activation changes nothing: the window behind is still
// the one the window system gives the keyboard.
TEST(OpeningKeysTest, AnActivationBeforeTheWindowShowsKeepsFollowing)
{
    FieldWindow behind;
    behind.window.show();
    FieldWindow opening;
    OpeningKeys keys;
    keys.follow(&opening.window);
    activate(&behind.window);
    QTest::keyClicks(behind.field, QStringLiteral("x"));
    EXPECT_EQ(keys.followed(), &opening.window);
    EXPECT_EQ(behind.field->text(), QString());
    opening.window.show();
    EXPECT_EQ(opening.field->text(), QStringLiteral("x"));
}

// An application-modal window keeps the keys once it is active too: no
// other window may take one while it is up, not even one posted to it.
TEST(OpeningKeysTest, AnApplicationModalWindowKeepsTheKeysWhileItIsUp)
{
    FieldWindow behind;
    behind.window.show();
    FieldWindow modal;
    modal.window.setWindowModality(Qt::ApplicationModal);
    OpeningKeys keys;
    keys.follow(&modal.window);
    modal.window.show();
    activate(&modal.window);
    QTest::keyClicks(behind.field, QStringLiteral("ab"));
    EXPECT_EQ(modal.field->text(), QStringLiteral("ab"));
    EXPECT_EQ(behind.field->text(), QString());
    modal.window.hide();
    QTest::keyClicks(behind.field, QStringLiteral("c"));
    EXPECT_EQ(behind.field->text(), QStringLiteral("c"));
}

} // namespace

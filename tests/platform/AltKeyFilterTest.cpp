// No key with Alt types into a text field of the program: not into the
// title list, where a letter on the empty line between two titles would
// merge them, nor into any line edit (the number and name fields of the
// dialogs), find field or rich-text field. AltGr
// and Ctrl+Alt (AltGr where a keyboard has none) type the layout's
// characters as before, and so does every key without Alt.
#include "titles/EditTitleWidget.h"

#include "controls/FindEditField.h"
#include "platform/AltKeyFilter.h"
#include "platform/KeyText.h"
#include "rtf/RtfEditField.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

struct Key {
    const char *what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *text; // what the keyboard gives for it
    bool types;
};

const Key keys[] = {
    {"Alt+F", Qt::Key_F, Qt::AltModifier, "f", false},
    {"Alt+E", Qt::Key_E, Qt::AltModifier, "e", false},
    {"Alt+1", Qt::Key_1, Qt::AltModifier, "1", false},
    {"Alt+9", Qt::Key_9, Qt::AltModifier, "9", false},
    {"Alt+Shift+F", Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier, "F", false},
    {"Alt+Space", Qt::Key_Space, Qt::AltModifier, " ", false},
    {"Alt+Return", Qt::Key_Return, Qt::AltModifier, "\r", false},
    {"Alt+keypad 1", Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier, "1", false},
    {"Alt+\xc3\xa4", Qt::Key_Adiaeresis, Qt::AltModifier, "\xc3\xa4", false},
    {"AltGr+Q", Qt::Key_At, Qt::GroupSwitchModifier, "@", true},
    {"AltGr+E", Qt::Key_E, Qt::GroupSwitchModifier, "\xe2\x82\xac", true},
    {"AltGr with Alt held", Qt::Key_BracketLeft, Qt::AltModifier | Qt::GroupSwitchModifier, "[", true},
    {"Ctrl+Alt+Q as AltGr", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", true},
    {"F", Qt::Key_F, Qt::NoModifier, "f", true},
    {"Shift+F", Qt::Key_F, Qt::ShiftModifier, "F", true},
    {"keypad 1", Qt::Key_1, Qt::KeypadModifier, "1", true},
};

TEST(KeyText, OnlyAltWithoutAltGrOrCtrlIsACommand)
{
    for (const Key &k : keys) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(KeyText::types(QString::fromUtf8(k.text), k.modifiers), k.types);
        EXPECT_EQ(KeyText::isCommand(k.modifiers), !k.types);
    }
    EXPECT_FALSE(KeyText::types(QStringLiteral("f"), Qt::ControlModifier));
    EXPECT_TRUE(KeyText::types(QString(QChar(0x200D)), Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(KeyText::types(QString(QChar(0x200D)), Qt::AltModifier));
    EXPECT_FALSE(KeyText::types(QString(), Qt::NoModifier));
}

class AltKeys : public ::testing::Test, protected ShownEditTitle {
protected:
    void press(QWidget *field, const Key &k)
    {
        QTest::sendKeyEvent(QTest::Click, field, k.key, QString::fromUtf8(k.text), k.modifiers);
    }

    AltKeyFilter filter;
};

// The two titles; the caret on the empty line between them.
const QString twoTitles = "/file 0001\r/tc 00:00:02:00 00:00:03:13\rOne\r\r/file 0002\r/tc 00:00:04:00 00:00:05:00\rTwo";

TEST_F(AltKeys, NoKeyWithAltTypesIntoTheTitleList)
{
    const int between = int(twoTitles.indexOf("\r\r")) + 1;
    for (const Key &k : keys) {
        SCOPED_TRACE(k.what);
        edit.textControl().setText(twoTitles);
        edit.resetundo();
        edit.setFocus();
        edit.textControl().setSelection(between, 0);
        press(&edit, k);
        const QString typed = k.types ? QString::fromUtf8(k.text) : QString();
        EXPECT_EQ(shownText(edit), QString(twoTitles).insert(between, typed));
        EXPECT_EQ(edit.titlecount(), k.types ? 1 : 2);
    }
}

TEST_F(AltKeys, NoKeyWithAltTypesIntoAnyTextField)
{
    QLineEdit line;
    FindEditField find;
    RtfEditField rich;
    QPlainTextEdit plain;
    const struct {
        const char *what;
        QWidget *field;
        std::function<QString()> text;
    } fields[] = {
        {"line edit", &line, [&] { return line.text(); }},
        {"find field", &find, [&] { return find.text(); }},
        {"rich-text field", &rich, [&] { return rich.toPlainText(); }},
        {"plain text field", &plain, [&] { return plain.toPlainText(); }},
    };
    for (const auto &f : fields) {
        f.field->show();
        for (const Key &k : keys) {
            SCOPED_TRACE(std::string(f.what) + ", " + k.what);
            const QString before = f.text();
            press(f.field, k);
            EXPECT_EQ(f.text(), k.types ? before + QString::fromUtf8(k.text) : before);
        }
    }
}

// Without the filter, as in a program that did not install it, the widget
// types the key: the test above would catch a filter that does nothing.
TEST(AltKeysUnfiltered, TheWidgetsThemselvesTypeAnAltKey)
{
    QLineEdit line;
    line.show();
    QTest::sendKeyEvent(QTest::Click, &line, Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    EXPECT_EQ(line.text(), QStringLiteral("f"));
}

} // namespace

#include "EditTitleWidget.h"

#include "titles/SoftBreaks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>

#include <algorithm>
#include <set>
#include <vector>

// Qt's layout of a run of Devanagari, Tamil, Bengali, Gujarati, Gurmukhi,
// Malayalam, Kannada or Thai text stops at every UTF-16 unit of an emoji
// that ends the run: its moves stop inside the emoji and its Delete takes
// half of it. The editor's keys there do what they do after a Latin letter,
// where Qt reads the emoji whole, and the caret never stands inside a
// character or a cluster.
namespace {

struct Press {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
};

void send(QWidget &widget, const Press &press)
{
    QKeyEvent event(QEvent::KeyPress, press.key, press.modifiers, press.text);
    QApplication::sendEvent(&widget, &event);
}

// Whether the text holds half of a surrogate pair alone.
bool holdsALoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && (i + 1 == text.size() || !text[i + 1].isLowSurrogate()))
            return true;
        if (text[i].isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

const QStringList letters = {QString(QChar(0x0915)), QString(QChar(0x0BA4)), QString(QChar(0x0995)),
                             QString(QChar(0x0A95)), QString(QChar(0x0A15)), QString(QChar(0x0D15)),
                             QString(QChar(0x0C95)), QString(QChar(0x0E01))};
const QString latin = QStringLiteral("a");

// An emoji, one with a skin tone, a family joined by zero-width joiners, a
// symbol with its emoji selector (no surrogate in it) and a flag.
const QStringList emoji = {QString::fromUcs4(U"\U0001F600"), QString::fromUcs4(U"\U0001F44D\U0001F3FD"),
                           QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"),
                           QString::fromUcs4(U"\u2764\uFE0F"), QString::fromUcs4(U"\U0001F1E9\U0001F1EA")};

const Press right{Qt::Key_Right};
const Press left{Qt::Key_Left};
const Press shiftRight{Qt::Key_Right, Qt::ShiftModifier};
const Press shiftLeft{Qt::Key_Left, Qt::ShiftModifier};
const Press ctrlRight{Qt::Key_Right, Qt::ControlModifier};
const Press ctrlLeft{Qt::Key_Left, Qt::ControlModifier};
const Press ctrlShiftLeft{Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier};
const Press del{Qt::Key_Delete};
const Press backspace{Qt::Key_Backspace};
const Press ctrlDelete{Qt::Key_Delete, Qt::ControlModifier};
const Press ctrlBackspace{Qt::Key_Backspace, Qt::ControlModifier};
const Press typed{Qt::Key_Z, Qt::NoModifier, QStringLiteral("z")};

struct Keys {
    const char *name;
    bool afterTheEmoji; // the caret starts after the emoji, else after the letter
    std::vector<Press> presses;
    bool overwrite = false;
};

const Keys keys[] = {
    {"Right", false, {right}},
    {"Right twice", false, {right, right}},
    {"Shift+Right", false, {shiftRight}},
    {"Left", true, {left}},
    {"Left twice", true, {left, left}},
    {"Shift+Left", true, {shiftLeft}},
    {"Shift+Left twice", true, {shiftLeft, shiftLeft}},
    {"Shift+Right then Shift+Left", false, {shiftRight, shiftRight, shiftLeft}},
    {"Ctrl+Right", false, {ctrlRight}},
    {"Ctrl+Left", true, {ctrlLeft}},
    {"Ctrl+Shift+Left", true, {ctrlShiftLeft}},
    {"Delete", false, {del}},
    {"Delete twice", false, {del, del}},
    {"Backspace", true, {backspace}},
    {"Backspace twice", true, {backspace, backspace}},
    {"Ctrl+Delete", false, {ctrlDelete}},
    {"Ctrl+Backspace", true, {ctrlBackspace}},
    {"Left then Delete", true, {left, del}},
    {"Right then Backspace", false, {right, backspace}},
    {"a letter typed over", false, {typed}, true},
    {"Right then a letter typed over", false, {right, typed}, true},
};

class EditTitleCaret : public ::testing::Test, public ShownEditTitle {
public:
    EditTitleCaret()
    {
        plain.resize(300, 200);
        plain.show();
    }

    // The same keys from the same place in the editor and in the plain
    // widget, then a letter typed.
    void press(const QString &editorText, const QString &plainText, int caret, const Keys &row)
    {
        edit.setPlainText(editorText);
        plain.setPlainText(plainText);
        edit.setOverwriteMode(row.overwrite);
        plain.setOverwriteMode(row.overwrite);
        for (QPlainTextEdit *widget : {static_cast<QPlainTextEdit *>(&edit), &plain}) {
            QTextCursor cursor = widget->textCursor();
            cursor.setPosition(caret);
            widget->setTextCursor(cursor);
            for (const Press &press : row.presses)
                send(*widget, press);
        }
    }

    const SoftBreaks &breaks() const { return dynamic_cast<const PlainTextControl &>(edit.textControl()).breaks(); }

    QPlainTextEdit plain;
};

TEST_F(EditTitleCaret, KeysBesideAnEmojiAfterALetterOfEachScriptActAsAfterALatinLetter)
{
    for (const QString &letter : letters) {
        for (const QString &pictograph : emoji) {
            for (const Keys &row : keys) {
                const std::string step = letter.toStdString() + pictograph.toStdString() + " " + row.name;
                const int caret = int(1 + letter.size() + (row.afterTheEmoji ? pictograph.size() : 0));
                press("x" + letter + pictograph + "y", "x" + latin + pictograph + "y", caret, row);
                // Where the keys leave it, the caret stands as after a Latin letter.
                const QTextCursor cursor = edit.textCursor();
                EXPECT_EQ(cursor.position(), plain.textCursor().position()) << step;
                EXPECT_EQ(cursor.anchor(), plain.textCursor().anchor()) << step;
                send(edit, typed);
                send(plain, typed);
                const QString made = edit.textControl().text();
                EXPECT_FALSE(holdsALoneSurrogate(made)) << step;
                QString expected = plain.toPlainText();
                const qsizetype letterAt = expected.indexOf(latin);
                if (letterAt >= 0)
                    expected.replace(letterAt, 1, letter);
                EXPECT_TRUE(made == expected) << step << ": " << made.toStdString() << " for " << expected.toStdString();
                // But for Backspace, which takes the last character, the emoji
                // is whole or gone whole.
                const bool backspaces = std::any_of(row.presses.begin(), row.presses.end(),
                                                    [](const Press &press) { return press.key == Qt::Key_Backspace; });
                if (!backspaces && !made.contains(pictograph)) {
                    for (const uint c : pictograph.toUcs4())
                        EXPECT_FALSE(made.toUcs4().contains(c)) << step;
                }
            }
        }
    }
}

// Backspace takes the last character of a cluster, as it does everywhere:
// a vowel sign goes and leaves its consonant.
TEST_F(EditTitleCaret, BackspaceAfterAVowelSignTakesTheSignAlone)
{
    const QString consonant = QString(QChar(0x0915));
    const QString sign = QString(QChar(0x093F));
    for (const QString &after : {QString(), QString::fromUcs4(U"\U0001F600")}) {
        edit.setPlainText("x" + consonant + sign + after);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(3);
        edit.setTextCursor(cursor);
        send(edit, backspace);
        EXPECT_TRUE(edit.textControl().text() == "x" + consonant + after);
        EXPECT_EQ(edit.textCursor().position(), 2);
    }
}

// In a long run of joined emoji after such a letter, Shift+Left from its end
// selects the whole run, and a move by a line, a move by a page and a click
// put the caret between two characters.
TEST_F(EditTitleCaret, NoMoveStopsInsideAChainOfJoinedEmoji)
{
    const QString family = emoji[2];
    const QString chain = family + QString(QChar(0x200D)) + family + QString(QChar(0x200D)) + family;
    for (const QString &letter : letters) {
        const QString line = "x" + letter + chain + "y";
        edit.setPlainText(line);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(int(line.size() - 1));
        edit.setTextCursor(cursor);
        send(edit, shiftLeft);
        EXPECT_EQ(edit.textCursor().position(), 1 + letter.size()) << letter.toStdString();
        send(edit, typed);
        EXPECT_TRUE(edit.textControl().text() == "x" + letter + "zy") << letter.toStdString();
    }
}

// Lines of such runs, wrapped, between lines of Latin letters: a move up or
// down from every column, a click and a drag to every point of the run's
// lines and End leave the caret where a character ends.
TEST_F(EditTitleCaret, MovesByALineClicksAndDragsStopBetweenCharacters)
{
    for (const QString &letter : letters) {
        QString run;
        std::set<int> ends{0}; // where a letter or an emoji ends
        for (int n = 0; n < 40; ++n) {
            run += letter;
            ends.insert(int(run.size()));
            run += emoji[n % 2];
            ends.insert(int(run.size()));
        }
        const QString latinLine = QString(30, u'a');
        edit.setPlainText(latinLine + "\n" + run + "\n" + latinLine);
        const QTextBlock runBlock = edit.document()->findBlockByNumber(1);
        ASSERT_GT(runBlock.layout()->lineCount(), 2);
        const auto expectBetween = [&](int position, const std::string &step) {
            const int at = position - runBlock.position();
            EXPECT_TRUE(at < 0 || at > run.size() || ends.contains(at)) << letter.toStdString() << " " << step;
        };
        for (int column = 0; column <= latinLine.size(); ++column) {
            for (const bool down : {true, false}) {
                QTextCursor cursor = edit.textCursor();
                cursor.setPosition(down ? column : int(runBlock.next().position()) + column);
                edit.setTextCursor(cursor);
                send(edit, Press{down ? Qt::Key_Down : Qt::Key_Up});
                expectBetween(edit.textCursor().position(), "column " + std::to_string(column));
            }
        }
        const auto mouse = [&](QEvent::Type type, const QPointF &point, Qt::MouseButtons buttons) {
            QMouseEvent event(type, point, edit.viewport()->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(edit.viewport(), &event);
        };
        for (int line = 0; line < runBlock.layout()->lineCount(); ++line) {
            QTextCursor lineStart(runBlock);
            lineStart.setPosition(runBlock.position() + runBlock.layout()->lineAt(line).textStart());
            const int y = edit.cursorRect(lineStart).center().y();
            for (int x = 0; x < edit.viewport()->width(); ++x) {
                const std::string step = "line " + std::to_string(line) + " x " + std::to_string(x);
                mouse(QEvent::MouseButtonPress, QPointF(x, y), Qt::LeftButton);
                mouse(QEvent::MouseButtonRelease, QPointF(x, y), Qt::NoButton);
                expectBetween(edit.textCursor().position(), "click at " + step);
                mouse(QEvent::MouseButtonPress, QPointF(0, y), Qt::LeftButton);
                mouse(QEvent::MouseMove, QPointF(x, y), Qt::LeftButton);
                mouse(QEvent::MouseButtonRelease, QPointF(x, y), Qt::NoButton);
                expectBetween(edit.textCursor().position(), "drag to " + step);
                expectBetween(edit.textCursor().anchor(), "drag to " + step);
            }
            edit.setTextCursor(lineStart);
            send(edit, Press{Qt::Key_End});
            expectBetween(edit.textCursor().position(), "End on line " + std::to_string(line));
        }
    }
}

// A letter of such a script and an emoji on either side of a break between
// two pieces of a long line: the keys go over the break and the emoji whole.
TEST_F(EditTitleCaret, AtABreakBetweenPiecesTheKeysTakeTheEmojiWhole)
{
    const QString smiley = emoji[0];
    const QString heading = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r");
    for (const qsizetype before : {2, 1, 0}) {
        // The letter and the emoji end where the first piece would, or begin
        // the second.
        const QString line = QString(SoftBreaks::piece - before, u'a') + letters[0] + smiley + "y"
                             + QString(SoftBreaks::piece, u'b');
        const QString list = heading + line;
        const int letterEnd = int(heading.size() + SoftBreaks::piece - before + 1);
        const struct {
            Press press;
            int from; // characters after the letter
            QString made;
        } rows[] = {{right, 0, smiley + "z"}, {left, 1, "z" + smiley}, {del, 0, "z"}};
        for (const auto &row : rows) {
            edit.fillText(list);
            QApplication::processEvents();
            ASSERT_FALSE(breaks().empty());
            edit.textControl().setSelection(letterEnd + row.from, 0);
            send(edit, row.press);
            send(edit, typed);
            const QString made = edit.textControl().text();
            const QString expected = QString(list).replace(letterEnd, smiley.size(), row.made);
            EXPECT_TRUE(made == expected) << before << " " << row.made.toStdString();
            EXPECT_TRUE(widgetText(edit) == made) << before;
        }
    }
}

} // namespace

#include "EditTitleWidget.h"

#include "titles/SoftBreaks.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <functional>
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

// Input queued before the event loop runs, in lines where letters of the
// Indic scripts stand before emoji: the editor's text is the one a plain
// widget makes of the same keys where a Latin capital stands for each such
// letter (Thai, whose words are found by a dictionary, has no stand-in).
const QStringList indic = letters.mid(0, 7);
const QString capitals = QStringLiteral("KTBGPMN");

QString withCapitals(QString text)
{
    for (qsizetype i = 0; i < indic.size(); ++i)
        text.replace(indic[i], capitals[i]);
    return text;
}

// Something the user does, posted to a widget: the editor, or the plain one.
using Queued = std::function<void(QPlainTextEdit &widget, bool editor)>;

Queued pressing(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    return [=](QPlainTextEdit &widget, bool editor) {
        QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, key, modifiers,
                                                           editor ? text : withCapitals(text)));
    };
}

// Ctrl+V, the clipboard given the text as the key is reached.
Queued pasting(const QString &text)
{
    return [=](QPlainTextEdit &widget, bool editor) {
        QMetaObject::invokeMethod(
            &widget, [=] { QApplication::clipboard()->setText(editor ? text : withCapitals(text)); },
            Qt::QueuedConnection);
        pressing(Qt::Key_V, Qt::ControlModifier)(widget, editor);
    };
}

// An Edit menu command, run where its key stands among the others; the
// plain widget is given none.
Queued command(const QString &name)
{
    return [=](QPlainTextEdit &widget, bool editor) {
        if (editor) {
            auto &edit = dynamic_cast<EditTitle &>(widget);
            QMetaObject::invokeMethod(&edit, [&edit, name] { edit.runMenuHandler(name, 0); }, Qt::QueuedConnection);
        }
    };
}

// One emoji to three, half of them of those that begin with a character of
// the first plane, which Qt's layout parts between code points, not only
// between the halves of a surrogate pair.
QString someEmoji(QRandomGenerator &random)
{
    const QStringList firstPlane = {emoji[3], QString::fromUcs4(U"\u263A\uFE0F")};
    QString some;
    for (int count = 1 + int(random.bounded(3)); count > 0; --count) {
        const QStringList &from = random.bounded(2) ? firstPlane : emoji;
        some += from[random.bounded(from.size())];
    }
    return some;
}

// A line of words, spaces, emoji, and Indic letters before emoji.
QString wordsAndEmoji(QRandomGenerator &random, int tokens)
{
    QString line;
    for (int n = 0; n < tokens; ++n) {
        switch (random.bounded(5)) {
        case 0: line += QStringLiteral("ab"); break;
        case 1: line += u' '; break;
        case 2: line += someEmoji(random); break;
        default: line += indic[random.bounded(indic.size())] + someEmoji(random);
        }
    }
    return line;
}

class EditTitleCaretQueued : public EditTitleCaret {
public:
    PlainTextControl &control() { return dynamic_cast<PlainTextControl &>(edit.textControl()); }

    void load(const QString &text)
    {
        edit.fillText(text);
        edit.resetundo();
        plain.setPlainText(withCapitals(text).replace(u'\r', u'\n'));
        QApplication::processEvents();
    }

    // The editor's selection in the plain widget too.
    void mirror()
    {
        QTextCursor cursor = plain.textCursor();
        cursor.setPosition(int(breaks().toText(edit.textCursor().anchor())));
        cursor.setPosition(int(breaks().toText(edit.textCursor().position())), QTextCursor::KeepAnchor);
        plain.setTextCursor(cursor);
    }

    // Selects in both from anchor to position, text indices.
    void select(qsizetype anchor, qsizetype position)
    {
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(int(breaks().toWidget(anchor)));
        cursor.setPosition(int(breaks().toWidget(position)), QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        mirror();
    }

    void post(const std::vector<Queued> &inputs)
    {
        for (const Queued &input : inputs) {
            input(edit, true);
            input(plain, false);
        }
        QCoreApplication::sendPostedEvents();
    }

    // No half of a character in the list, which is the widget's.
    void expectWhole(const std::string &step)
    {
        const QString &text = control().text();
        ASSERT_FALSE(holdsALoneSurrogate(text)) << step;
        ASSERT_TRUE(widgetText(edit) == text) << step;
    }

    // The editor's text is the plain widget's, and so is the selection
    // unless an Undo in the queue placed it.
    void expectAsPlain(const std::string &step, bool selection = true)
    {
        expectWhole(step);
        ASSERT_TRUE(withCapitals(control().text()) == widgetText(plain)) << step;
        if (selection) {
            EXPECT_EQ(breaks().toText(edit.textCursor().anchor()), plain.textCursor().anchor()) << step;
            EXPECT_EQ(breaks().toText(edit.textCursor().position()), plain.textCursor().position()) << step;
        }
    }
};

// Where the plain widget's clusters end, where a caret may be put: all of
// them, and those beside a cluster of more than one UTF-16 unit.
struct ClusterEdges {
    std::vector<qsizetype> all{0};
    std::vector<qsizetype> besideLong;

    explicit ClusterEdges(const QString &text)
    {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        while (finder.toNextBoundary() > 0) {
            if (finder.position() - all.back() > 1) {
                besideLong.push_back(all.back());
                besideLong.push_back(finder.position());
            }
            all.push_back(finder.position());
        }
    }

    qsizetype any(QRandomGenerator &random) const
    {
        const std::vector<qsizetype> &some = besideLong.empty() || random.bounded(4) == 0 ? all : besideLong;
        return some[random.bounded(quint32(some.size()))];
    }
};

TEST_F(EditTitleCaretQueued, QueuedKeysBesideEmojiAndIndicLettersGiveWhatAPlainWidgetGives)
{
    for (const quint32 seed : {31u, 34u, 46u, 57u}) {
        QRandomGenerator random(seed);
        // Short lines, one whose emoji stand after numbers longer than the
        // reach after a letter, and one of joined emoji after a letter.
        load(wordsAndEmoji(random, 12) + "\r" + indic[seed % 7] + QStringLiteral(" 1234567").repeated(80)
             + someEmoji(random) + someEmoji(random) + "x\r" + indic[(seed + 1) % 7]
             + (emoji[2] + QChar(0x200D)).repeated(15) + emoji[2] + "\r\r" + wordsAndEmoji(random, 12));
        QString start = control().text(); // where the undoable stretch starts
        for (int round = 0; round < 100; ++round) {
            const std::string step = "seed " + std::to_string(seed) + " round " + std::to_string(round);
            const ClusterEdges edges(widgetText(plain));
            const qsizetype anchor = edges.any(random);
            select(anchor, random.bounded(3) ? anchor : edges.any(random));
            const bool overwrite = random.bounded(8) == 0;
            edit.setOverwriteMode(overwrite);
            plain.setOverwriteMode(overwrite);
            std::vector<Queued> inputs;
            for (int n = 1 + int(random.bounded(6)); n > 0; --n) {
                const Qt::KeyboardModifiers shift = random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier;
                switch (random.bounded(12)) {
                case 0: inputs.push_back(pressing(random.bounded(2) ? Qt::Key_Left : Qt::Key_Right, shift)); break;
                case 1:
                    inputs.push_back(pressing(random.bounded(2) ? Qt::Key_Left : Qt::Key_Right, Qt::ControlModifier | shift));
                    break;
                case 2: inputs.push_back(pressing(Qt::Key_Delete)); break;
                case 3: inputs.push_back(pressing(Qt::Key_Backspace)); break;
                case 4:
                    inputs.push_back(pressing(random.bounded(2) ? Qt::Key_Delete : Qt::Key_Backspace, Qt::ControlModifier));
                    break;
                case 5: inputs.push_back(pressing(Qt::Key_Return, Qt::NoModifier, "\r")); break;
                case 6: inputs.push_back(pasting("\n")); break;
                case 7: {
                    // Thousands of characters, in lines.
                    QStringList lines;
                    for (int count = 10 + int(random.bounded(15)); count > 0; --count)
                        lines += wordsAndEmoji(random, 40);
                    inputs.push_back(pasting(lines.join(u'\n')));
                    break;
                }
                case 8: inputs.push_back(pressing(Qt::Key_unknown, Qt::NoModifier, indic[random.bounded(indic.size())])); break;
                case 9: inputs.push_back(pressing(Qt::Key_unknown, Qt::NoModifier, someEmoji(random))); break;
                default: inputs.push_back(pressing(Qt::Key_unknown, Qt::NoModifier, random.bounded(2) ? "a" : " "));
                }
            }
            // Now and then Undo and Redo follow the keys, in the queue.
            const int undos = random.bounded(4) == 0 ? 1 + int(random.bounded(3)) : 0;
            for (int n = 0; n < undos; ++n)
                inputs.push_back(command(QStringLiteral("EditUndo")));
            for (int n = 0; n < undos; ++n)
                inputs.push_back(command(QStringLiteral("EditRedo")));
            post(inputs);
            expectAsPlain(step, undos == 0);
            if (undos > 0)
                mirror();
            if (random.bounded(10) == 0 && edit.history.canUndo()) {
                // Left undone: the next keys edit the text Undo gave.
                edit.undo();
                expectWhole(step + " undone");
                plain.setPlainText(withCapitals(control().text()).replace(u'\r', u'\n'));
                mirror();
            }
            if (round % 30 == 29) {
                // Undo takes the stretch back to the text before it, and
                // Redo gives it again.
                edit.history.dropRedo();
                const QString before = control().text();
                while (edit.history.canUndo())
                    edit.undo();
                EXPECT_TRUE(control().text() == start) << step;
                expectWhole(step + " all undone");
                while (edit.history.canRedo())
                    edit.redo();
                EXPECT_TRUE(control().text() == before) << step;
                expectWhole(step + " all redone");
                mirror();
                edit.resetundo();
                start = before;
            }
        }
    }
}

// Whether a position of the text stands between the halves of a pair.
bool insideACharacter(const QString &text, qsizetype at)
{
    return at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
}

// Page and line moves queued among edits beside long emoji sequences after
// Indic and Thai letters, where Qt's own moves may leave the caret outside
// the text or never end: each batch ends (a hang is ended by the test's time
// limit), the caret and the anchor in the text and between characters, and
// the text whole.
TEST_F(EditTitleCaretQueued, QueuedPageMovesBesideLongEmojiSequencesEndBetweenCharacters)
{
    QRandomGenerator random(71);
    const QString man = QString::fromUcs4(U"\U0001F468");
    const QString people = (man + QChar(0x200D)).repeated(100) + man;
    // A hundred and one people joined after each letter, and 10,000 emoji
    // after a Thai one, in pieces.
    QStringList lines;
    for (const QString &letter : letters)
        lines += {letter + people + "ab" + letter + people, wordsAndEmoji(random, 30)};
    lines += letters.last() + emoji[0].repeated(10000);
    lines += wordsAndEmoji(random, 30);
    const QList<Qt::Key> moves = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    for (int round = 0; round < 240; ++round) {
        if (round % 80 == 0) {
            const QSize sizes[] = {QSize(300, 200), QSize(500, 400), QSize(700, 250)};
            edit.resize(sizes[round / 80]);
            load(lines.join(u'\r'));
        }
        const std::string step = "round " + std::to_string(round);
        std::vector<Queued> inputs;
        for (int n = 1 + int(random.bounded(6)); n > 0; --n) {
            switch (random.bounded(6)) {
            case 0: inputs.push_back(pressing(Qt::Key_Delete)); break;
            case 1: inputs.push_back(pressing(Qt::Key_Backspace)); break;
            case 2: inputs.push_back(pressing(Qt::Key_unknown, Qt::NoModifier, someEmoji(random))); break;
            default:
                inputs.push_back(pressing(moves[random.bounded(moves.size())],
                                          random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier));
            }
        }
        for (const Queued &input : inputs)
            input(edit, true);
        QCoreApplication::sendPostedEvents();
        expectWhole(step);
        const QString &text = control().text();
        for (const int widget : {edit.textCursor().anchor(), edit.textCursor().position()}) {
            ASSERT_GE(widget, 0) << step;
            ASSERT_LT(widget, edit.document()->characterCount()) << step;
            EXPECT_FALSE(insideACharacter(text, breaks().toText(widget))) << step;
        }
    }
}

} // namespace

#include "EditTitleWidget.h"

#include "document/TextSearch.h"
#include "titles/SoftBreaks.h"
#include "titles/TitleListText.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTextDocumentFragment>

#include <vector>

// The title list editor's own commands on a long line shown in pieces:
// Replace All, a replacement, Select Title and Select All with Cut, Copy and
// Paste, drops from outside and moves within, Sort, Split and Join and the
// paste filter each give the text the command makes, read alike from the
// widget and from the control, and each is one undo step that gives the
// text exactly back.
namespace {

const QString heading1 = QStringLiteral("/tc 00:00:05:00 00:00:06:00\r");
const QString heading2 = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r");
// The first title's line of 5,000 letters is cut here, after 4,096.
constexpr qsizetype at = 4096 + 28;

struct CommandsEditor : ShownEditTitle {
    PlainTextControl &control() { return dynamic_cast<PlainTextControl &>(edit.textControl()); }

    // As a document is opened and saved.
    void load(const QString &list)
    {
        text = list;
        edit.fillText(list);
        edit.resetundo();
        edit.markSaved();
        QApplication::processEvents();
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&edit, &event);
        QApplication::processEvents();
    }

    void expectText(const QString &expected, const std::string &step)
    {
        EXPECT_TRUE(control().text() == expected) << step << ": " << control().text().size() << " for " << expected.size();
        EXPECT_TRUE(widgetText(edit) == expected) << step;
    }

    // The command was one step: Undo gives the text before, Redo the text after.
    void expectOneStep(const QString &after, const std::string &step)
    {
        EXPECT_FALSE(edit.atSavedText()) << step;
        edit.undo();
        expectText(text, step + " undone");
        EXPECT_TRUE(edit.atSavedText()) << step;
        edit.redo();
        expectText(after, step + " redone");
        edit.undo();
        expectText(text, step + " undone again");
    }

    QString line = QString(5000, u'a');
    QString text = heading1 + line + "\r\r" + heading2 + "end";
};

class EditTitleCommands : public ::testing::Test, public CommandsEditor {};

TEST_F(EditTitleCommands, ReplaceAllWithLineEndsAcrossTheEdge)
{
    line[at - 28 - 1] = u'x';
    line[at - 28] = u'y';
    load(heading1 + line + "\r\r" + heading2 + "end");
    ASSERT_TRUE(control().breaks().isBreak(at));
    // As the document window replaces all.
    const auto result = TextSearch::replaceAll(control().text(), "xy", 1, control().length(), false, "P\rQ");
    control().setText(result.text);
    control().setSelection(result.selStart, result.selLength);
    QApplication::processEvents();
    const QString expected = QString(text).replace("xy", "P\rQ");
    expectText(expected, "replaced");
    expectOneStep(expected, "replace all");
}

TEST_F(EditTitleCommands, ReplacementOfTheEdgeByLineEnds)
{
    load(text);
    control().setSelection(int(at - 1), 2);
    control().replaceSelection("\r\r");
    QApplication::processEvents();
    const QString expected = QString(text).replace(at - 1, 2, "\r\r");
    expectText(expected, "replaced");
    expectOneStep(expected, "replacement");
}

TEST_F(EditTitleCommands, SelectTitleCutAndPasteOfALongTitle)
{
    load(text);
    control().setSelection(10, 0);
    edit.SelectTitleText();
    // The text lines and the separator's first line end.
    EXPECT_EQ(control().selStart(), 28);
    EXPECT_EQ(control().selLength(), 5001);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text() == line + "\n");
    press(Qt::Key_X, Qt::ControlModifier);
    const QString cut = heading1 + "\r" + heading2 + "end";
    expectText(cut, "cut");
    control().setSelection(control().length(), 0);
    press(Qt::Key_V, Qt::ControlModifier);
    const QString pasted = cut + line + "\r";
    expectText(pasted, "pasted");
    edit.undo();
    expectText(cut, "paste undone");
    edit.undo();
    expectText(text, "cut undone");
    edit.redo();
    edit.redo();
    expectText(pasted, "both redone");
}

TEST_F(EditTitleCommands, SelectAllCutAndPaste)
{
    load(text);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text() == QString(text).replace(u'\r', u'\n'));
    edit.EditSelectAll_Action();
    press(Qt::Key_X, Qt::ControlModifier);
    expectText("", "cut");
    press(Qt::Key_V, Qt::ControlModifier);
    expectText(text, "pasted");
    edit.undo();
    expectText("", "paste undone");
    edit.undo();
    expectText(text, "cut undone");
}

TEST_F(EditTitleCommands, DropFromOutsideAtTheEdgeWithCrLfAndControlCharacters)
{
    load(text);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(int(control().breaks().toWidget(at)));
    const QPoint point = edit.cursorRect(cursor).center();
    const int landed = int(control().breaks().toText(edit.cursorForPosition(point).position()));
    QMimeData data;
    data.setText(QString("x\r\ny\t") + QChar(1) + "z\r\n");
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &drop);
    QApplication::processEvents();
    const QString expected = QString(text).insert(landed, "x\ry\rz\r");
    expectText(expected, "dropped at " + std::to_string(landed));
    EXPECT_EQ(control().selStart(), landed + 6);
    expectOneStep(expected, "drop");
}

TEST_F(EditTitleCommands, SortOfLongTitles)
{
    load(text);
    control().setSelection(int(at), 0);
    QApplication::processEvents();
    edit.SortTitles();
    QApplication::processEvents();
    const QString expected = heading2 + "end\r\r" + heading1 + line;
    expectText(expected, "sorted");
    expectOneStep(expected, "sort");
}

TEST_F(EditTitleCommands, PasteOverTheEdgeLosesItsControlCharacters)
{
    load(text);
    control().setSelection(int(at - 3), 6);
    QApplication::clipboard()->setText(QString("p") + QChar(1) + QChar(2) + "q" + QChar(0x1b) + "r\r\n\r\n");
    press(Qt::Key_V, Qt::ControlModifier);
    const QString expected = QString(text).replace(at - 3, 6, "pqr\r\r");
    expectText(expected, "pasted");
    EXPECT_EQ(control().selStart(), at + 2);
    EXPECT_EQ(control().selLength(), 0);
    expectOneStep(expected, "paste");
}

// A move of text within the editor, as the widget makes a drop of its own
// selection: the selection goes and the text comes in at the drop, one edit.
struct Move {
    const char *name;
    qsizetype from, to; // the moved text
    qsizetype drop;     // where it goes, in the text before the move; -1 at the end
    bool beforeBreak;   // a drop where a break stands lands before it
};

TEST(EditTitleCommandMoves, MovedTextAtAndOverTheEdge)
{
    const Move moves[] = {
        {"OverTheEdgeToTheEnd", at - 5, at + 5, -1, false},
        {"OverTheEdgeToTheStart", at - 5, at + 5, 30, false},
        {"FromBeforeToAfterTheBreak", at - 20, at - 10, at, false},
        {"FromBeforeToBeforeTheBreak", at - 20, at - 10, at, true},
        {"FromAfterToBeforeTheBreak", at + 10, at + 20, at, true},
        {"FromAfterToAfterTheBreak", at + 10, at + 20, at, false},
        {"TheSecondPieceToTheStart", at, 5028, 28, false},
        {"TheFirstPieceToTheEnd", 28, at, -1, false},
        {"OverTheEdgeIntoTheNextTitle", at - 5, at + 5, 5031, false},
    };
    for (const Move &move : moves) {
        SCOPED_TRACE(move.name);
        CommandsEditor t;
        for (qsizetype i = move.from; i < move.to; ++i)
            t.line[i - 28] = QChar(u'b' + int(i % 20));
        t.load(heading1 + t.line + "\r\r" + heading2 + "end");
        const SoftBreaks &breaks = t.control().breaks();
        QTextCursor selection = t.edit.textCursor();
        selection.setPosition(int(breaks.toWidget(move.from)));
        selection.setPosition(int(breaks.toWidget(move.to)), QTextCursor::KeepAnchor);
        t.edit.setTextCursor(selection);
        QApplication::processEvents();
        const QString moved = t.text.mid(move.from, move.to - move.from);
        const qsizetype drop = move.drop < 0 ? t.text.size() : move.drop;
        qsizetype widget = breaks.toWidget(drop);
        if (move.beforeBreak && breaks.isBreak(widget - 1))
            --widget;
        t.control().piece(); // as the editor's drop does first
        QTextCursor insertion = t.edit.textCursor();
        insertion.setPosition(int(widget));
        insertion.beginEditBlock();
        t.edit.textCursor().removeSelectedText();
        insertion.insertFragment(QTextDocumentFragment::fromPlainText(moved));
        insertion.endEditBlock();
        t.edit.setTextCursor(insertion);
        QApplication::processEvents();
        QString expected = QString(t.text).insert(drop, moved);
        expected.remove(drop <= move.from ? move.from + moved.size() : move.from, moved.size());
        t.expectText(expected, move.name);
        t.expectOneStep(expected, move.name);
    }
}

// A text set whole that the control-character filter changes as it is
// processed (Replace All in a list that holds a Tab typed with its key) is read
// from the widget as the filter left it: the widget and the list's text
// stay the same, with and without pieces.
TEST(EditTitleCommandSetText, FilteredAsItIsSetTheTextStaysTheWidgets)
{
    for (const int size : {20, 5000, 9000}) {
        SCOPED_TRACE(size);
        CommandsEditor t;
        t.load(heading1 + QString(size, u'a') + "\r\r" + heading2 + "end");
        QString given = t.text;
        given.insert(30, "x\ty");
        given.insert(10, QString("p") + QChar(2) + "q");
        t.control().setText(given);
        QApplication::processEvents();
        const QString expected = QString(given).replace("x\ty", "x\ry").remove(QChar(2));
        t.expectText(expected, "set");
        t.expectOneStep(expected, "set");
    }
}

// Commands one after another in lists of long lines, at random places and
// near the edges: after each the widget and the control read alike, and
// Undo and Redo go back and forth through every text the commands made.
TEST(EditTitleCommandSequences, UndoAndRedoGiveEveryTextBack)
{
    for (quint32 seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        QRandomGenerator random(seed);
        CommandsEditor t;
        QString list;
        for (int n = 0; n < 4; ++n) {
            list += QStringLiteral("/tc 00:00:%1:00 00:00:%2:00\r")
                        .arg(20 - 4 * n, 2, 10, QChar(u'0'))
                        .arg(22 - 4 * n, 2, 10, QChar(u'0'));
            const int size = n % 2 ? 30 : 4096 + int(random.bounded(5000));
            QString line;
            while (line.size() < size)
                line += random.bounded(7) == 0 ? QChar(u' ') : QChar(u'a' + int(random.bounded(4)));
            list += line;
            if (n < 3)
                list += "\r\r";
        }
        t.load(list);
        std::vector<QString> texts{t.control().text()};
        std::string done;
        const auto frame = [&](int n) {
            TimeCode timecode = t.style->GetTimeCode();
            timecode.SetFrames(n);
            return timecode;
        };
        for (int step = 0; step < 25; ++step) {
            const int length = t.control().length();
            const int position = std::min(
                length, random.bounded(4) == 0 ? int(SoftBreaks::piece + random.bounded(60)) : int(random.bounded(length + 1)));
            t.control().setSelection(position, 0);
            QApplication::processEvents();
            const int kind = int(random.bounded(7));
            done += std::to_string(kind) + "@" + std::to_string(position) + " ";
            switch (kind) {
            case 0: {
                const QString finds[] = {"ab", "a", "c d", "dd"};
                const QString replacements[] = {"", "X\rY", "\r\r", "long" + QString(300, u'z')};
                const QString before = t.control().text();
                const auto result = TextSearch::replaceAll(before, finds[random.bounded(4)], 1, length, false,
                                                           replacements[random.bounded(4)]);
                if (result.text != before)
                    t.control().setText(result.text);
                t.control().setSelection(result.selStart, result.selLength);
                break;
            }
            case 1:
                t.edit.SortTitles();
                break;
            case 2:
                t.edit.SplitFromTimeCode(frame(int(random.bounded(600))), 3);
                break;
            case 3:
                t.edit.JoinFromTimecode(frame(int(random.bounded(600))));
                break;
            case 4:
                t.edit.SelectTitleText();
                t.press(Qt::Key_X, Qt::ControlModifier);
                break;
            case 5:
                t.press(Qt::Key_V, Qt::ControlModifier);
                break;
            default: {
                // A paste over a few characters, its Tab a line end and its
                // control character left out however little it grows the text.
                t.control().setSelection(position, std::min(length - position, int(random.bounded(30))));
                QApplication::clipboard()->setText(random.bounded(2) ? QString("q\r\n\r\nr") : QString("s\tt") + QChar(2));
                t.press(Qt::Key_V, Qt::ControlModifier);
                break;
            }
            }
            t.control().setSelection(0, 0);
            QApplication::processEvents();
            ASSERT_TRUE(widgetText(t.edit) == t.control().text()) << done;
            if (t.control().text() != texts.back())
                texts.push_back(t.control().text());
        }
        for (size_t i = texts.size() - 1; i > 0; --i) {
            t.edit.undo();
            ASSERT_TRUE(t.control().text() == texts[i - 1]) << "undone to " << i - 1 << " after " << done;
            ASSERT_TRUE(widgetText(t.edit) == texts[i - 1]);
        }
        EXPECT_TRUE(t.edit.atSavedText());
        for (size_t i = 1; i < texts.size(); ++i) {
            t.edit.redo();
            ASSERT_TRUE(t.control().text() == texts[i]) << "redone to " << i << " after " << done;
            ASSERT_TRUE(widgetText(t.edit) == texts[i]);
        }
    }
}

} // namespace

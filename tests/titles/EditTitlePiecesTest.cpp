#include "EditTitleWidget.h"

#include "titles/BlockRecord.h"
#include "titles/SoftBreaks.h"
#include "titles/TitleListText.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTextBlock>

#include <functional>

// A long line's pieces in the title-list editor, against a plain widget
// given the same input: every key, paste and input-method commit at or
// across a break between pieces acts as in one paragraph, also when the
// input comes faster than the widget settles its pieces.
namespace {

const QString heading = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r");

// A widget's raw text in the list's form.
QString listForm(const QPlainTextEdit &plain)
{
    QString text = plain.document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\r';
    }
    return text;
}

// One thing the user does, given as events.
struct Input {
    std::function<QEvent *()> make;
};

Input key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    return {[=] { return new QKeyEvent(QEvent::KeyPress, code, modifiers, text); }};
}

Input typed(const QString &text)
{
    return key(Qt::Key_unknown, Qt::NoModifier, text);
}

Input composed(const QString &commit)
{
    return {[=] {
        auto *event = new QInputMethodEvent;
        event->setCommitString(commit);
        return event;
    }};
}

Input composing(const QString &preedit)
{
    return {[=] { return new QInputMethodEvent(preedit, {}); }};
}

class EditTitlePieces : public ::testing::Test, public ShownEditTitle {
public:
    EditTitlePieces()
    {
        plain.resize(300, 200);
        plain.show();
    }

    const SoftBreaks &breaks() const { return control().breaks(); }
    PlainTextControl &control() { return dynamic_cast<PlainTextControl &>(edit.textControl()); }
    const PlainTextControl &control() const { return dynamic_cast<const PlainTextControl &>(edit.textControl()); }

    void load(const QString &text)
    {
        edit.fillText(text); // as a document's text, its long lines cut
        edit.resetundo();
        plain.setPlainText(QString(text).replace(u'\r', u'\n'));
        QApplication::processEvents();
    }

    // Selects in both from anchor to position (text indices); in the editor
    // a position where a break stands lies before it or after it.
    void select(qsizetype anchor, qsizetype position, bool beforeBreak = false)
    {
        const auto widget = [&](qsizetype index) {
            const qsizetype after = breaks().toWidget(index);
            return int(beforeBreak && after > 0 && breaks().isBreak(after - 1) ? after - 1 : after);
        };
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(widget(anchor));
        cursor.setPosition(widget(position), QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        QTextCursor mirror = plain.textCursor();
        mirror.setPosition(int(anchor));
        mirror.setPosition(int(position), QTextCursor::KeepAnchor);
        plain.setTextCursor(mirror);
    }

    // The inputs are posted to both before either takes one.
    void post(const std::vector<Input> &inputs)
    {
        for (const Input &input : inputs) {
            QCoreApplication::postEvent(&edit, input.make());
            QCoreApplication::postEvent(&plain, input.make());
        }
        QCoreApplication::sendPostedEvents();
    }

    // The editor's text, read from its widget and from its cache, is the
    // plain widget's, and so is the selection.
    void expectSame(const std::string &step)
    {
        const QString expected = listForm(plain);
        ASSERT_TRUE(widgetText(edit) == expected) << step;
        ASSERT_TRUE(control().text() == expected) << step;
        const QTextCursor cursor = edit.textCursor();
        EXPECT_EQ(breaks().toText(cursor.anchor()), plain.textCursor().anchor()) << step;
        EXPECT_EQ(breaks().toText(cursor.position()), plain.textCursor().position()) << step;
    }

    // Once settled, no piece is empty or overlong and every break stands
    // between two grapheme clusters; the breaks are where the blocks say.
    void expectSettled(const std::string &step)
    {
        control().piece();
        const QTextDocument &document = *edit.document();
        qsizetype count = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            ASSERT_LE(block.length() - 1, SoftBreaks::overlong) << step;
            if (!BlockRecord::continues(block))
                continue;
            ++count;
            const QTextBlock previous = block.previous();
            ASSERT_TRUE(breaks().isBreak(block.position() - 1)) << step;
            EXPECT_GT(block.length(), 1) << step;
            EXPECT_GT(previous.length(), 1) << step;
            EXPECT_TRUE(SoftBreaks::breaksAt(previous.text() + block.text(), previous.length() - 1)) << step;
        }
        EXPECT_EQ(count, breaks().count()) << step;
    }

    QPlainTextEdit plain;
};

const QString mark = QString(QChar(0x0301));
const QString smiley = QString::fromUcs4(U"\U0001F600");

// Grapheme clusters of several code points: a mark outside the first plane,
// an emoji with a skin tone, a family joined by ZWJs, a flag and Hangul
// jamo; and parts of them, typed alone.
const QStringList clusters = {smiley + "e" + mark,
                              "x" + mark + mark + "y",
                              QString::fromUcs4(U"a\U0001D167"),
                              QString::fromUcs4(U"\U0001F44D\U0001F3FD"),
                              QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467"),
                              QString::fromUcs4(U"\U0001F1E9\U0001F1EA"),
                              QString::fromUcs4(U"\u1100\u1161\u11A8")};
const QStringList parts = {QString(QChar(0x200D)), QString::fromUcs4(U"\U0001F3FD"), QString::fromUcs4(U"\U0001F1EA"),
                           QString(QChar(0x1161)), QString::fromUcs4(U"\U0001D167")};

// A long line of letters, with spaces, no-break spaces or none, and
// grapheme clusters of several code points put where the pieces are cut.
QString longLine(qsizetype size, const QString &space, QRandomGenerator &random)
{
    QString line;
    while (line.size() < size)
        line += random.bounded(6) == 0 && !space.isEmpty() ? space : QString(QChar(u'a' + int(random.bounded(26))));
    for (const qsizetype cut : {SoftBreaks::piece, 2 * SoftBreaks::piece}) {
        const QString &cluster = clusters[random.bounded(clusters.size())];
        const qsizetype at = cut - cluster.size() + qsizetype(random.bounded(int(cluster.size()) + 1));
        if (at + cluster.size() < line.size())
            line.replace(at, cluster.size(), cluster);
    }
    return line;
}

// Where the random input selects and what it pastes: near the breaks, or
// also from line starts and empty lines to anywhere, with long pastes and
// Cut.
enum class Reach { edges, lines };

// Indices where a line of the text starts.
std::vector<qsizetype> lineStarts(const QString &text)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r')
            starts.push_back(i + 1);
    }
    return starts;
}

// A paste of 300 to 10,000 units: words, no-break spaces and now and then
// a line end, often at its start.
QString longPaste(QRandomGenerator &random)
{
    const QStringList words = {"word ", "lang", QString(QChar::Nbsp), "\n", smiley + mark};
    const qsizetype size = 300 + random.bounded(9701);
    QString paste = random.bounded(2) ? "\n" : "";
    while (paste.size() < size)
        paste += random.bounded(40) == 0 ? words[3] : words[random.bounded(words.size())];
    return paste;
}

// Random batches of input queued to the editor and to the plain widget:
// after each, the blocks read by their marks, the editor's text and the
// plain widget's are one text.
void queuedInput(EditTitlePieces &t, const std::vector<quint32> &seeds, Reach reach, int rounds)
{
    const QStringList pastes = {"z", "p\nq", "\n", "r\n", "\ns", "one\n\n" + heading + "two", smiley + mark};
    const QStringList letters = QStringList{"a", " ", QString(QChar::Nbsp), mark, smiley, "e" + mark} + clusters + parts;
    const QStringList spaces = {" ", QString(QChar::Nbsp), ""};
    const SoftBreaks &breaks = t.breaks();
    PlainTextControl &control = t.control();
    EditTitle &edit = t.edit;
    QPlainTextEdit &plain = t.plain;
    for (const quint32 seed : seeds) {
        QRandomGenerator random(seed);
        const qsizetype size = (seed % 2 ? SoftBreaks::piece : 2 * SoftBreaks::piece) + 2 + random.bounded(8);
        const QString line = longLine(size, spaces[seed % 3], random);
        t.load(reach == Reach::edges ? heading + line + "\rend"
                                     : "\r" + heading + "first\r\r" + heading + line + "\r\r\r" + heading + "end");
        QString start = control.text(); // where the undoable stretch starts
        for (int round = 0; round < rounds; ++round) {
            const std::string step = "seed " + std::to_string(seed) + " round " + std::to_string(round);
            const bool fromLineStart = reach == Reach::lines && random.bounded(2) == 0;
            if (fromLineStart) {
                // From a line's start, often an empty line's, to anywhere.
                const QString &text = control.text();
                std::vector<qsizetype> starts = lineStarts(text);
                if (random.bounded(2)) {
                    // An empty line's
                    std::erase_if(starts, [&](qsizetype at) { return at < text.size() && text[at] != u'\r'; });
                }
                const qsizetype from = starts.empty() ? 0 : starts[random.bounded(quint32(starts.size()))];
                qsizetype to = random.bounded(quint32(text.size() + 1));
                if (to < text.size() && text[to].isLowSurrogate())
                    --to;
                if (random.bounded(3) == 0)
                    to = from;
                const bool beforeBreak = random.bounded(2);
                if (random.bounded(2))
                    t.select(from, to, beforeBreak);
                else
                    t.select(to, from, beforeBreak);
            } else if (random.bounded(3) > 0 && !breaks.empty()) {
                // Near an edge: on either side of its break, over it or to it.
                const qsizetype edge = breaks.toText(breaks.widgetAt(random.bounded(breaks.count())));
                const qsizetype from = std::max<qsizetype>(0, edge - random.bounded(12));
                const qsizetype to = std::min<qsizetype>(control.text().size(), edge + random.bounded(12));
                const QString &text = control.text();
                const auto whole = [&](qsizetype at) { return at < text.size() && text[at].isLowSurrogate() ? at - 1 : at; };
                switch (random.bounded(5)) {
                case 0: t.select(edge, edge, random.bounded(2)); break;
                case 4: t.select(whole(to), whole(to)); break;
                case 1: t.select(whole(from), edge, random.bounded(2)); break;
                case 2: t.select(edge, whole(to), random.bounded(2)); break;
                default: t.select(whole(from), whole(to), random.bounded(2));
                }
            }
            // Now and then the batch types over what stands after the caret.
            const bool overwrite = random.bounded(8) == 0;
            edit.setOverwriteMode(overwrite);
            plain.setOverwriteMode(overwrite);
            std::vector<Input> inputs;
            if (reach == Reach::lines && random.bounded(3) == 0) {
                // A selection to the list's start or end, then a line end,
                // a long paste or a Cut.
                inputs.push_back(key(random.bounded(2) ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
                switch (random.bounded(3)) {
                case 0: inputs.push_back(key(Qt::Key_Return, Qt::NoModifier, "\r")); break;
                case 1:
                    QApplication::clipboard()->setText(longPaste(random));
                    inputs.push_back(key(Qt::Key_V, Qt::ControlModifier));
                    break;
                default: inputs.push_back(key(Qt::Key_X, Qt::ControlModifier));
                }
                inputs.push_back(typed(letters[random.bounded(letters.size())]));
            }
            for (int n = inputs.empty() ? 1 + int(random.bounded(4)) : 0; n > 0; --n) {
                switch (random.bounded(reach == Reach::lines ? 14 : 12)) {
                case 0: inputs.push_back(key(Qt::Key_Return, Qt::NoModifier, "\r")); break;
                case 1: inputs.push_back(key(Qt::Key_Backspace)); break;
                case 2: inputs.push_back(key(Qt::Key_Delete)); break;
                case 3: inputs.push_back(key(random.bounded(2) ? Qt::Key_Backspace : Qt::Key_Delete, Qt::ControlModifier)); break;
                case 4: inputs.push_back(key(random.bounded(2) ? Qt::Key_Left : Qt::Key_Right,
                                             random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier));
                    break;
                case 5: inputs.push_back(key(random.bounded(2) ? Qt::Key_Left : Qt::Key_Right,
                                             Qt::ControlModifier | (random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier)));
                    break;
                case 6:
                    QApplication::clipboard()->setText(pastes[random.bounded(pastes.size())]);
                    inputs.push_back(key(Qt::Key_V, Qt::ControlModifier));
                    n = 0; // one clipboard for the batch
                    break;
                case 7: inputs.push_back(composing("e")); inputs.push_back(composed(random.bounded(2) ? "é" : "\n")); break;
                case 8: inputs.push_back(composed(letters[random.bounded(letters.size())])); break;
                case 12: inputs.push_back(key(Qt::Key_X, Qt::ControlModifier)); break;
                case 13:
                    QApplication::clipboard()->setText(longPaste(random));
                    inputs.push_back(key(Qt::Key_V, Qt::ControlModifier));
                    n = 0;
                    break;
                default: inputs.push_back(typed(letters[random.bounded(letters.size())]));
                }
            }
            const QString textBefore = control.text();
            const bool redoable = edit.history.canRedo();
            t.post(inputs);
            t.expectSame(step);
            if (redoable && control.text() != textBefore) {
                EXPECT_FALSE(edit.history.canRedo()) << step << ": an edit after Undo leaves nothing to redo";
            }
            if (random.bounded(4) == 0)
                t.expectSettled(step);
            if (random.bounded(8) == 0 && edit.history.canUndo()) {
                // Redo gives back the text Undo took.
                const QString before = control.text();
                edit.undo();
                EXPECT_TRUE(widgetText(edit) == control.text()) << step;
                edit.redo();
                EXPECT_TRUE(control.text() == before) << step;
                t.select(breaks.toText(edit.textCursor().anchor()), breaks.toText(edit.textCursor().position()));
                t.expectSame(step + " redone");
            }
            if (random.bounded(10) == 0 && round % 20 != 19 && edit.history.canUndo()) {
                // Left undone: the next batch edits the text Undo gave,
                // which the plain widget is given.
                edit.undo();
                plain.setPlainText(QString(control.text()).replace(u'\r', u'\n'));
                t.select(breaks.toText(edit.textCursor().anchor()), breaks.toText(edit.textCursor().position()));
                t.expectSame(step + " undone");
            }
            if (round % 20 == 19) {
                // Undo takes the stretch back, to the text before it, and
                // Redo gives it again; what was left undone is given up.
                edit.history.dropRedo();
                const QString before = control.text();
                while (edit.history.canUndo())
                    edit.undo();
                EXPECT_TRUE(control.text() == start) << step;
                EXPECT_TRUE(widgetText(edit) == control.text()) << step;
                while (edit.history.canRedo())
                    edit.redo();
                EXPECT_TRUE(control.text() == before) << step;
                EXPECT_TRUE(widgetText(edit) == before) << step;
                t.select(breaks.toText(edit.textCursor().anchor()), breaks.toText(edit.textCursor().position()));
                edit.resetundo();
                start = before;
            }
        }
        t.expectSettled("seed " + std::to_string(seed));
    }
}

TEST_F(EditTitlePieces, QueuedInputAtTheEdgesGivesWhatOneParagraphGives)
{
    queuedInput(*this, {1u, 2u, 3u, 4u, 5u, 6u, 140u}, Reach::edges, 120);
}

TEST_F(EditTitlePieces, QueuedInputFromLineStartsGivesWhatOneParagraphGives)
{
    queuedInput(*this, {21u, 22u, 23u, 24u}, Reach::lines, 100);
}

// What was seen go wrong, each on a title whose line of 5,000 or 10,000
// letters has its first break before text index `at`.
const qsizetype at = heading.size() + SoftBreaks::piece;

struct Reproduction {
    const char *name;
    int letters;
    std::function<void(EditTitlePieces &)> act;
    // The text as the keys make it, from the text loaded.
    std::function<QString(QString)> expected;
    // The input pastes control characters, which the editor takes out as a
    // paste's: the plain widget's text is compared so filtered.
    bool filtered = false;
};

class EditTitlePiecesSeen : public EditTitlePieces, public ::testing::WithParamInterface<Reproduction> {};

void PrintTo(const Reproduction &row, std::ostream *out)
{
    *out << row.name;
}

// A paste at the caret before the first break; its control characters go
// as those of a paste do.
Reproduction pastedAtTheEdge(const char *name, const QString &clipboard, const QString &made)
{
    return {name, 5000,
            [=](EditTitlePieces &t) {
                t.select(at, at, true);
                QApplication::clipboard()->setText(clipboard);
                t.post({key(Qt::Key_V, Qt::ControlModifier)});
            },
            [=](QString text) { return text.insert(at, made); }, true};
}

// Selects the first break alone in the editor, from its one side to the
// other; nothing in the plain widget, where the caret stands at it.
void selectTheBreakAlone(EditTitlePieces &t, bool backward)
{
    t.select(at, at, !backward);
    QTextCursor cursor = t.edit.textCursor();
    cursor.setPosition(cursor.position() + (backward ? -1 : 1), QTextCursor::KeepAnchor);
    t.edit.setTextCursor(cursor);
}

// A key with the first break alone selected acts as at the caret; the caret
// then goes to the end, which records the edit.
Reproduction keyOverTheBreakAlone(const char *name, bool backward, bool overwrite, const Input &input,
                                  const std::function<QString(QString)> &made)
{
    return {name, 5000,
            [=](EditTitlePieces &t) {
                selectTheBreakAlone(t, backward);
                t.edit.setOverwriteMode(overwrite);
                t.plain.setOverwriteMode(overwrite);
                t.post({input, key(Qt::Key_End, Qt::ControlModifier)});
            },
            made};
}

const Reproduction reproductions[] = {
    keyOverTheBreakAlone("OverwriteWithTheBreakAloneSelected", false, true, typed(smiley),
                         [](QString text) { return text.replace(at, 1, smiley); }),
    keyOverTheBreakAlone("DeleteWithTheBreakAloneSelected", false, false, key(Qt::Key_Delete),
                         [](QString text) { return text.remove(at, 1); }),
    keyOverTheBreakAlone("BackspaceWithTheBreakAloneSelected", true, false, key(Qt::Key_Backspace),
                         [](QString text) { return text.remove(at - 1, 1); }),
    keyOverTheBreakAlone("CtrlDeleteWithTheBreakAloneSelected", true, false, key(Qt::Key_Delete, Qt::ControlModifier),
                         [](QString text) { return text.remove(at, 40); }),
    {"CtrlShiftLeftBackToAPieceAfterASpaceThenOverwrite", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at, true);
         t.post({key(Qt::Key_Right, Qt::ShiftModifier), key(Qt::Key_Right, Qt::ShiftModifier),
                 key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier)});
         t.edit.setOverwriteMode(true);
         t.plain.setOverwriteMode(true);
         t.post({typed("x"), typed("y")});
     },
     [](QString text) { return text.replace(at, 2, "xy"); }},
    {"ShiftLeftFromTheSecondPieceThenReturn", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at);
         t.post({key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Return, {}, "\r")});
     },
     [](QString text) { return text.replace(at - 1, 1, u'\r'); }},
    {"ShiftRightFromTheFirstPieceThenReturn", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at, true);
         t.post({key(Qt::Key_Right, Qt::ShiftModifier), key(Qt::Key_Return, {}, "\r")});
     },
     [](QString text) { return text.replace(at, 1, u'\r'); }},
    {"PasteBeginningWithALineEndUpToTheEdge", 5000,
     [](EditTitlePieces &t) {
         t.select(heading.size() + 4000, at, true);
         QApplication::clipboard()->setText("\nxy");
         t.post({key(Qt::Key_V, Qt::ControlModifier)});
     },
     [](QString text) { return text.replace(heading.size() + 4000, 96, "\rxy"); }},
    {"PasteOfTwoTitlesOverTheBreakAlone", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at, true);
         QTextCursor cursor = t.edit.textCursor();
         cursor.setPosition(cursor.position() + 1, QTextCursor::KeepAnchor);
         t.edit.setTextCursor(cursor);
         QApplication::clipboard()->setText("one\n\n" + heading + "two\n");
         t.post({key(Qt::Key_V, Qt::ControlModifier)});
     },
     [](QString text) { return text.insert(at, "one\r\r" + heading + "two\r"); }},
    {"ReturnAfterTheBreakThenBeforeItTypedAhead", 10000,
     [](EditTitlePieces &t) {
         t.select(at, at);
         std::vector<Input> keys{key(Qt::Key_Return, {}, "\r"), key(Qt::Key_Left), key(Qt::Key_Return, {}, "\r"),
                                 key(Qt::Key_End, Qt::ControlModifier)};
         for (int i = 0; i < 300; ++i)
             keys.push_back(typed("b"));
         t.post(keys);
     },
     [](QString text) { return text.insert(at, "\r\r") + QString(300, u'b'); }},
    {"DeleteBesideAnEmptiedPieceTypedAhead", 10000,
     [](EditTitlePieces &t) {
         t.select(at + SoftBreaks::piece, at);
         QTextCursor cursor = t.edit.textCursor();
         cursor.setPosition(cursor.anchor() - 1);
         cursor.setPosition(int(t.breaks().toWidget(at)), QTextCursor::KeepAnchor);
         t.edit.setTextCursor(cursor); // the piece's letters, not the break after them
         t.post({key(Qt::Key_Delete), key(Qt::Key_Delete)});
     },
     [](QString text) { return text.remove(at, SoftBreaks::piece + 1); }},
    {"AMarkTypedAtAPieceStartJoinsTheSpaceBefore", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at);
         t.post({typed(mark), key(Qt::Key_Left), key(Qt::Key_Delete)});
     },
     [](QString text) { return text.remove(at - 1, 1); }},
    {"UndoOfAReturnAfterTheBreakBeforeTheWidgetSettles", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at);
         t.post({key(Qt::Key_Return, {}, "\r")});
         t.edit.undo();
         QTextCursor cursor = t.plain.textCursor();
         cursor.deletePreviousChar();
     },
     [](QString text) { return text; }},
    {"CtrlBackspaceAndCtrlDeleteGoOverTheEdge", 5000,
     [](EditTitlePieces &t) {
         t.select(at + 5, at + 5);
         t.post({key(Qt::Key_Backspace, Qt::ControlModifier), key(Qt::Key_Delete, Qt::ControlModifier)});
     },
     [](QString text) { return text.remove(at - 40, 80); }},
    {"OverwriteBeforeTheBreak", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at, true);
         t.edit.setOverwriteMode(true);
         t.plain.setOverwriteMode(true);
         t.post({typed(smiley), typed("y")});
     },
     [](QString text) { return text.replace(at, 2, smiley + "y"); }},
    {"OverwriteAfterRightToTheBreak", 5000,
     [](EditTitlePieces &t) {
         t.select(at - 1, at - 1);
         t.edit.setOverwriteMode(true);
         t.plain.setOverwriteMode(true);
         t.post({key(Qt::Key_Right), typed("x")});
     },
     [](QString text) { return text.replace(at, 1, "x"); }},
    {"InsertKeyThenTypingAtTheEdge", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at, true);
         t.post({key(Qt::Key_Insert), typed("x"), key(Qt::Key_Insert), typed("y")});
     },
     [](QString text) { return text.insert(at, "xy"); }},
    {"SelectAllThenAKey", 10000,
     [](EditTitlePieces &t) {
         t.select(at, at);
         t.post({key(Qt::Key_A, Qt::ControlModifier), typed("x")});
     },
     [](QString) { return QString("x"); }},
    {"SelectAllThenReturnAndALetter", 10000,
     [](EditTitlePieces &t) {
         t.edit.selectAll();
         t.plain.selectAll();
         t.post({key(Qt::Key_Return, {}, "\r"), typed("x")});
     },
     [](QString) { return QString("\rx"); }},
    {"CompositionCancelledAtTheEdge", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at, true);
         t.post({composing("e"), composing(""), typed("x")});
     },
     [](QString text) { return text.insert(at, "x"); }},
    {"CompositionCommittedEmptyAfterTheBreak", 5000,
     [](EditTitlePieces &t) {
         t.select(at, at);
         t.post({composing("e"), composed(""), typed("x")});
     },
     [](QString text) { return text.insert(at, "x"); }},
    {"CompositionOverASelectionAcrossTheEdge", 5000,
     [](EditTitlePieces &t) {
         t.select(at - 2, at + 2);
         t.post({composing("e"), composing("ee"), composed("é")});
     },
     [](QString text) { return text.replace(at - 2, 4, "é"); }},
    {"CtrlShiftRightOverTheEdgeThenAKey", 5000,
     [](EditTitlePieces &t) {
         t.select(at - 40, at - 40);
         t.post({key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier), typed("x")});
     },
     [](QString text) { return text.replace(at - 40, 80, "x"); }},
    {"CtrlShiftLeftOverTheEdgeThenAKey", 5000,
     [](EditTitlePieces &t) {
         t.select(at + 5, at + 5);
         t.post({key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier), typed("x")});
     },
     [](QString text) { return text.replace(at - 40, 45, "x"); }},
    {"ReplacementWithALineEndOverTheEdge", 5000,
     [](EditTitlePieces &t) {
         t.control().setSelection(int(at - 2), 4);
         t.control().replaceSelection("X\rY");
         t.select(at - 2, at + 2);
         t.plain.textCursor().insertText("X\nY");
     },
     [](QString text) { return text.replace(at - 2, 4, "X\rY"); }},
    {"ReplacementEndingAtTheEdge", 5000,
     [](EditTitlePieces &t) {
         t.select(at - 3, at);
         QTextCursor cursor = t.plain.textCursor();
         cursor.insertText("Q");
         t.plain.setTextCursor(cursor);
         t.control().setSelection(int(at - 3), 3);
         t.control().replaceSelection("Q");
         t.post({typed("z")});
     },
     [](QString text) { return text.replace(at - 3, 3, "Qz"); }},
    {"ReplacementMakingTheLineOverlong", 5000,
     [](EditTitlePieces &t) {
         t.control().setSelection(int(at - 1), 2);
         t.control().replaceSelection(QString(5000, u'w'));
         t.select(at - 1, at + 1);
         t.plain.textCursor().insertText(QString(5000, u'w'));
     },
     [](QString text) { return text.replace(at - 1, 2, QString(5000, u'w')); }},
    {"UndoOfAPasteOfAMegabyte", 5000,
     [](EditTitlePieces &t) {
         QString big;
         while (big.size() < (1 << 20))
             big += "word ";
         t.select(at - 1, at + 1);
         QApplication::clipboard()->setText(big);
         t.post({key(Qt::Key_V, Qt::ControlModifier)});
         t.edit.undo();
         t.edit.redo();
         t.edit.undo();
         t.plain.undo();
     },
     [](QString text) { return text; }},
    pastedAtTheEdge("PasteOfCrLf", "p\r\nq\r\n", "p\rq\r"),
    pastedAtTheEdge("PasteOfALoneCr", "p\rq", "p\rq"),
    pastedAtTheEdge("PasteOfALineSeparator", QString("p") + QChar(QChar::LineSeparator) + "q", "p\rq"),
    pastedAtTheEdge("PasteOfAParagraphSeparator", QString("p") + QChar(QChar::ParagraphSeparator) + "q", "p\rq"),
    pastedAtTheEdge("PasteOfANul", QString("p") + QChar(0) + "q", "pq"),
    pastedAtTheEdge("PasteOfATab", "p\tq", "p\rq"),
    pastedAtTheEdge("PasteOfALoneSurrogate", QString("p") + QChar(0xD800) + "q", "pq"),
};

TEST_P(EditTitlePiecesSeen, GivesWhatTheKeysMake)
{
    const Reproduction &row = GetParam();
    QString line(row.letters, u'a');
    const QString name = row.name;
    if (name.contains("Mark") || name.contains("AfterASpace"))
        line[SoftBreaks::piece - 1] = u' '; // the cut falls after it
    if (name.contains("Ctrl")) {
        // No place to wrap: the cut falls inside the word around it.
        line[SoftBreaks::piece - 41] = QChar::Nbsp;
        line[SoftBreaks::piece + 39] = QChar::Nbsp;
    }
    const QString text = heading + line + "\rend";
    load(text);
    ASSERT_TRUE(breaks().isBreak(at)) << "the first piece ends before the edge";
    row.act(*this);
    const QString expected = row.expected(text);
    EXPECT_TRUE(control().text() == expected) << control().text().size() << " for " << expected.size();
    EXPECT_TRUE(widgetText(edit) == expected);
    const QString paragraph = row.filtered ? TitleListText::withoutControlCharacters(listForm(plain)) : listForm(plain);
    EXPECT_TRUE(paragraph == expected) << "as one paragraph: " << paragraph.size();
    expectSettled(row.name);
    // Undo takes every step back, and Redo gives them again.
    int steps = 0;
    for (; edit.history.canUndo(); ++steps)
        edit.undo();
    EXPECT_TRUE(control().text() == text) << "undone: " << control().text().size();
    EXPECT_TRUE(widgetText(edit) == text);
    for (; steps > 0; --steps)
        edit.redo();
    EXPECT_TRUE(control().text() == expected) << "redone: " << control().text().size();
    EXPECT_TRUE(widgetText(edit) == expected);
    expectSettled(std::string(row.name) + " redone");
}

INSTANTIATE_TEST_SUITE_P(Rows, EditTitlePiecesSeen, ::testing::ValuesIn(reproductions),
                         [](const ::testing::TestParamInfo<Reproduction> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// A line end typed over a selection from an empty line or a line's start
// into a later piece of a long line, then a letter: the document holds
// what one paragraph holds, and keeps it once the pieces are settled.
struct LineEndOver {
    const char *name;
    QString text;
    // The selection, as text indices; a negative position selects all.
    qsizetype anchor;
    qsizetype position;
    QString clipboard; // what Ctrl+V pastes
    std::vector<Input> inputs;
};

class EditTitleLineEndOver : public EditTitlePieces, public ::testing::WithParamInterface<LineEndOver> {};

void PrintTo(const LineEndOver &row, std::ostream *out)
{
    *out << row.name;
}

// A list whose second title has a line of 9,000 letters after an empty line.
const QString secondHeading = QStringLiteral("/tc 00:00:03:00 00:00:04:00\r");
const QString listWithALongLine = heading + "first\r\r" + secondHeading + QString(9000, u'l');
const qsizetype emptyLine = heading.size() + 6;
const qsizetype inSecondPiece = emptyLine + 1 + secondHeading.size() + 4200;
const QString startingEmpty = "\r" + heading + QString(9000, u'l');

const Input returnKey = key(Qt::Key_Return, Qt::NoModifier, "\r");
const Input paste = key(Qt::Key_V, Qt::ControlModifier);

const LineEndOver lineEndsOver[] = {
    {"ReturnFromAnEmptyLine", listWithALongLine, emptyLine, inSecondPiece, {}, {returnKey, typed("x")}},
    {"ReturnFromAnEmptyLineBackward", listWithALongLine, inSecondPiece, emptyLine, {}, {returnKey, typed("x")}},
    {"PasteOfALineEndFromAnEmptyLine", listWithALongLine, emptyLine, inSecondPiece, "\n", {paste, typed("x")}},
    {"PasteBeginningWithALineEndFromAnEmptyLine", listWithALongLine, emptyLine, inSecondPiece, "\nyz", {paste, typed("x")}},
    {"CommittedLineEndFromAnEmptyLine", listWithALongLine, emptyLine, inSecondPiece, {}, {composing("e"), composed("\n"), typed("x")}},
    {"ReturnFromALineStart", listWithALongLine, heading.size(), inSecondPiece, {}, {returnKey, typed("x")}},
    {"ReturnOverCtrlShiftEndFromAnEmptyLine", listWithALongLine, emptyLine, emptyLine, {},
     {key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier), returnKey, typed("x")}},
    {"ReturnOverCtrlShiftHomeFromTheSecondPiece", startingEmpty, 1 + heading.size() + 4200, 1 + heading.size() + 4200, {},
     {key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier), returnKey, typed("x")}},
    {"SelectAllFromAnEmptyLineThenReturn", startingEmpty, 0, -1, {}, {returnKey, typed("x")}},
    {"SelectAllFromAnEmptyLineThenAPastedLineEnd", startingEmpty, 0, -1, "\n", {paste, typed("x")}},
    {"SelectAllFromAnEmptyLineThenACommittedLineEnd", startingEmpty, 0, -1, {}, {composed("\n"), typed("x")}},
};

TEST_P(EditTitleLineEndOver, KeepsTheLineEnd)
{
    const LineEndOver &row = GetParam();
    load(row.text);
    ASSERT_FALSE(breaks().empty());
    if (row.position < 0) {
        edit.selectAll();
        plain.selectAll();
    } else {
        select(row.anchor, row.position);
    }
    if (!row.clipboard.isEmpty())
        QApplication::clipboard()->setText(row.clipboard);
    post(row.inputs);
    expectSame(row.name);
    const QString made = control().text();
    EXPECT_TRUE(made.contains(u'\r')) << "the line end typed stays";
    expectSettled(row.name);
    EXPECT_TRUE(widgetText(edit) == made) << "settled";
    EXPECT_TRUE(control().text() == made) << "settled";
    // Another key once the pieces are settled reads them as they are.
    post({typed("w")});
    expectSame(std::string(row.name) + " then another key");
    while (edit.history.canUndo())
        edit.undo();
    EXPECT_TRUE(control().text() == row.text) << "undone";
    EXPECT_TRUE(widgetText(edit) == row.text) << "undone";
}

INSTANTIATE_TEST_SUITE_P(Rows, EditTitleLineEndOver, ::testing::ValuesIn(lineEndsOver),
                         [](const ::testing::TestParamInfo<LineEndOver> &info) { return std::string(info.param.name); });

TEST_F(EditTitlePieces, SplitAndJoinOfALongLineInterleavedWithUndo)
{
    QString line;
    while (line.size() < 3 * SoftBreaks::piece)
        line += "lorem ipsum ";
    const QString second = "/tc 00:00:03:00 00:00:04:00\rend";
    load(heading + line + "\r\r" + second);
    const auto frame = [&](int n) {
        TimeCode timecode = style->GetTimeCode();
        timecode.SetFrames(n);
        return timecode;
    };
    std::vector<QString> texts{control().text()};
    const auto expectAt = [&](size_t i, const std::string &step) {
        EXPECT_TRUE(control().text() == texts[i]) << step << ": " << control().text().size() << " for " << texts[i].size();
        EXPECT_TRUE(widgetText(edit) == texts[i]) << step;
        expectSettled(step);
    };
    // Split at the caret, at the first break between pieces.
    select(at, at);
    edit.SplitFromTimeCode(frame(37), 3);
    texts.push_back(control().text());
    ASSERT_NE(texts[1], texts[0]);
    EXPECT_TRUE(texts[1].contains(line.left(at - heading.size()) + "\r"));
    expectAt(1, "split");
    edit.undo();
    expectAt(0, "split undone");
    edit.redo();
    expectAt(1, "split redone");
    select(at + 200, at + 200);
    post({typed("k")});
    texts.push_back(control().text());
    ASSERT_EQ(texts[2].size(), texts[1].size() + 1);
    // The first part is joined to the second again.
    edit.JoinFromTimecode(frame(30));
    texts.push_back(control().text());
    ASSERT_NE(texts[3], texts[2]);
    expectAt(3, "joined");
    edit.JoinFromTimecode(frame(55));
    texts.push_back(control().text());
    expectAt(4, "joined twice");
    for (size_t i = texts.size() - 1; i > 0; --i) {
        edit.undo();
        expectAt(i - 1, "undone to " + std::to_string(i - 1));
    }
    for (size_t i = 1; i < texts.size(); ++i) {
        edit.redo();
        expectAt(i, "redone to " + std::to_string(i));
    }
}

} // namespace

namespace {

// Where a pictograph ends a piece, Qt leaves an indicator after it unpaired
// in one paragraph, which a paragraph beginning with that indicator would
// pair with the next: keys there act as in one paragraph all the same.
TEST_F(EditTitlePieces, KeysBesideFlagsAtAPiecesEndActAsInOneParagraph)
{
    const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString e = QString::fromUcs4(U"\U0001F1EA");
    const QString d = QString::fromUcs4(U"\U0001F1E9");
    const QString diaeresis = QString(QChar(0x0308));
    struct Case {
        const char *name;
        QString after;   // after the family, which ends where the first piece would
        qsizetype caret; // from the family's end
        bool overwrite;
        std::vector<Input> keys;
    };
    const Case cases[] = {
        {"Shift+Left then Backspace", e + d + diaeresis, 5, false,
         {key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Backspace)}},
        {"Shift+Left then Delete", e + d + diaeresis, 5, false,
         {key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Delete)}},
        {"Shift+Left then a character typed over", e + d + diaeresis, 5, true,
         {key(Qt::Key_Left, Qt::ShiftModifier), typed("x")}},
        {"Delete after the family", e + d + diaeresis, 0, false, {key(Qt::Key_Delete)}},
        {"a character typed over after the family", e + d + diaeresis, 0, true, {typed("x")}},
        {"Right twice then Backspace", e + d + diaeresis, 0, false,
         {key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Backspace)}},
        {"an indicator typed after the family", d + diaeresis, 0, false,
         {typed(e), key(Qt::Key_Left), key(Qt::Key_Right, Qt::ShiftModifier), typed("x")}},
    };
    const qsizetype end = heading.size() + SoftBreaks::piece; // the family's end
    for (const Case &c : cases) {
        const QString line = QString(SoftBreaks::piece - family.size(), u'a') + family + c.after;
        load(heading + line + QString(1000, u'b') + "\rend");
        edit.setOverwriteMode(c.overwrite);
        plain.setOverwriteMode(c.overwrite);
        select(end + c.caret, end + c.caret);
        post(c.keys);
        expectSame(c.name);
        expectSettled(c.name);
    }
}

} // namespace

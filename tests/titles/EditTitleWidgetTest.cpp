#include "EditTitleWidget.h"
#include "EditorFixture.h"

#include "controls/Canvas3.h"
#include "controls/StaticText2.h"
#include "platform/Labels.h"
#include "titles/Canvas3Preview.h"
#include "titles/EditTitle.h"
#include "titles/PlainTextLabel.h"
#include "titles/TitleListLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>

namespace {

class EditTitleWidget : public ::testing::Test, protected ShownEditTitle {
protected:
    void load(const QString &text)
    {
        edit.setPlainText(QString(text).replace(u'\r', u'\n'));
        edit.resetundo();
    }

    QString text() const { return shownText(edit); }
    const SoftBreaks &breaks() const { return dynamic_cast<const PlainTextControl &>(edit.textControl()).breaks(); }
    void placeAt(int widget)
    {
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(widget);
        edit.setTextCursor(cursor);
    }

};

const QString twoTitles = "/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:04:00\rTwo";

TEST_F(EditTitleWidget, TypingIsProcessedBeforeTheSelectionChange)
{
    load(twoTitles);
    edit.SelectFromTitleNumber(2);
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    const int textEvents = events.textEvents;
    const qsizetype entries = edit.history.undostack.size();
    QTest::keyClicks(&edit, "s");
    EXPECT_EQ(events.textEvents, textEvents + 1);
    EXPECT_EQ(canvas.text, "Twos"); // the preview read the tables the text change brought up to date
    EXPECT_EQ(edit.history.undostack.size(), entries + 2);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.GetTitle(2)->GetText(), "Twos\rx");
}

// The first keystroke after a list is set and saved changes the editor's
// text where it stands: a copy of a long list would make the user wait.
TEST_F(EditTitleWidget, TheFirstKeystrokeAfterASaveCopiesNoText)
{
    load(twoTitles);
    edit.markSaved();
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    const QChar *storage = edit.textControl().text().constData();
    QTest::keyClicks(&edit, "s");
    ASSERT_EQ(edit.textControl().text(), twoTitles + "s");
    EXPECT_EQ(edit.textControl().text().constData(), storage);
    EXPECT_FALSE(edit.atSavedText());
}

TEST_F(EditTitleWidget, LineEndsAndNoBreakSpacesStayAsTheEditorCountsThem)
{
    load("a\r\rb");
    EXPECT_EQ(edit.titlecount(), 2);
    edit.SelectFromTitleNumber(2);
    QTest::keyClicks(&edit, QString(QChar::Nbsp));
    EXPECT_EQ(edit.GetTitle(2)->GetText(), QString(QChar::Nbsp) + "b");
    edit.SetSources({"x\ny", "z"}, 2);
    EXPECT_EQ(text(), "x\ry\r\rz");
    EXPECT_EQ(edit.textCursor().position(), 5);
}

TEST_F(EditTitleWidget, OffsetsCountCharacters)
{
    load(QString::fromUtf8("\xF0\x9F\x98\x80\r\rB"));
    edit.SelectFromTitleNumber(2);
    EXPECT_EQ(edit.textCursor().position(), 4); // UTF-16 units
    EXPECT_EQ(edit.getfirstselectedtitle(), 2);
    EXPECT_EQ(edit.titletextstarts[1], 3);      // characters
}

TEST_F(EditTitleWidget, TheWidgetsOwnUndoIsOff)
{
    load("abc");
    QTest::keyClicks(&edit, "x");
    EXPECT_FALSE(edit.document()->isUndoAvailable());
    edit.undo();
    EXPECT_EQ(text(), "abc");
    edit.redo();
    EXPECT_EQ(text(), "xabc");
}

TEST_F(EditTitleWidget, PreviewLabelIsPlainText)
{
    Labels::setLookup([](const QString &key) -> std::optional<QString> {
        return key == u"Preview" ? std::optional<QString>(QStringLiteral("Vorschau")) : std::nullopt;
    });
    load("/file <b>x</b>\r/tc 00:00:01:00 00:00:02:00\rHello");
    edit.SelectFromTitleNumber(1);
    EXPECT_EQ(qlabel.text(), "Vorschau <b>x<-b> DUR: 01:00 LEN: 5 RS: 5.0");
    EXPECT_EQ(qlabel.textFormat(), Qt::PlainText);
    Labels::setLookup({});
}

TEST_F(EditTitleWidget, MovingIntoAnotherTimedTitleAsksTheMovieOnce)
{
    load(twoTitles);
    edit.SelectFromTitleNumber(1);
    events.movieRequests.clear();
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_TRUE(events.movieRequests.isEmpty());
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(events.movieRequests.size(), 1);
    EXPECT_EQ(events.movieRequests[0].frames, 75);
}

class ConsumingEscape : public RecordingEvents {
public:
    bool Keydown(const QString &key) override { return key == QString(QChar(27)); }
};

TEST_F(EditTitleWidget, KeysTheWindowConsumesNeverReachTheText)
{
    ConsumingEscape window;
    edit.setEvents(&window);
    load("abc");
    QTest::keyClick(&edit, Qt::Key_Escape);
    QTest::keyClicks(&edit, "d");
    EXPECT_EQ(text(), "dabc");
    EXPECT_EQ(edit.gkey, "d");
}

TEST_F(EditTitleWidget, PastingFiltersControlCharacters)
{
    load("ab");
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(1);
    edit.setTextCursor(cursor);
    edit.insertPlainText(QString::fromLatin1("x\ty\x07z"));
    EXPECT_EQ(text(), "ax\ryzb");
    EXPECT_EQ(edit.textCursor().position(), 5);
}

// A title of one line longer than a fill's slice fills whole, the work of
// laying it out in proportion to its length (laid out again at every slice,
// it would cost many times the line), and is edited as any: a key typed in
// it, the caret moved and a selection made across its lines, a point of the
// view found again.
// The widget's paragraphs, each at most that long.
bool everyBlockAtMost(const QTextDocument &document, qsizetype most)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 > most)
            return false;
    }
    return true;
}

TEST_F(EditTitleWidget, ALongLineFillsInPiecesAndIsEditedAsOneLine)
{
    const QString list = "/tc 00:00:01:00 00:00:02:00\r" + QStringLiteral("abcdefghij").repeated(110'000);
    edit.fillText(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit.isFilling(); }, 600000));
    QApplication::processEvents();
    EXPECT_TRUE(edit.textControl().text() == list);
    EXPECT_TRUE(text() == list);
    EXPECT_GT(edit.document()->blockCount(), 1'100'000 / SoftBreaks::piece);
    EXPECT_TRUE(everyBlockAtMost(*edit.document(), SoftBreaks::piece));
    const auto &layout = static_cast<const TitleListLayout &>(*edit.document()->documentLayout());
    EXPECT_LT(layout.laidOutUnits(), 3 * list.size());

    // Typed into the middle, the key lays out one piece.
    const int middle = int(list.size() / 2);
    edit.textControl().setSelection(middle, 0);
    const qsizetype laidOut = layout.laidOutUnits();
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QString typed = QString(list).insert(middle, u'x');
    EXPECT_TRUE(text() == typed);
    EXPECT_LT(layout.laidOutUnits() - laidOut, 2 * SoftBreaks::overlong);
    // Down goes by the shown lines, and the caret is where it shows.
    const int line = edit.textControl().lineAt(middle + 1);
    edit.moveCursor(QTextCursor::Down, QTextCursor::KeepAnchor);
    edit.moveCursor(QTextCursor::Down, QTextCursor::KeepAnchor);
    EXPECT_EQ(edit.textControl().lineAt(edit.textControl().selStart() + edit.textControl().selLength()), line + 2);
    EXPECT_EQ(edit.textControl().selStart(), middle + 1);
    EXPECT_GT(edit.textControl().selLength(), 10);
    EXPECT_EQ(edit.cursorForPosition(edit.cursorRect().center()).position(), edit.textCursor().position());
}

TEST_F(EditTitleWidget, TheKeysGoOverTheBreakBetweenTwoPiecesAsOverAnyCharacter)
{
    QString list = "/tc 00:00:01:00 00:00:02:00\r" + QStringLiteral("abcdefghij").repeated(1'000) + "\rlast";
    load(list);
    QApplication::processEvents();
    ASSERT_EQ(edit.document()->blockCount(), 5); // the line in three pieces
    ASSERT_EQ(text(), list);
    const auto secondPiece = [&] { return edit.document()->findBlockByNumber(2).position(); };
    const int at = int(breaks().toText(secondPiece())); // where the second piece starts in the text
    const auto caret = [&] { return edit.textControl().selStart(); };

    placeAt(secondPiece());
    EXPECT_EQ(caret(), at);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    list.remove(at - 1, 1);
    EXPECT_EQ(text(), list);
    EXPECT_EQ(caret(), at - 1);

    placeAt(secondPiece() - 1); // the end of the first piece
    QTest::keyClick(&edit, Qt::Key_Delete);
    list.remove(at - 1, 1);
    EXPECT_EQ(text(), list);

    placeAt(secondPiece() - 1);
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_EQ(caret(), at);
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(caret(), at - 1);
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(caret(), at - 2);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(edit.textControl().selLength(), 2);
    edit.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), list.mid(at - 2, 2));
    QTest::keyClicks(&edit, QStringLiteral("Z"));
    list.replace(at - 2, 2, u'Z');
    EXPECT_EQ(text(), list);
    EXPECT_EQ(edit.textControl().text(), list);
    // A move by a word from either side of a break goes on beyond it.
    placeAt(secondPiece() - 1);
    const int end = caret();
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_GT(caret(), end);
    placeAt(secondPiece());
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_LT(caret(), end);
    // A new text size lays the pieces out again; they stay pieces.
    edit.setTextSize(20);
    edit.setFont(QFont(QStringLiteral("Monospace")));
    QApplication::processEvents();
    EXPECT_EQ(text(), list);
    EXPECT_EQ(edit.textControl().text(), list);
}

TEST_F(EditTitleWidget, AnInputMethodComposesInAPieceAsInAnyLine)
{
    QString list = "/tc 00:00:01:00 00:00:02:00\r" + QString(3 * SoftBreaks::piece, u'a') + "\rend";
    load(list);
    QApplication::processEvents();
    ASSERT_EQ(edit.document()->blockCount(), 5);
    placeAt(edit.document()->findBlockByNumber(2).position() + 5); // in the middle piece
    const int at = edit.textControl().selStart();
    QInputMethodEvent composing(QStringLiteral("e"), {});
    QApplication::sendEvent(&edit, &composing);
    EXPECT_EQ(text(), list);
    EXPECT_EQ(edit.textControl().text(), list);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(&edit, &composed);
    list.insert(at, QStringLiteral("é"));
    EXPECT_EQ(text(), list);
    EXPECT_EQ(edit.textControl().text(), list);
}

TEST_F(EditTitleWidget, PiecesStayShortAndShowNoLineTheTextDoesNotHave)
{
    QString list = "/tc 00:00:01:00 00:00:02:00\r" + QString(9'000, u'a') + "\rend";
    load(list);
    const auto settle = [&] {
        QApplication::processEvents();
        EXPECT_EQ(text(), list);
        EXPECT_EQ(edit.textControl().text(), list);
        EXPECT_TRUE(everyBlockAtMost(*edit.document(), SoftBreaks::overlong));
    };
    settle();
    // A paste makes a piece overlong: it is cut again once the paste is done.
    placeAt(edit.document()->findBlockByNumber(1).position() + 10);
    QApplication::clipboard()->setText(QString(10'000, u'b'));
    edit.paste();
    list.insert(28 + 10, QString(10'000, u'b'));
    settle();
    // Return at either side of a break gives a line end and no empty line.
    for (const int side : {0, -1}) {
        const int lines = edit.document()->blockCount();
        QTextBlock piece = edit.document()->begin();
        while (piece.isValid() && !BlockRecord::continues(piece))
            piece = piece.next();
        ASSERT_TRUE(piece.isValid()) << "no piece after a break";
        const int at = int(breaks().toText(piece.position()));
        placeAt(piece.position() + side);
        QTest::keyClick(&edit, Qt::Key_Return);
        list.insert(at, u'\r');
        settle();
        EXPECT_EQ(edit.document()->blockCount(), lines);
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
            const bool besideBreak = breaks().isBreak(block.position()) || breaks().isBreak(block.position() - 1);
            EXPECT_TRUE(block.length() > 1 || !besideBreak) << block.blockNumber();
        }
    }
    // Undo puts the long line back whole, and in pieces.
    while (edit.history.canUndo())
        edit.undo();
    list = "/tc 00:00:01:00 00:00:02:00\r" + QString(9'000, u'a') + "\rend";
    settle();
}

TEST(EditTitleOnCanvas3, PreviewsTheCaretsTitleInTwoLines)
{
    auto style = std::make_shared<Subtitle>();
    Canvas3 canvas(nullptr, [] { return 12; });
    canvas.aspectratio = 35.5;
    canvas.settextsize(12);
    canvas.show();
    Canvas3Preview preview(canvas);
    StaticText2 staticLabel;
    PlainTextLabel label(staticLabel);
    EditTitle edit;
    edit.Edittitle(&preview, &label, style, std::make_shared<OneTitle>(style));
    edit.setPlainText("/tc 00:00:01:00 00:00:02:00\n/style bold center\nFirst line\nSecond line\n\nOther");
    edit.SelectFromTitleNumber(1);
    EXPECT_EQ(canvas.firstline, "First line");
    EXPECT_EQ(canvas.secondline, "Second line");
    EXPECT_TRUE(canvas.bold);
    EXPECT_EQ(canvas.textalign, 1);
    EXPECT_EQ(canvas.textcolor, style->textc); // the style's text colour
    EXPECT_TRUE(staticLabel.text().contains("DUR: 01:00"));
    edit.previewfromtimecode(edit.GetSelectedTC()); // frame 25 lies in title 1
    EXPECT_EQ(canvas.firstline, "First line");
    TimeCode gap;
    gap.SetFrames(60);
    edit.previewfromtimecode(gap); // after title 1, title 2 has no frames: shown dimmed
    EXPECT_EQ(canvas.firstline, "Other");
    EXPECT_EQ(canvas.textcolor, Color::rgb(128, 128, 128));
}

} // namespace

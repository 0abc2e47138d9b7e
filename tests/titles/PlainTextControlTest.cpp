#include "titles/PlainTextControl.h"

#include "WidgetText.h"

#include "platform/Text.h"
#include "titles/BlockRecord.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

class PlainTextControlTest : public ::testing::TestWithParam<QString> {
protected:
    PlainTextControlTest()
    {
        QObject::connect(edit.document(), &QTextDocument::contentsChange, &edit,
                         [this](int position, int removed, int added) { control.contentsChange(position, removed, added); });
    }

    QPlainTextEdit edit;
    PlainTextControl control{edit};
};

TEST_P(PlainTextControlTest, TheCachedTextFollowsEveryEdit)
{
    const QString pieces[] = {"a", "\r", "\n", " ", QString(QChar::Nbsp), QString::fromUtf8("\xF0\x9F\x98\x80"),
                              "word\rline", QString(300, u'x')};
    QRandomGenerator random(11);
    control.setText(GetParam());
    for (int round = 0; round < 600; ++round) {
        const int length = int(edit.document()->characterCount()) - 1;
        QTextCursor cursor(edit.document());
        const int from = int(random.bounded(length + 1));
        const int to = std::min(length, from + int(random.bounded(4)));
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        switch (random.bounded(5)) {
        case 0:
            cursor.removeSelectedText();
            break;
        case 1:
            cursor.insertText(QString(pieces[random.bounded(8)]).replace(u'\r', QChar::ParagraphSeparator));
            break;
        case 2:
            cursor.deletePreviousChar();
            break;
        case 3: {
            // An input method composes there, then puts its text in place of
            // the selection, as if typed; the selection parts no pair.
            const auto whole = [&](int at) { return edit.document()->characterAt(at).isLowSurrogate() ? at - 1 : at; };
            cursor.setPosition(whole(from));
            cursor.setPosition(whole(to), QTextCursor::KeepAnchor);
            edit.setTextCursor(cursor);
            const QString before = control.text();
            const qsizetype start = Text::utf16Index(before, control.selStart());
            const qsizetype end = Text::utf16Index(before, control.selStart() + control.selLength());
            QInputMethodEvent composing(QStringLiteral("e"), {});
            QApplication::sendEvent(&edit, &composing);
            QInputMethodEvent composed;
            composed.setCommitString(QStringLiteral("é"));
            QApplication::sendEvent(&edit, &composed);
            ASSERT_EQ(control.text(), before.left(start) + QStringLiteral("é") + before.mid(end)) << round;
            break;
        }
        default:
            edit.setTextCursor(cursor);
            control.replaceSelection(round % 50 == 0 ? QString(9'000, u'y') : pieces[random.bounded(8)]);
        }
        if (round % 7 == 0)
            control.piece(); // as the editor does once the widget's edit is done
        ASSERT_EQ(control.text(), widgetText(edit)) << round;
        ASSERT_EQ(control.length(), Text::length(control.text())) << round;
    }
}

// A short text, and one whose long lines are shown in pieces that the
// edits cut across.
INSTANTIATE_TEST_SUITE_P(Texts, PlainTextControlTest,
                         ::testing::Values(QStringLiteral("start\r\rtext"),
                                           "start\r" + QStringLiteral("ab ").repeated(3'000) + "\r" + QString(20'000, u'z')),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             return std::string(info.index == 0 ? "Short" : "LongLines");
                         });

TEST_F(PlainTextControlTest, PositionsCountCharacters)
{
    control.setText(QString::fromUtf8("\xF0\x9F\x98\x80" "ab\nc"));
    EXPECT_EQ(control.text(), QString::fromUtf8("\xF0\x9F\x98\x80" "ab\rc"));
    control.setSelection(1, 2);
    EXPECT_EQ(edit.textCursor().selectionStart(), 2);
    EXPECT_EQ(edit.textCursor().selectionEnd(), 4);
    EXPECT_EQ(control.selStart(), 1);
    EXPECT_EQ(control.selLength(), 2);
    EXPECT_EQ(control.lineAt(4), 1);
    control.setSelection(99, 5);
    EXPECT_EQ(control.selStart(), 5);
    EXPECT_EQ(control.selLength(), 0);

    // Past a long line's pieces, positions count no break between them.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString line = emoji + QString(SoftBreaks::piece * 2, u'a');
    control.setText(line + "\rnext");
    ASSERT_EQ(edit.document()->blockCount(), 4);
    EXPECT_EQ(control.text(), line + "\rnext");
    const int next = int(Text::length(line)) + 1;
    control.setSelection(next, 4);
    EXPECT_EQ(edit.textCursor().selectedText(), "next");
    EXPECT_EQ(control.selStart(), next);
    EXPECT_EQ(control.lineAt(next), edit.document()->lastBlock().firstLineNumber());
    control.replaceRange(line.size() - 1, 2, "b\rc");
    EXPECT_EQ(control.text(), line.chopped(1) + "b\rcnext");
}

// An edit made while Qt tells of another is told of to nobody (Qt tells of
// no change inside its report of one), so the report after it does not fit
// the text: the marks are read whole, and the text and the breaks are the
// blocks' again.
TEST_F(PlainTextControlTest, AReportThatDoesNotFitTheTextReadsTheMarksWhole)
{
    const QString line = "start\r" + QStringLiteral("ab ").repeated(3'000) + "\rend";
    const struct {
        const char *what;
        std::function<void(QTextCursor &)> unreported; // made before the first break
        std::function<void(QTextCursor &)> next;       // made in the last block
    } rows[] = {
        {"text put in, then a letter", [](QTextCursor &c) { c.setPosition(2); c.insertText("nested"); },
         [](QTextCursor &c) { c.insertText("x"); }},
        {"text taken out, then a letter taken out",
         [](QTextCursor &c) {
             c.setPosition(10);
             c.setPosition(20, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         },
         [](QTextCursor &c) { c.deletePreviousChar(); }},
        {"a line end put in, then a letter",
         [](QTextCursor &c) { c.setPosition(40); c.insertText(QString(QChar::ParagraphSeparator)); },
         [](QTextCursor &c) { c.insertText("y"); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        control.setText(line);
        ASSERT_GT(control.breaks().count(), 0);
        bool once = true;
        const QMetaObject::Connection inside =
            QObject::connect(edit.document(), &QTextDocument::contentsChange, &edit, [&](int, int, int) {
                if (!std::exchange(once, false))
                    return;
                QTextCursor other(edit.document());
                row.unreported(other);
            });
        QTextCursor last(edit.document());
        last.movePosition(QTextCursor::End);
        last.insertText("z"); // told of; the edit it brings about is not
        QObject::disconnect(inside);
        last.movePosition(QTextCursor::End);
        row.next(last);
        EXPECT_EQ(control.text(), widgetText(edit));
        qsizetype marked = 0;
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
            if (BlockRecord::continues(block)) {
                ++marked;
                EXPECT_TRUE(control.breaks().isBreak(block.position() - 1)) << block.blockNumber();
            }
        }
        EXPECT_EQ(control.breaks().count(), marked);
        control.piece(); // the pieces the edits touched settle from the marks
        EXPECT_EQ(control.text(), widgetText(edit));
    }
}

} // namespace

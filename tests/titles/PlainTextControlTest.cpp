#include "titles/PlainTextControl.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// The control's text read from the widget afresh.
QString freshText(const QPlainTextEdit &edit)
{
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\r');
    text.replace(QChar::LineSeparator, u'\r');
    return text;
}

class PlainTextControlTest : public ::testing::Test {
protected:
    PlainTextControlTest()
    {
        QObject::connect(edit.document(), &QTextDocument::contentsChange, &edit,
                         [this](int position, int removed, int added) { control.contentsChange(position, removed, added); });
    }

    QPlainTextEdit edit;
    PlainTextControl control{edit};
};

TEST_F(PlainTextControlTest, TheCachedTextFollowsEveryEdit)
{
    const QString pieces[] = {"a", "\r", "\n", " ", QString(QChar::Nbsp), QString::fromUtf8("\xF0\x9F\x98\x80"),
                              "word\rline", QString(300, u'x')};
    QRandomGenerator random(11);
    control.setText("start\r\rtext");
    for (int round = 0; round < 600; ++round) {
        const int length = int(edit.document()->characterCount()) - 1;
        QTextCursor cursor(edit.document());
        const int from = int(random.bounded(length + 1));
        const int to = std::min(length, from + int(random.bounded(4)));
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        switch (random.bounded(4)) {
        case 0:
            cursor.removeSelectedText();
            break;
        case 1:
            cursor.insertText(QString(pieces[random.bounded(8)]).replace(u'\r', QChar::ParagraphSeparator));
            break;
        case 2:
            cursor.deletePreviousChar();
            break;
        default:
            edit.setTextCursor(cursor);
            control.replaceSelection(pieces[random.bounded(8)]);
        }
        ASSERT_EQ(control.text(), freshText(edit)) << round;
    }
}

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
}

} // namespace

#include "titles/EditTitle.h"
#include "titles/TitleListLayout.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// An editor on a document laid out by TitleListLayout, as the title-list
// editor's is.
std::unique_ptr<QPlainTextEdit> editorOnTitleListLayout()
{
    auto edit = std::make_unique<QPlainTextEdit>();
    auto *document = new QTextDocument(edit.get());
    document->setDocumentLayout(new TitleListLayout(document));
    edit->setDocument(document);
    return edit;
}

// Every block laid out, as painting the whole list would lay it out.
void layOutAll(const QPlainTextEdit &edit)
{
    const QAbstractTextDocumentLayout *layout = edit.document()->documentLayout();
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        layout->blockBoundingRect(block);
}

// The widest line of the list, each block measured: what Qt's layout finds
// when it searches the whole list.
qreal widestMeasured(const QPlainTextEdit &edit)
{
    const qreal margin = edit.document()->documentMargin();
    qreal widest = 0;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            widest = std::max(widest, block.layout()->lineAt(i).naturalTextWidth() + 2 * margin);
    }
    return widest;
}

QString listOf(int lines)
{
    QStringList list;
    for (int n = 0; n < lines; ++n)
        list << QStringLiteral("line %1 %2").arg(n).arg(QString(n % 7 * 5, u'w'));
    return list.join(u'\n');
}

// Edits of one line and of many, at the start, inside and at the end.
const std::function<void(QTextCursor &)> edits[] = {
    [](QTextCursor &c) { c.setPosition(30); c.insertText(QStringLiteral(" and a long run of words that wraps the line")); },
    [](QTextCursor &c) { c.setPosition(30); c.setPosition(40, QTextCursor::KeepAnchor); c.removeSelectedText(); },
    [](QTextCursor &c) { c.setPosition(50); c.insertText(QStringLiteral("\n")); },
    [](QTextCursor &c) { c.setPosition(50); c.setPosition(51, QTextCursor::KeepAnchor); c.removeSelectedText(); },
    [](QTextCursor &c) { c.setPosition(5); c.setPosition(200, QTextCursor::KeepAnchor); c.insertText(QStringLiteral("x\ny")); },
    [](QTextCursor &c) { c.movePosition(QTextCursor::End); c.insertText(QStringLiteral("\nlast line, longer than any line before it")); },
    [](QTextCursor &c) { c.movePosition(QTextCursor::End); c.deletePreviousChar(); },
    [](QTextCursor &c) { c.setPosition(0); c.insertText(QString(300, u'm')); },
    [](QTextCursor &c) { c.setPosition(0); c.setPosition(300, QTextCursor::KeepAnchor); c.removeSelectedText(); },
};

// After every edit each block has the lines, and the list the height,
// that Qt's own layout gives the same text.
TEST(TitleListLayout, BlocksAreLaidOutAsQtLaysThemOut)
{
    QPlainTextEdit qt;
    const std::unique_ptr<QPlainTextEdit> ours = editorOnTitleListLayout();
    for (QPlainTextEdit *edit : {&qt, ours.get()}) {
        edit->resize(240, 200);
        edit->setPlainText(listOf(40));
        edit->show();
        layOutAll(*edit);
    }
    for (std::size_t e = 0; e < std::size(edits); ++e) {
        for (QPlainTextEdit *edit : {&qt, ours.get()}) {
            QTextCursor cursor(edit->document());
            edits[e](cursor);
            layOutAll(*edit);
        }
        ASSERT_EQ(ours->document()->toPlainText(), qt.document()->toPlainText());
        EXPECT_EQ(ours->document()->lineCount(), qt.document()->lineCount()) << e;
        const QAbstractTextDocumentLayout *mine = ours->document()->documentLayout();
        const QAbstractTextDocumentLayout *theirs = qt.document()->documentLayout();
        for (QTextBlock a = ours->document()->begin(), b = qt.document()->begin(); a.isValid() && b.isValid();
             a = a.next(), b = b.next()) {
            EXPECT_EQ(mine->blockBoundingRect(a), theirs->blockBoundingRect(b)) << e << " " << a.blockNumber();
            ASSERT_EQ(a.layout()->lineCount(), b.layout()->lineCount()) << e << " " << a.blockNumber();
            for (int i = 0; i < a.layout()->lineCount(); ++i) {
                EXPECT_EQ(a.layout()->lineAt(i).textStart(), b.layout()->lineAt(i).textStart());
                EXPECT_EQ(a.layout()->lineAt(i).position(), b.layout()->lineAt(i).position());
            }
        }
    }
}

// The widest line follows every edit, also the one that narrows the widest
// line or takes it away, and the lines that go leave the count.
TEST(TitleListLayout, TheWidestLineFollowsEveryEdit)
{
    for (const QPlainTextEdit::LineWrapMode wrap : {QPlainTextEdit::NoWrap, QPlainTextEdit::WidgetWidth}) {
        const std::unique_ptr<QPlainTextEdit> edit = editorOnTitleListLayout();
        edit->setLineWrapMode(wrap);
        edit->resize(300, 200);
        edit->setPlainText(listOf(40));
        edit->show();
        const auto &layout = static_cast<const TitleListLayout &>(*edit->document()->documentLayout());
        for (std::size_t e = 0; e < std::size(edits); ++e) {
            QTextCursor cursor(edit->document());
            edits[e](cursor);
            layOutAll(*edit);
            EXPECT_EQ(layout.widest(), widestMeasured(*edit)) << e << " " << wrap;
            EXPECT_EQ(layout.documentSize().width(), layout.widest());
            EXPECT_EQ(layout.measuredLines(), edit->document()->blockCount()) << e << " " << wrap;
        }
        // A new width lays every line out again, and measures it again.
        edit->resize(500, 200);
        layOutAll(*edit);
        EXPECT_EQ(layout.widest(), widestMeasured(*edit)) << wrap;
        EXPECT_EQ(layout.measuredLines(), edit->document()->blockCount()) << wrap;
    }
}

// A block too long to look for a place to wrap as far as Qt's layout looks
// has the lines Qt's layout gives it, also after an edit inside it.
TEST(TitleListLayout, LongBlocksAreLaidOutAsQtLaysThemOut)
{
    const QString run(9000, u'm');
    const QString words = QStringLiteral("a few words ").repeated(400);
    const QString texts[] = {
        run,                                         // no place to wrap
        words + run + words,                         // a long run between words
        QStringLiteral("\U0001F600").repeated(5000), // characters beyond 16 bits
        QStringLiteral("one\n") + run + QStringLiteral("\ntwo"),
    };
    const std::function<void(QTextCursor &)> longEdits[] = {
        [](QTextCursor &) {},
        [](QTextCursor &c) { c.setPosition(6000); c.insertText(QStringLiteral("x")); },
        [](QTextCursor &c) { c.setPosition(6000); c.insertText(QStringLiteral(" ")); },
        [](QTextCursor &c) { c.setPosition(100); c.setPosition(5100, QTextCursor::KeepAnchor); c.removeSelectedText(); },
    };
    for (std::size_t t = 0; t < std::size(texts); ++t) {
        for (std::size_t e = 0; e < std::size(longEdits); ++e) {
            QPlainTextEdit qt;
            const std::unique_ptr<QPlainTextEdit> ours = editorOnTitleListLayout();
            for (QPlainTextEdit *edit : {&qt, ours.get()}) {
                // The same width for both, whenever each finds it needs a scroll bar.
                edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                edit->resize(240, 200);
                edit->setPlainText(texts[t]);
                edit->show();
                layOutAll(*edit);
                QTextCursor cursor(edit->document());
                longEdits[e](cursor);
                layOutAll(*edit);
            }
            ASSERT_TRUE(ours->document()->toPlainText() == qt.document()->toPlainText());
            EXPECT_EQ(ours->document()->lineCount(), qt.document()->lineCount()) << t << " " << e;
            for (QTextBlock a = ours->document()->begin(), b = qt.document()->begin(); a.isValid() && b.isValid();
                 a = a.next(), b = b.next()) {
                ASSERT_EQ(a.layout()->lineCount(), b.layout()->lineCount()) << t << " " << e;
                for (int i = 0; i < a.layout()->lineCount(); ++i)
                    ASSERT_EQ(a.layout()->lineAt(i).textStart(), b.layout()->lineAt(i).textStart()) << t << " " << e;
            }
            const auto &layout = static_cast<const TitleListLayout &>(*ours->document()->documentLayout());
            EXPECT_EQ(layout.widest(), widestMeasured(*ours)) << t << " " << e;
        }
    }
}

TEST(TitleListLayout, TheTitleListEditorIsLaidOutByIt)
{
    EditTitle edit;
    EXPECT_NE(qobject_cast<TitleListLayout *>(edit.document()->documentLayout()), nullptr);
}

} // namespace

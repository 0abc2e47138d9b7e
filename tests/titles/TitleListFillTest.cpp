#include "titles/TitleListFill.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// A text of a case: "|" stands for a paragraph break, "E" for a character
// beyond 16 bits (a surrogate pair).
QString caseText(const char *text)
{
    QString out;
    for (const char *c = text; *c; ++c) {
        if (*c == '|')
            out += QChar::ParagraphSeparator;
        else if (*c == 'E')
            out += QStringLiteral("\U0001F600");
        else
            out += QLatin1Char(*c);
    }
    return out;
}

TEST(TitleListFill, SliceBoundaries)
{
    const struct {
        const char *text;
        qsizetype from;
        qsizetype expected;
    } cases[] = {
        {"ab", 0, 2},        // the end comes first
        {"abcd", 0, 4},      // the end exactly at the bound
        {"abcdef", 0, 4},    // no break: cut at the bound
        {"a|bcdef", 0, 2},   // after the break
        {"a|b|cdef", 0, 4},  // after the last break within the bound
        {"abc|def", 0, 4},   // a break as the bound's last unit
        {"abcd|ef", 0, 4},   // a break just past the bound
        {"abcEf", 0, 3},     // a pair at the bound stays whole
        {"abEcdef", 0, 4},   // a pair within it
        {"abc\r\nef", 0, 3}, // CR LF at the bound stays whole
        {"abcd\r\n", 0, 4},
        {"ab|cdefgh", 2, 3}, // from within the text: a break at its start
        {"abcdefgh", 2, 6},
        {"abcdefg", 5, 7},
        {"Eabcdef", 0, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleListFill::sliceEnd(caseText(c.text), c.from, 4), c.expected) << c.text << " from " << c.from;
}

// A text without paragraph breaks goes in whole, slices of the widest
// bound, its pairs and CR LF kept whole where a slice ends beside them.
TEST(TitleListFill, AnUnbrokenTextFillsWhole)
{
    const qsizetype bound = TitleListFill::sliceCharacters;
    QString text = QString(bound - 1, u'a') + QStringLiteral("\U0001F600") + QString(bound - 2, u'b')
        + QStringLiteral("\r\n") + QString(100, u'c');
    QPlainTextEdit edit;
    // Unwrapped, a long line takes the widget a time in proportion to its length.
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    bool filled = false;
    auto *fill = new TitleListFill(edit, text, [&filled] { filled = true; }, TitleListFill::Input::Passed);
    const QProgressBar *bar = edit.findChild<QProgressBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isHidden());
    while (!filled)
        QApplication::processEvents();
    EXPECT_TRUE(bar->isHidden());
    // The widget takes CR LF as one paragraph break: parted, it would make two.
    EXPECT_TRUE(edit.document()->toRawText() == text.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator)));
    delete fill;
}

// A fill whose input passes stops where it is; a held one goes on.
TEST(TitleListFill, OnlyAPassedFillStops)
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QString(99, u'x') + QChar::ParagraphSeparator;
    QPlainTextEdit edit;
    int filled = 0;
    auto *passed = new TitleListFill(edit, text, [&filled] { ++filled; }, TitleListFill::Input::Passed);
    passed->stop();
    EXPECT_EQ(filled, 1);
    EXPECT_LT(edit.document()->characterCount() - 1, text.size());
    passed->stop();
    QApplication::processEvents();
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(edit.findChild<QProgressBar *>()->isHidden());
    delete passed;

    auto *held = new TitleListFill(edit, text, [&filled] { ++filled; });
    held->stop();
    EXPECT_EQ(filled, 1);
    while (filled == 1)
        QApplication::processEvents();
    EXPECT_EQ(edit.document()->characterCount() - 1, text.size());
    delete held;
}

} // namespace

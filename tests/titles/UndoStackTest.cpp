#include "titles/UndoStack.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The text of a state taken off a stack, made from the text above it.
QString textOf(const UndoStack::State &state, QString above)
{
    state.applyTo(above);
    return above;
}

// Texts pushed in this order, each held against the one after it, come back
// in the opposite one, whatever part of a text differs from the next.
TEST(UndoStack, GivesBackEveryTextItWasGiven)
{
    const QString long1 = QString(5000, u'a') + QStringLiteral("middle") + QString(5000, u'b');
    const QStringList texts = {
        QString(),
        QStringLiteral("abc"),
        QStringLiteral("abc"),             // the same text again
        QStringLiteral("aXbc"),            // an insertion
        QStringLiteral("aaa"),
        QStringLiteral("aa"),              // start and end overlap
        QStringLiteral("a\rb\r\rc"),
        QStringLiteral("zz\rb\r\rc"),      // a change at the start
        QStringLiteral("zz\rb\r\r"),       // a deletion at the end
        long1,
        QString(long1).replace(5001, 1, u'Q'), // inside the blocks compared whole
        QString(long1).remove(0, 4999),
        QString(long1) + QStringLiteral("\U0001F600"),
        QString(),
    };
    const QString shown = QStringLiteral("shown");
    UndoStack stack;
    for (int i = 0; i < texts.size(); ++i)
        stack.push(i, texts[i], i + 1 < texts.size() ? texts[i + 1] : shown);
    EXPECT_EQ(stack.size(), 2 * texts.size());
    QString base = shown;
    for (int i = int(texts.size()) - 1; i >= 0; --i) {
        const UndoStack::State state = stack.pop();
        EXPECT_EQ(textOf(state, base), texts[i]) << i;
        EXPECT_EQ(state.caret, i);
        // The inverse, held against the state's text, gives the base back.
        EXPECT_EQ(textOf(state.inverse(7, base), textOf(state, base)), base) << i;
        base = textOf(state, base);
    }
    EXPECT_TRUE(stack.isEmpty());
}

// The base moves under the top state by an edit anywhere, before, inside,
// across or after the part in which the state differs from it: the state
// comes back the same, held only by what differs.
TEST(UndoStack, TheTopStateStaysTheSameWhenItsBaseMoves)
{
    const QString top = QStringLiteral("one two three four five");
    const QString base = QStringLiteral("one two 3 four five");
    const struct {
        const char *what;
        QString moved;
    } cases[] = {
        {"before", QStringLiteral("ONE two 3 four five")},
        {"after", QStringLiteral("one two 3 four five!")},
        {"inside", QStringLiteral("one two 33 four five")},
        {"across", QStringLiteral("one twX four five")},
        {"to the state itself", top},
        {"everywhere", QStringLiteral("x")},
        {"to nothing", QString()},
    };
    for (const auto &c : cases) {
        UndoStack stack;
        stack.push(4, QStringLiteral("below"), top);
        stack.push(3, top, base);
        stack.rebase(base, c.moved, ChangedSpan::everywhere());
        const UndoStack::State state = stack.pop();
        EXPECT_EQ(textOf(state, c.moved), top) << c.what;
        EXPECT_EQ(state.caret, 3);
        EXPECT_EQ(state.span, ChangedSpan::everywhere().between(c.moved, top)) << c.what;
        EXPECT_EQ(textOf(stack.pop(), top), QStringLiteral("below")) << c.what;
    }
}

// States pushed after a pop are told apart from those still below.
TEST(UndoStack, PushesAfterPopsAndDropsFromTheBottom)
{
    const QString one = QStringLiteral("one"), oneTwo = QStringLiteral("one two"),
                  three = QStringLiteral("one two three"), two = QStringLiteral("two"), shown = QStringLiteral("x");
    UndoStack stack;
    stack.push(1, one, oneTwo);
    stack.push(2, oneTwo, three);
    stack.push(3, three, shown);
    EXPECT_EQ(textOf(stack.pop(), shown), three);
    // The top is held against `three` now; another state goes above it.
    stack.rebase(three, two, ChangedSpan::everywhere());
    stack.push(4, two, shown);
    stack.dropBottom();
    EXPECT_EQ(stack.size(), 4);
    EXPECT_EQ(textOf(stack.pop(), shown), two);
    const UndoStack::State last = stack.pop();
    EXPECT_EQ(textOf(last, two), QStringLiteral("one two"));
    EXPECT_EQ(last.caret, 2);
    EXPECT_TRUE(stack.isEmpty());
}

} // namespace

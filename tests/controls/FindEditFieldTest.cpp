/*
 * Checks a search field that completes the word being typed from a dictionary of words read out of
 * a text. Readtext fills the dictionary, and a change at the end of the field's text then inserts
 * the rest of a matching word as a selection, so that the next key types over it. The tests send
 * real key presses or edit the field directly, and compare what stands before the caret with what
 * is selected. The last two cover the escaped form of the text and the Edit menu.
 */
#include "TestEnvironment.h"

#include "controls/FindEditField.h"
#include "shell/MenuItems.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The text before the caret and the completion selected after it.
std::pair<QString, QString> offer(const FindEditField &field)
{
    // With a completion on offer the caret may stand at the far end of the selection, so the typed
    // part is measured from the selection's start.
    const int at = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
    return {field.text().left(at), field.selectedText()};
}

using Offer = std::pair<QString, QString>;

TEST(FindEditField, TypingAtTheEndCompletesFromTheLastMatchingWord)
{
    FindEditField field;
    field.Readtext(QStringLiteral("the there them"));
    // The later word wins while several match: "t", "th" and "the" all offer "them". "ther" leaves
    // only "there", and the full word has nothing left to offer.
    const std::pair<char, Offer> steps[] = {
        {'t', {"t", "hem"}}, {'h', {"th", "em"}}, {'e', {"the", "m"}}, {'r', {"ther", "e"}}, {'e', {"there", ""}}};
    for (const auto &[key, expected] : steps) {
        QTest::keyClicks(&field, QString(QChar::fromLatin1(key)));
        EXPECT_EQ(offer(field), expected) << key;
    }
    EXPECT_EQ(field.text(), QStringLiteral("there"));
}

TEST(FindEditField, BackspaceTakesTheCompletionBackOnce)
{
    FindEditField field;
    field.Readtext(QStringLiteral("the there them"));
    QTest::keyClicks(&field, QStringLiteral("t"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("t"));
    // The backspace mark is already spent here, so it holds back one completion only and the next
    // key is completed again.
    EXPECT_FALSE(field.deletekey());
    QTest::keyClicks(&field, QStringLiteral("h"));
    EXPECT_EQ(offer(field), (Offer{"th", "em"}));

    // Deleting the offer any other way offers it again at once.
    field.del();
    EXPECT_EQ(offer(field), (Offer{"th", "em"}));
}

TEST(FindEditField, OnlyTheEndOfTheTextIsCompleted)
{
    FindEditField field;
    QTest::keyClicks(&field, QStringLiteral("t")); // no dictionary yet
    EXPECT_EQ(field.text(), QStringLiteral("t"));

    field.Readtext(QStringLiteral("the there them"));
    field.setText(QStringLiteral("x "));
    EXPECT_EQ(field.text(), QStringLiteral("x ")); // ends with a space
    field.setCursorPosition(0);
    QTest::keyClicks(&field, QStringLiteral("t"));
    EXPECT_EQ(field.text(), QStringLiteral("tx "));  // caret inside
    field.end(false);
    field.insert(QStringLiteral("say th")); // a paste at the end
    // Only the last word is looked up: "th" becomes "them", whatever stands before it.
    EXPECT_EQ(offer(field), (Offer{"tx say th", "em"}));
}

TEST(FindEditField, EveryChangeEndsWithTextChangeEvent)
{
    FindEditField field;
    QSignalSpy changes(&field, &FindEditField::TextChangeEvent);
    field.setText(QStringLiteral("a"));
    EXPECT_EQ(changes.count(), 1);
    // Reading a text raises no signal, as the total of 4 below shows: 1 from setText and 3 from
    // what follows.
    field.Readtext(QStringLiteral("alpha"));
    field.clear();
    QTest::keyClicks(&field, QStringLiteral("a"));
    EXPECT_EQ(field.text(), QStringLiteral("alpha"));
    // The clear, the typed "a", and the inserted completion's own pass.
    EXPECT_EQ(changes.count(), 4);
}

TEST(FindEditField, TwoFieldsShareOneDictionary)
{
    FindEditField find, replace;
    find.Readtext(QStringLiteral("alpha"));
    replace.setMydict(find.mydict());
    QTest::keyClicks(&replace, QStringLiteral("al"));
    EXPECT_EQ(offer(replace), (Offer{"al", "pha"}));
    find.Readtext(QStringLiteral("omega"));
    // The dictionary is handed over again after the second Readtext, so the test does not settle
    // whether the first handover would have followed the change.
    replace.setMydict(find.mydict());
    replace.clear();
    QTest::keyClicks(&replace, QStringLiteral("o"));
    EXPECT_EQ(offer(replace), (Offer{"o", "mega"}));
}

TEST(FindEditField, EscapedTextMakesBackslashNTheTitleListLineEnd)
{
    FindEditField field;
    // In the field these are a backslash and a letter, not control characters. Either case of n is
    // converted, t is not, and a doubled backslash gives no protection: the first one stays and
    // the second still joins the n.
    const std::pair<const char *, const char *> cases[] = {
        {"a\\nb", "a\rb"}, {"a\\Nb", "a\rb"}, {"plain", "plain"}, {"\\\\n", "\\\r"}, {"\\t", "\\t"}};
    for (const auto &[typed, escaped] : cases) {
        field.setText(QString::fromLatin1(typed));
        EXPECT_EQ(field.EscapedText(), QString::fromLatin1(escaped)) << typed;
        // The conversion is only in the returned copy; the field goes on showing what was typed.
        EXPECT_EQ(field.text(), QString::fromLatin1(typed));
    }
}

TEST(FindEditField, ServesTheEditMenuWhileFocused)
{
    FindEditField field;
    field.setText(QStringLiteral("some words"));
    // The menu items are shared and not the field's own, so they are switched off first to show
    // that the field's call is what enables them.
    for (MenuItem *item : {EditSelectAll(), EditCut(), EditClear(), EditPaste(), EditCopy()})
        item->setEnabled(false);
    field.Event_EnableMenuItems();
    for (MenuItem *item : {EditSelectAll(), EditCut(), EditClear(), EditPaste(), EditCopy()})
        EXPECT_TRUE(item->isEnabled()) << item->name().toStdString();
    EXPECT_TRUE(field.runMenuHandler(QStringLiteral("EditSelectAll"), 0));
    EXPECT_EQ(field.selectedText(), QStringLiteral("some words"));
}

} // namespace

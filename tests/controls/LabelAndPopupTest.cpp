/*
 * Checks a label that repaints within the call that sets its text, and a pop-up menu filled from a
 * list and selected by text. The label test counts paint events on a visible widget. The pop-up
 * tests share a fixture whose spy records Change, since when that signal is raised matters as much
 * as which row is selected.
 */
#include "PaintCounter.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(StaticText2, SettextRedrawsAtOnceAndShowsTheTextExactly)
{
    StaticText2 label(QStringLiteral("Clip.mov"));
    label.show();
    // A widget not yet on screen gets no paint events, so the counting begins only once the label
    // is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    PaintCounter counter(&label);
    // The first text is the one already shown and the second differs only in case; both must still
    // repaint. The third must appear with its tags, not in bold.
    const struct {
        const char *given;
        const char *shown;
    } cases[] = {{"Clip.mov", "Clip.mov"}, {"clip.mov", "clip.mov"}, {"<b>Export 2</b>", "<b>Export 2</b>"}};
    int paints = 0;
    for (const auto &c : cases) {
        label.settext(QString::fromUtf8(c.given));
        EXPECT_EQ(label.text(), QString::fromUtf8(c.shown)) << c.given;
        // No events are processed between settext and this check, so a repaint merely queued for
        // later would not be counted.
        EXPECT_GT(counter.paints, paints) << c.given;
        paints = counter.paints;
    }
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

struct Popup : ::testing::Test {
    PopUpMenu2 popup;
    // Declared after popup because it attaches to it, and members are built in the order they are
    // declared.
    QSignalSpy changes{&popup, &PopUpMenu2::Change};
};

TEST_F(Popup, InitMakesSeparatorsOnlyOfALoneDash)
{
    popup.Init(QStringList{"25%", "-", "100%", " - "});
    ASSERT_EQ(popup.count(), 4);
    EXPECT_EQ(popup.itemText(0), QStringLiteral("25%"));
    EXPECT_TRUE(popup.isSeparator(1));
    EXPECT_EQ(popup.itemText(2), QStringLiteral("100%"));
    EXPECT_FALSE(popup.isSeparator(3));
    EXPECT_EQ(popup.itemText(3), QStringLiteral(" - "));
    EXPECT_EQ(popup.currentIndex(), -1);
    // Filling the menu selects no row and stays silent; only a selection raises Change.
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(Popup, InitWithNoItemsEmptiesIt)
{
    // An empty list and no list at all must both clear the menu.
    for (const std::optional<QStringList> &items : {std::optional<QStringList>(QStringList()),
                                                    std::optional<QStringList>()}) {
        popup.Init(QStringList{"a", "b"});
        popup.setCurrentIndex(1);
        // Drops whatever the selection above recorded, so the count below belongs to Init alone.
        changes.clear();
        popup.Init(items);
        EXPECT_EQ(popup.count(), 0);
        EXPECT_EQ(changes.count(), 0);
    }
}

TEST_F(Popup, SettextSelectsTheFirstRowEqualIgnoringCase)
{
    popup.Init(QStringList{"UTF-8", "UTF-16", "-", "utf-16"});
    const struct {
        const char *text;
        int selected;
        // The steps run on one menu, so this is a running total and each row starts from the
        // selection the row before it left.
        int changes;
    } steps[] = {
        {"nothing", -1, 0}, // no row: nothing selected still
        {"utf-8", 0, 1},
        {"Utf-16", 1, 2},   // the earlier of two rows equal ignoring case
        {"", 1, 2},         // neither the separator nor another row
        {"missing", 1, 2},  // the selection stays
        {"UTF-16", 1, 3},   // selecting the selected row raises Change too
    };
    for (const auto &s : steps) {
        popup.Settext(QString::fromUtf8(s.text));
        EXPECT_EQ(popup.currentIndex(), s.selected) << s.text;
        EXPECT_EQ(changes.count(), s.changes) << s.text;
    }
    EXPECT_EQ(popup.count(), 4); // never adds a row
}

} // namespace

#include "pictures/TitleListPrintLayout.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>

// Lines in failure messages.
void PrintTo(const TitleListPrintLayout::Line &line, std::ostream *out)
{
    *out << '"' << line.text.toStdString() << "\" at " << line.x << "," << line.y << " size "
         << line.size << (line.italic ? " italic" : "") << (line.rightAligned ? " right" : "")
         << (line.tagged ? " tagged after \"" + line.before.toStdString() + '"' : std::string());
}

namespace {

using Layout = TitleListPrintLayout;

// A page whose numbers are easy to follow: bottom 380, top 20, line step
// 18, small line 12; the information column ends at 176, the text starts at 186.
Layout::Metrics metrics()
{
    return Layout::Metrics::forPage(500, 400, 18, 12);
}

Layout::Title oneLine(int n)
{
    return {QStringLiteral("f%1").arg(n), QString(), QStringLiteral("Title %1").arg(n), QString(),
            QStringLiteral("00:02"), QStringLiteral("7"), QStringLiteral("3.5")};
}

QList<Layout::Title> oneLiners(int count)
{
    QList<Layout::Title> titles;
    for (int n = 1; n <= count; ++n)
        titles.append(oneLine(n));
    return titles;
}

// The first-line texts of the titles on a page, in order.
QStringList titlesOn(const Layout::Page &page)
{
    QStringList texts;
    for (const Layout::Line &line : page.lines) {
        if (line.x == 186 && line.text.startsWith(QStringLiteral("Title")))
            texts.append(line.text);
    }
    return texts;
}

QList<int> numbers(const QList<Layout::Page> &pages)
{
    QList<int> out;
    for (const Layout::Page &page : pages)
        out.append(page.number);
    return out;
}

} // namespace

TEST(TitleListPrintLayout, PageMetrics)
{
    const Layout::Metrics m = metrics();
    EXPECT_EQ(m.right, 490);
    EXPECT_EQ(m.bottom, 380);
    EXPECT_EQ(m.left, 35);
    EXPECT_EQ(m.top, 20);
    EXPECT_EQ(m.column, 176); // 35 + 455 / 3 - 10, fraction dropped
    EXPECT_EQ(m.textx, 186);
    // A4 in points.
    const Layout::Metrics a4 = Layout::Metrics::forPage(595.276, 841.89, 18, 12);
    EXPECT_EQ(a4.right, 583);
    EXPECT_EQ(a4.bottom, 799);
    EXPECT_EQ(a4.left, 41);
    EXPECT_EQ(a4.top, 42);
    EXPECT_EQ(a4.column, 211);
    EXPECT_EQ(a4.textx, 221);
}

TEST(TitleListPrintLayout, OneTitleDrawsHeaderFileTimingAndText)
{
    const QList<Layout::Page> pages = Layout::pages(metrics(), {oneLine(1)}, QStringLiteral("Doc Page "), 0, 0);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].number, 1);
    const QList<Layout::Line> expected = {
        {QStringLiteral("Doc Page 1"), 35, 38, 12, false, false, false, {}},      // top + L
        {QStringLiteral("/file f1"), 176, 74, 10, false, true, false, {}},        // at y = top + 3L
        {QStringLiteral("00:02 7 3.5"), 176, 88, 10, true, true, false, {}},      // y + 2 + T
        {QStringLiteral("Title 1"), 186, 74, 12, false, false, true, {}}, // the title's text, its tags faces
    };
    EXPECT_EQ(pages[0].lines, expected);
}

TEST(TitleListPrintLayout, SevenOneLineTitlesFillAPage)
{
    // Each one-line title takes max(L, 2 + T + L) + T = 44: baselines 74,
    // 118, ... 338; the eighth would stand at 382, below 380.
    const QList<Layout::Page> pages = Layout::pages(metrics(), oneLiners(16), QStringLiteral("P "), 0, 0);
    EXPECT_EQ(numbers(pages), (QList<int>{1, 2, 3}));
    EXPECT_EQ(titlesOn(pages[0]).size(), 7);
    EXPECT_EQ(titlesOn(pages[1]).first(), QStringLiteral("Title 8"));
    EXPECT_EQ(titlesOn(pages[2]), (QStringList{"Title 15", "Title 16"}));
    EXPECT_EQ(pages[0].lines.last().y, 338);
}

TEST(TitleListPrintLayout, SpaceANeedsTitleDecidesThePageBreak)
{
    // With the bottom at 382 the eighth title stands exactly on it: one line
    // and no comment need no space, so it stays; a second line needs L.
    Layout::Metrics m = metrics();
    m.bottom = 382;
    QList<Layout::Title> titles = oneLiners(8);
    EXPECT_EQ(Layout::pages(m, titles, QStringLiteral("P "), 0, 0).size(), 1);
    titles[7].line2 = QStringLiteral("second line");
    const QList<Layout::Page> pages = Layout::pages(m, titles, QStringLiteral("P "), 0, 0);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(titlesOn(pages[1]), QStringList{"Title 8"});
    EXPECT_EQ(pages[1].lines.last(), (Layout::Line{QStringLiteral("second line"), 186, 92, 12, false, false, true, QStringLiteral("Title 8")}));

    // A comment of three lines counts 3 L: at 338 it needs room to 392.
    titles = oneLiners(7);
    titles[6].comment = QStringLiteral("a\rb\rc");
    EXPECT_EQ(Layout::pages(metrics(), titles, QStringLiteral("P "), 0, 0).size(), 2);
}

TEST(TitleListPrintLayout, CommentLines)
{
    struct Case {
        const char *comment;
        QStringList small; // the information column's lines, top to bottom
    };
    const Case cases[] = {
        {"", {"/file f1", "00:02 7 3.5"}},
        {"first\rsecond", {"/file f1", "first", "second", "00:02 7 3.5"}},
        {"   ", {"/file f1", "00:02 7 3.5"}},                 // only spaces: no comment lines
        {"/FILE other\rnote", {"/FILE other", "note", "00:02 7 3.5"}}, // no extra /file line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.comment);
        Layout::Title title = oneLine(1);
        title.comment = QString::fromLatin1(c.comment);
        const QList<Layout::Page> pages = Layout::pages(metrics(), {title}, QStringLiteral("P "), 0, 0);
        ASSERT_EQ(pages.size(), 1);
        QStringList small;
        int previous = 0;
        for (const Layout::Line &line : pages[0].lines) {
            if (line.size != 10)
                continue;
            small.append(line.text);
            EXPECT_GT(line.y, previous);
            previous = line.y;
            EXPECT_EQ(line.italic, line.text == QStringLiteral("00:02 7 3.5"));
        }
        EXPECT_EQ(small, c.small);
    }
}

TEST(TitleListPrintLayout, TimingIsTrimmed)
{
    Layout::Title title = oneLine(1);
    title.duration.clear();
    title.readingspeed.clear();
    const QList<Layout::Page> pages = Layout::pages(metrics(), {title}, QStringLiteral("P "), 0, 0);
    EXPECT_EQ(pages[0].lines[2].text, QStringLiteral("7"));
}

TEST(TitleListPrintLayout, PageRange)
{
    struct Case {
        int first;
        int last;
        QList<int> pages;
        const char *firstTitle;
    };
    // 20 titles: pages of 7, 7 and 6.
    const Case cases[] = {
        {0, 0, {1, 2, 3}, "Title 1"},
        {2, 0, {2, 3}, "Title 8"},
        {2, 3, {2, 3}, "Title 8"},
        {1, 1, {1}, "Title 1"},
        {2, 2, {2}, "Title 8"},
        {3, 9, {3}, "Title 15"},
        {4, 5, {}, ""}, // past the end: nothing, not the last page drawn
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
        const QList<Layout::Page> pages =
            Layout::pages(metrics(), oneLiners(20), QStringLiteral("P "), c.first, c.last);
        EXPECT_EQ(numbers(pages), c.pages);
        if (pages.isEmpty())
            continue;
        EXPECT_EQ(titlesOn(pages[0]).first(), QString::fromLatin1(c.firstTitle));
        // The header counts the pages left out before the range.
        EXPECT_EQ(pages[0].lines[0].text, QStringLiteral("P %1").arg(c.pages.first()));
    }
}

TEST(TitleListPrintLayout, NoTitlesNoPage)
{
    EXPECT_TRUE(Layout::pages(metrics(), {}, QStringLiteral("P "), 0, 0).isEmpty());
}

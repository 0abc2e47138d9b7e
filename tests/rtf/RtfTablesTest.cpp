/*
 * Tests the font and colour tables in both directions: parsed from a stream, looked up by number
 * or value, and written back with getstring. Parsing starts just after the table's control word
 * and runs through the brace that closes the table's group. Font lookups also depend on a callback
 * that says which fonts are installed, so each test supplies its own list.
 */
#include "rtf/RtfColor.h"
#include "rtf/RtfFont.h"
#include "support/RAMstream.h"

#include <gtest/gtest.h>

namespace {

// The stream just after the table's word, as the reader hands it over.
RAMstream after(const QByteArray &group, const char *word)
{
    RAMstream s(0, 1);
    s.Write(group);
    // The word must occur in the group: indexOf gives -1 otherwise, and the position would be
    // wrong without any error.
    s.Position(int(group.indexOf(word) + qstrlen(word)));
    return s;
}

RtfFont fontsWith(std::initializer_list<const char *> installed)
{
    QStringList names;
    for (const char *n : installed)
        names << QString::fromLatin1(n);
    // The list is captured by value because the callback is used after this function has returned.
    return RtfFont([names](const QString &name) { return names.contains(name, Qt::CaseInsensitive); });
}

} // namespace

TEST(RtfFont, BothTableFormsReadAlike)
{
    // The entries may each have a group or stand directly in the table's group. In the third form,
    // nested groups interrupt the entry, and neither the panose digits nor "Arial" may end up in
    // the font's name.
    const QByteArray tables[] = {
        "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset77 Helvetica;}}",
        "{\\fonttbl\\f0\\froman\\fcharset0 Times New Roman;\\f1\\fswiss\\fcharset77 Helvetica;}",
        "{\\fonttbl{\\f0\\froman\\fcharset0{\\*\\panose 02020603}Times New Roman;}"
        "{\\f1\\fswiss\\fcharset77 Helvetica{\\*\\falt Arial};}}",
    };
    for (const QByteArray &table : tables) {
        RAMstream s = after(table, "fonttbl");
        RtfFont f = fontsWith({"Helvetica", "Times"});
        ASSERT_TRUE(f.parse(s)) << table.constData();
        EXPECT_TRUE(s.EOF_());
        ASSERT_EQ(f.count(), 2);
        // The lists carry one leading element that count() leaves out, so the fonts read from the
        // table begin at index 1.
        EXPECT_EQ(f.id.mid(1), QList<qint32>({0, 1}));
        EXPECT_EQ(f.name.mid(1), QStringList({"Times New Roman", "Helvetica"}));
        EXPECT_EQ(f.family.mid(1), QStringList({"froman", "fswiss"}));
        EXPECT_EQ(f.getcharset(1), 77);
        EXPECT_EQ(f.getcharset(5), 0);
        EXPECT_EQ(f.getfont(0), QStringLiteral("Times")); // not installed: the family's substitute
        EXPECT_EQ(f.getfont(1), QStringLiteral("Helvetica"));
        EXPECT_EQ(f.getfont(5), QStringLiteral("System"));
    }
    // The table's own group is never closed here, which makes the parse fail.
    RAMstream cut = after("{\\fonttbl{\\f0 Times;}", "fonttbl");
    EXPECT_FALSE(RtfFont().parse(cut));
}

TEST(RtfFont, SubstitutesAndLookups)
{
    RAMstream s = after("{\\fonttbl{\\f1\\froman Nope;}{\\f2 Other;}{\\f3\\fswiss helvetica;}}", "fonttbl");
    RtfFont none = fontsWith({"helvetica"});
    ASSERT_TRUE(none.parse(s));
    EXPECT_EQ(none.getfont(1), QStringLiteral("System")); // Times is not installed either
    EXPECT_EQ(none.getfont(3), QStringLiteral("helvetica")); // as the document writes it
    // A listed font without a character set gives -1, while a number that is not in the table
    // gives 0, as font 5 does in the test before.
    EXPECT_EQ(none.getcharset(2), -1);
    RtfFont geneva = fontsWith({"Geneva"});
    RAMstream s2 = after("{\\fonttbl{\\f2 Other;}}", "fonttbl");
    ASSERT_TRUE(geneva.parse(s2));
    // An entry with no family word falls back to Geneva.
    EXPECT_EQ(geneva.getfont(2), QStringLiteral("Geneva"));

    RtfFont added;
    added.addfont(QStringLiteral("Times"));
    added.addfont(QStringLiteral("Courier"));
    added.addfont(QStringLiteral("Arial"));
    // Added fonts are numbered from 1 in the order they come, and the search ignores case. 0 means
    // not found.
    EXPECT_EQ(added.getid(QStringLiteral("arial")), 3);
    EXPECT_EQ(added.getid(QStringLiteral("Symbol")), 0);
    EXPECT_EQ(added.getstring(),
              QStringLiteral("{\\fonttbl{\\f1\\froman Times;}{\\f2\\fmodern Courier;}{\\f3\\fnil Arial;}}"));
    EXPECT_EQ(RtfFont().getstring(), QStringLiteral("{\\fonttbl}"));

    RtfFont odd;
    odd.addfont(QStringLiteral("A{b}\\c;d\u00E9"));
    // A semicolon would end the entry early, so it is dropped from the name. Braces and the
    // backslash are escaped, and the accented letter becomes a Unicode escape with "e" as its
    // fallback.
    EXPECT_EQ(odd.getstring(), QStringLiteral("{\\fonttbl{\\f1\\fnil A\\{b\\}\\\\cd\\u233 e;}}"));

    RAMstream a = after("{\\fonttbl{\\f1\\fswiss\\fcharset77 Helvetica;}{\\f2\\fcharset0 X;}}", "fonttbl");
    RtfFont back;
    ASSERT_TRUE(back.parse(a));
    // The character set is written before the family whatever the order read, and character set 0
    // is left out.
    EXPECT_EQ(back.getstring(), QStringLiteral("{\\fonttbl{\\f1\\fcharset77\\fswiss Helvetica;}{\\f2 X;}}"));
}

TEST(RtfColor, TablesReadLookedUpAndWritten)
{
    RAMstream c = after("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}x", "colortbl");
    RtfColor table;
    EXPECT_TRUE(table.parse(c));
    // Parsing must consume the closing brace and nothing more, so that the caller goes on with the
    // text right after the table.
    EXPECT_EQ(c.Read(1), "x");
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.getcolor(1), Color::rgb(255, 0, 0));
    EXPECT_EQ(table.getcolor(2), Color::rgb(0, 0, 255));
    // The last colour is listed twice, which is why two colours give a count of 3 and index 3 is
    // still blue.
    EXPECT_EQ(table.getcolor(3), Color::rgb(0, 0, 255));
    for (int i : {0, -1, 4})
        EXPECT_EQ(table.getcolor(i), Color::rgb(0, 0, 0)) << i;

    RAMstream d = after("{\\colortbl;\\red255\\green0\\blue0;\\green128;}", "colortbl");
    RtfColor carried;
    carried.parse(d);
    // A component that is not given keeps its value from the entry before: red stays 255, green
    // becomes 128 and blue stays 0.
    EXPECT_EQ(carried.getcolor(2), Color::rgb(255, 128, 0));
    RAMstream open = after("{\\colortbl;\\red9", "colortbl");
    RtfColor cut;
    // Unlike a font table, a colour table that is cut off still counts as read.
    EXPECT_TRUE(cut.parse(open));

    RtfColor added;
    // 0 means not found, even for black, which gets number 1 only once it has been added.
    EXPECT_EQ(added.getid(Color::rgb(0, 0, 0)), 0);
    added.addcolor(Color::rgb(0, 0, 0));
    added.addcolor(Color::rgb(255, 0, 0));
    EXPECT_EQ(added.getid(Color::rgb(0, 0, 0)), 1);
    EXPECT_EQ(added.getstring(), QStringLiteral("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"));
    EXPECT_EQ(RtfColor().getstring(), QStringLiteral("{\\colortbl;}"));
}

#include "import/cTitle.h"
#include "import/cTitleList.h"

#include <gtest/gtest.h>

TEST(cTitle, FilenameWriteSetsNumberSuffixOrRealName)
{
    struct Case { const char *name; qint32 eventnr; const char *suffix; const char *real; const char *read; };
    const Case cases[] = {
        {"12.tif", 12, "", "", "0012"},
        {"12a.tif", 12, "a", "", "0012a"},
        {"3b.c.tif", 3, "b", "", "0003b"},
        {"0012.tif", 12, "", "0012", "0012"},
        {"clip.tif", 0, "", "clip", "clip"},
        {"a.b.tif", 0, "", "a.b", "a.b"},
        {"clip", 0, "", "clip", "clip"},
        {"-5.tif", -5, "", "-5", "-5"},
        {"", 0, "", "", "0000"},
        {"12345", 12345, "", "", "12345"},
    };
    for (const Case &c : cases) {
        cTitle title;
        title.filename(QString::fromUtf8(c.name));
        EXPECT_EQ(title.eventnr, c.eventnr) << c.name;
        EXPECT_EQ(title.eventsuffix, QString::fromUtf8(c.suffix)) << c.name;
        EXPECT_EQ(title.realfilename, QString::fromUtf8(c.real)) << c.name;
        EXPECT_EQ(title.filename(), QString::fromUtf8(c.read)) << c.name;
    }
}

TEST(cTitle, FilenameOfTheOtherKindKeepsWhatTheFirstSet)
{
    cTitle title;
    title.filename(QStringLiteral("clip.tif"));
    title.filename(QStringLiteral("12.tif"));
    EXPECT_EQ(title.eventnr, 12);
    EXPECT_EQ(title.filename(), QStringLiteral("clip"));
    cTitle numbered;
    numbered.eventnr = 7;
    EXPECT_EQ(numbered.filename(), QStringLiteral("0007"));
}

TEST(cTitle, DumpWritesFileAndTimecodeLinesOnlyWhenSet)
{
    cTitle empty;
    EXPECT_EQ(empty.dump(true), QString());

    cTitle title;
    title.eventnr = 12;
    title.start = QStringLiteral("10:00:01:00");
    title.ende = QStringLiteral("10:00:03:12");
    title.lines = {QStringLiteral("Hello"), QString(), QStringLiteral("/not a command")};
    // An empty line before the last is left out: it would end the block. A
    // text line that begins with "/" is escaped, so it stays text.
    EXPECT_EQ(title.dump(true), QStringLiteral("/file 0012\r/tc 10:00:01:00 10:00:03:12\rHello\r//not a command"));
    EXPECT_EQ(title.dump(false), QStringLiteral("/file 0012\rHello\r//not a command"));

    title.ende.clear();
    EXPECT_EQ(title.dump(true), QStringLiteral("/file 0012\rHello\r//not a command"));
    cTitle zero;
    zero.eventnr = 0;
    EXPECT_EQ(zero.dump(true), QStringLiteral("/file 0000"));
    cTitle unnamed;
    unnamed.filename(QStringLiteral("-5.tif"));
    unnamed.lines = {QStringLiteral("x")};
    EXPECT_EQ(unnamed.dump(true), QStringLiteral("x"));
    // An empty line stands only last: first it would give its line end to
    // the block before, between two lines end the block.
    unnamed.lines = {QString(), QStringLiteral("x"), QString()};
    EXPECT_EQ(unnamed.dump(true), QStringLiteral("x\r"));
    unnamed.lines = {QStringLiteral("x"), QString(), QString(), QStringLiteral("y")};
    EXPECT_EQ(unnamed.dump(true), QStringLiteral("x\ry"));
    EXPECT_EQ(unnamed.dumpSize(true), 3);
    unnamed.lines = {QString(), QString()};
    EXPECT_EQ(unnamed.dump(true), QString());
}

// The lines a reader adds as lines of the block stand as they are, wherever
// they stand among the text; every text line that begins with "/" gets one
// "/" more, also past the lines the marks tell one by one.
TEST(cTitle, BlockLinesStandAsTheyAreAndTextLinesAreEscaped)
{
    cTitle title;
    title.lines << QStringLiteral("//x");
    title.addBlockLine(QStringLiteral("/ remark"));
    title.lines << QStringLiteral("/tc 1 2");
    title.prependBlockLine(QStringLiteral("/style italic"));
    EXPECT_EQ(title.dump(true), QStringLiteral("/style italic\r///x\r/ remark\r//tc 1 2"));
    EXPECT_EQ(title.dumpSize(true), title.dump(true).size());
    EXPECT_TRUE(title.isBlockLine(0));
    EXPECT_FALSE(title.isBlockLine(1));
    EXPECT_TRUE(title.isBlockLine(2));
    EXPECT_FALSE(title.isBlockLine(3));

    cTitle many;
    QStringList dump;
    for (int i = 0; i < 40; ++i) {
        const QString line = QStringLiteral("/line %1").arg(i);
        if (i % 3 == 0) {
            many.addBlockLine(line);
            dump << line;
        } else {
            many.lines << line;
            dump << u'/' + line;
        }
    }
    many.prependBlockLine(QStringLiteral("/style bold"));
    many.lines << QStringLiteral("plain");
    dump.prepend(QStringLiteral("/style bold"));
    dump << QStringLiteral("plain");
    // Past the marks' last place, the lines that begin with "/" stand as
    // they are once a block line stands there.
    for (qsizetype i = 31; i < dump.size() - 1; ++i)
        dump[i] = many.lines[i];
    EXPECT_EQ(many.dump(false), dump.join(u'\r'));
    EXPECT_EQ(many.dumpSize(false), many.dump(false).size());
}

TEST(cTitleList, DumpSeparatesTitlesByOneEmptyLine)
{
    cTitleList list;
    EXPECT_EQ(list.dump(true), QString());
    for (int n = 1; n <= 2; ++n) {
        cTitle title;
        title.eventnr = n;
        title.lines = {QStringLiteral("t%1").arg(n)};
        list.titles.append(title);
    }
    list.titles.append(cTitle()); // dumps empty, still separated
    EXPECT_EQ(list.dump(true), QStringLiteral("/file 0001\rt1\r\r/file 0002\rt2\r\r"));
}

#include "import/cTitle.h"
#include "import/cTitleList.h"
#include "titles/TitleBlock.h"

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
// they stand among the text, however long the title; every text line that
// begins with "/" gets one "/" more.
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
    EXPECT_EQ(many.dump(false), dump.join(u'\r'));
    EXPECT_EQ(many.dumpSize(false), many.dump(false).size());

    // Copies keep their own marks, the one left by a move none.
    cTitle copy = many;
    cTitle assigned;
    assigned = copy;
    many.addBlockLine(QStringLiteral("/ added to the first only"));
    for (const cTitle *each : {&copy, &assigned})
        EXPECT_EQ(each->dump(false), dump.join(u'\r'));
    cTitle moved = std::move(copy);
    EXPECT_EQ(moved.dump(false), dump.join(u'\r'));
    EXPECT_EQ(many.dump(false), dump.join(u'\r') + QStringLiteral("\r/ added to the first only"));
    // A title read again after a move takes its new lines as text.
    copy.lines = QStringList(40, QStringLiteral("/again"));
    for (qsizetype i = 0; i < copy.lines.size(); ++i)
        EXPECT_FALSE(copy.isBlockLine(i)) << i;
    assigned = std::move(moved);
    moved.lines = QStringList(40, QStringLiteral("/again"));
    EXPECT_EQ(moved.dump(false), QStringList(40, QStringLiteral("//again")).join(u'\r'));
    EXPECT_EQ(assigned.dump(false), dump.join(u'\r'));
    cTitle fresh;
    fresh.lines << QStringLiteral("/x");
    EXPECT_FALSE(fresh.isBlockLine(0));
    EXPECT_EQ(fresh.dump(false), QStringLiteral("//x"));
}

// A mark moves on with each line put in first, into the lines past the
// first 31 and back as the title is copied.
TEST(cTitle, ABlockLinePutInFirstMovesTheMarksOn)
{
    cTitle title;
    for (int i = 0; i < 31; ++i)
        title.lines << QStringLiteral("/text %1").arg(i);
    title.addBlockLine(QStringLiteral("/ note")); // line 31
    cTitle shifted = title;
    for (int k = 1; k <= 3; ++k)
        shifted.prependBlockLine(QStringLiteral("/style bold"));
    for (qsizetype i = 0; i < shifted.lines.size(); ++i)
        EXPECT_EQ(shifted.isBlockLine(i), i < 3 || i == 34) << i;
    EXPECT_TRUE(title.isBlockLine(31));
    EXPECT_FALSE(title.isBlockLine(32));
    EXPECT_FALSE(title.isBlockLine(0));

    // Marks inline until the last of them moves past line 30.
    cTitle inlineMarks;
    inlineMarks.lines = QStringList(30, QStringLiteral("/t"));
    inlineMarks.addBlockLine(QStringLiteral("/ at 30"));
    inlineMarks.prependBlockLine(QStringLiteral("/ first"));
    EXPECT_TRUE(inlineMarks.isBlockLine(0));
    EXPECT_TRUE(inlineMarks.isBlockLine(31));
    EXPECT_FALSE(inlineMarks.isBlockLine(30));
    EXPECT_EQ(inlineMarks.dump(false), QStringLiteral("/ first\r") + QStringList(30, QStringLiteral("//t")).join(u'\r')
                                           + QStringLiteral("\r/ at 30"));
}

// A title's rare fields stand apart together: the times it could not read,
// or that its file leaves unset, beside the marks of its late block lines,
// each copied with the title and none of them set by another.
TEST(cTitle, RareFieldsStandApartTogether)
{
    cTitle title;
    EXPECT_FALSE(title.unreadabletime());
    EXPECT_FALSE(title.unsetpoint());
    title.lines = QStringList(40, QStringLiteral("/t"));
    title.addBlockLine(QStringLiteral("/ late"));
    EXPECT_FALSE(title.unreadabletime());
    EXPECT_FALSE(title.unsetpoint());
    title.unsetpoint(QStringLiteral("--:--"));
    EXPECT_FALSE(title.unreadabletime());
    cTitle copy = title;
    copy.unreadabletime(QStringLiteral("24:00:00:00"));
    EXPECT_EQ(copy.unsetpoint(), QStringLiteral("--:--"));
    EXPECT_EQ(copy.unreadabletime(), QStringLiteral("24:00:00:00"));
    EXPECT_FALSE(title.unreadabletime());
    for (const cTitle *each : {&title, &copy}) {
        EXPECT_TRUE(each->isBlockLine(40));
        EXPECT_FALSE(each->isBlockLine(39));
        EXPECT_FALSE(each->isBlockLine(41));
    }
}

// A text line is written as the title list takes a reader's text: cut at
// each line end the list or a document's editor takes, without what a saved
// document drops and without the lines left empty, each line escaped.
TEST(cTitle, ATextLineIsWrittenAsTheListTakesIt)
{
    const QChar ffff(0xFFFF), fffe(0xFFFE), high(0xD83D), low(0xDE00);
    const struct {
        QString line;
        QString written;
    } cases[] = {
        {"plain", "plain"},
        {"/tc 1 2", "//tc 1 2"},
        {"x\n/tc 1 2", "x\r//tc 1 2"},
        {"x\r\n/tc 1 2\r\n", "x\r//tc 1 2"},
        {"\n\n/file a", "//file a"},
        {"x\r/style bold", "x\r//style bold"},
        {QString(ffff) + "/tc 1 2", "//tc 1 2"},
        {QString(fffe) + ffff + "//x", "///x"},
        {"a" + QString(ffff) + "b", "ab"},
        {QStringLiteral("a\u2028/tc 1 2"), "a\r//tc 1 2"},
        {QStringLiteral("/x\u2029/y"), "//x\r//y"},
        {QString(high) + "/x", "//x"},                      // a half alone goes
        {QString(high) + low + "/x", QString(high) + low + "/x"}, // a pair stays
        {QString(low), ""},
        {"\x01/x", "\x01//x"}, // the import's filter drops the control
        {"\x01\n/x", "\x01\r//x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        cTitle title;
        title.lines = {c.line, QStringLiteral("end")};
        const QString dump = title.dump(false);
        EXPECT_EQ(dump, c.written.isEmpty() ? QStringLiteral("end") : c.written + QStringLiteral("\rend"));
        EXPECT_EQ(title.dumpSize(false), dump.size());
        EXPECT_EQ(title.writesLine(0), !c.written.isEmpty());
        EXPECT_EQ(TitleBlock::readTextLine(c.line), c.written);
        EXPECT_EQ(TitleBlock::readTextLineAsItStands(c.line), c.written == c.line);
    }
    // A last line of which nothing is left is written empty, as an empty last line is.
    cTitle last;
    last.lines = {QStringLiteral("x"), QString(ffff)};
    EXPECT_EQ(last.dump(false), QStringLiteral("x\r"));
    // A block line stands as it is.
    cTitle block;
    block.addBlockLine(QStringLiteral("/ a\nb"));
    EXPECT_EQ(block.dump(false), QStringLiteral("/ a\nb"));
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

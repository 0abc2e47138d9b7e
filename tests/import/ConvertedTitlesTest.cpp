/*
 * Checks that titles handed over as objects equal the titles an export would read from their
 * title-list text. A packer takes lists, and a title sequence is then built from its result; the
 * same titles are also dumped to text and read back for comparison. Where a title would not
 * survive that round trip, the packer must offer text alone and a null title set. The last cases
 * cover an empty list and a sequence that is added to.
 */
#include "import/ConvertedTitles.h"

#include "TestText.h"
#include "import/ConverterText.h"
#include "style/Subtitle.h"
#include "titles/OneTitle.h"
#include "titles/TitleSequence.h"

#include <gtest/gtest.h>

namespace {

// The fields of one title in table form. An eventnr of -1 means no number, whereas 0 is a number
// like others; an empty start or ende means that point is not set.
struct Parts {
    qint32 eventnr;
    const char *suffix;
    const char *real;
    const char *start;
    const char *ende;
    QStringList lines;
};

cTitle titleOf(const Parts &parts)
{
    cTitle title;
    title.eventnr = parts.eventnr;
    title.eventsuffix = s(parts.suffix);
    title.realfilename = s(parts.real);
    title.start = s(parts.start);
    title.ende = s(parts.ende);
    title.lines = parts.lines;
    return title;
}

cTitleList listOf(const QList<Parts> &all)
{
    cTitleList list;
    for (const Parts &parts : all)
        list.titles.append(titleOf(parts));
    return list;
}

// The titles of list taken by a packer, as a job's conversion hands them over.
std::shared_ptr<const ConvertedTitles> packed(cTitleList &list)
{
    // Taking empties the list it is given, so a caller that needs the titles afterwards must copy
    // them first. The result is null when the titles have to stay text.
    ConvertedTitles::Packer packer;
    packer.take(list);
    return packer.titles();
}

// What the titles were before they were handed over: the import's text, read
// back by the export.
TitleSequence throughTheText(const cTitleList &list, const std::shared_ptr<Subtitle> &style,
                             const TitleListOperations::TitleFiles &files)
{
    return TitleSequence::ofText(ConverterText::withoutControls(list.dump(true)), style, files);
}

// Compares two titles by value, except for the output style, which is compared by address: both
// sequences must be built on the same style object. The index tells which row of the table failed.
void expectSameTitle(const OneTitle &made, const OneTitle &read, qsizetype index)
{
    EXPECT_EQ(made.source, read.source) << index;
    EXPECT_EQ(made.GetText(), read.GetText()) << index;
    EXPECT_EQ(made.comment, read.comment) << index;
    EXPECT_EQ(made.GetInPoint(), read.GetInPoint()) << index;
    EXPECT_EQ(made.GetOutPoint(), read.GetOutPoint()) << index;
    EXPECT_EQ(made.GetFilename(), read.GetFilename()) << index;
    EXPECT_EQ(made.filenamedefined, read.filenamedefined) << index;
    EXPECT_EQ(made.FilenameComplete(), read.FilenameComplete()) << index;
    EXPECT_EQ(made.exportfolder, read.exportfolder) << index;
    EXPECT_EQ(made.extrastyle, read.extrastyle) << index;
    EXPECT_EQ(made.textstart, read.textstart) << index;
    EXPECT_EQ(made.realstart, read.realstart) << index;
    EXPECT_EQ(&made.outputStyle(), &read.outputStyle()) << index;
}

// The emoji fills two UTF-16 units, the 255th and 256th of the line, so a cut after 255 units
// would fall inside the pair. The last row of the table below has a line of exactly 255 units,
// putting that cut at its line end.
const QString longLine = QString(254, u'x') + s("\U0001F600é") + QString(40, u'y');

// Titles whose text reads back as their parts, of every shape a converter makes.
const QList<Parts> plain = {
    {12, "", "", "10:00:01:00", "10:00:03:12", {s("Hello"), s("<i>second</i> line")}},
    {12, "a", "", "10:00:04:00", "10:00:05:00", {s("numbered with a suffix")}},
    {0, "", "", "10:00:06:00", "10:00:07:00", {s("number zero")}},
    {123456, "", "", "10:00:08:00", "10:00:09:00", {s("a long number")}},
    {1, "", "dir/a:b\\c name", "10:00:10:00", "10:00:11:00", {s("a picture name with separators")}},
    {-1, "", "", "10:00:12:00", "10:00:13:00", {s("no number")}},
    {5, "", "", "", "", {s("untimed")}},
    {6, "", "", "10:00:14:00", "", {s("only an in point")}},
    {7, "", "", "10:00:15:00", "10:00:16:00", {}},
    {-1, "", "", "", "", {s("  leading blanks"), s("tab\there"), s("Grüße \U0001F600 «€»")}},
    {8, "", "", "10:00:17:00", "10:00:18:00", {longLine, s("after the cut")}},
    {-1, "", "", "", "", {s(" "), s("x")}},
    {9, "", "", "10:00:19;00", "10:00:20;00", {s("a drop-frame point")}},
    {10, "", "", "10:00:21:00", "10:00:22:00", {QString(255, u'z'), s("cut at its line end")}},
};

TEST(ConvertedTitles, EachTitleIsTheTitleItsTextWouldGive)
{
    auto style = std::make_shared<Subtitle>();
    // Both sequences get these same files, since the names compared below may depend on prefix,
    // extension and folder.
    const TitleListOperations::TitleFiles files{s("pre_"), s(".tif"), FileRef(s("/tmp/pictures"))};
    cTitleList list = listOf(plain);
    // The copy has to be made before packing, which leaves the list empty; the text side is built
    // from it.
    const cTitleList kept = list;
    const std::shared_ptr<const ConvertedTitles> converted = packed(list);
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(list.titles.isEmpty()); // taken, not copied

    const TitleSequence read = throughTheText(kept, style, files);
    const TitleSequence made(converted, style, files);
    ASSERT_EQ(made.size(), read.size());
    ASSERT_EQ(made.size(), plain.size());
    for (qsizetype i = 0; i < made.size(); ++i)
        expectSameTitle(*made[i], *read[i], i);
    EXPECT_EQ(made.sources(), read.sources());
    // Collects in and out points through the sequence's own walk, a different path from reading
    // them off each title as above.
    const auto timings = [](const TitleSequence &titles) {
        QStringList points;
        titles.forEachTiming([&points](const TitleBlock::Timing &timing) { points << timing.in << timing.out; });
        return points;
    };
    EXPECT_EQ(timings(made), timings(read));
    EXPECT_EQ(converted->text(), kept.dump(true));
    // Each is made anew: what a writer changes on a title does not stay.
    made[0]->SetText(s("changed"));
    // Indexing again gives the text as packed, with its two lines joined by a carriage return, not
    // the changed one.
    EXPECT_EQ(made[0]->GetText(), s("Hello\r<i>second</i> line"));
    // Two lookups of one index give two objects, as long as nothing has been added to the
    // sequence.
    EXPECT_NE(made[0], made[0]);
}

TEST(ConvertedTitles, TitlesWhoseTextReadsBackOtherwiseStayText)
{
    const Parts good = plain[0];
    // Puts the title under test after one that reads back well, so each row shows that a single
    // bad title makes the whole set stay text.
    const auto with = [&](Parts changed) { return QList<Parts>{good, changed}; };
    struct Case {
        const char *why;
        QList<Parts> titles;
    };
    const Case cases[] = {
        {"an empty line ends the block", with({1, "", "", "", "", {s("a"), QString(), s("b")}})},
        {"an empty last line joins the separator", with({1, "", "", "", "", {s("a"), QString()}})},
        {"an empty first line", with({-1, "", "", "", "", {QString(), s("a")}})},
        {"a command line", with({1, "", "", "", "", {s("/style italic")}})},
        {"an escaped line", with({1, "", "", "", "", {s("//not a command")}})},
        {"a line end in a line", with({1, "", "", "", "", {s("a\rb")}})},
        {"a line feed in a line", with({1, "", "", "", "", {s("a\nb")}})},
        {"a control character", with({1, "", "", "", "", {s("a\x01")}})},
        {"a C1 control character", with({1, "", "", "", "", {s("a\u0085")}})},
        {"a delete", with({1, "", "", "", "", {s("a\x7f")}})},
        {"a blank in a point", with({1, "", "", "10:00:01:00 x", "10:00:02:00", {s("a")}})},
        {"a line end in a point", with({1, "", "", "10:00:01:00", "10:00:02:00\r", {s("a")}})},
        {"a line end in the picture name", with({1, "", "a\rb", "", "", {s("a")}})},
        {"a control character in the suffix", with({1, "\x02", "", "", "", {s("a")}})},
        {"a blank title", with({-1, "", "", "", "", {s(" \t")}})},
        {"an empty title", with({-1, "", "", "", "", {}})},
    };
    for (const Case &c : cases) {
        // Taken in two lists, as a conversion settles them: a title that
        // does not read back is no less text for coming later.
        cTitleList list = listOf(c.titles);
        // The expected text is dumped while the list is still whole, before its last title is
        // moved out and the rest is taken.
        const QString before = list.dump(true);
        cTitleList later;
        later.titles << list.titles.takeLast();
        ConvertedTitles::Packer packer;
        packer.take(list);
        packer.take(later);
        // The packer must join both takes into the text that the undivided list gives, so
        // splitting a conversion into parts leaves no trace.
        EXPECT_EQ(packer.text(), before) << c.why;
        // Null is the sign to fall back on text; it differs from an empty set of titles, which is
        // a valid result.
        EXPECT_EQ(packer.titles(), nullptr) << c.why;
    }
    // Points that are not written are not read either.
    cTitleList untimed = listOf(with({1, "", "", "10:00:01:00 x", "", {s("a")}}));
    // The in point holds the same blank that keeps a title as text in the table above, but here
    // the out point is empty, so it does no harm.
    EXPECT_NE(packed(untimed), nullptr);
}

TEST(ConvertedTitles, NoTitlesAreNoTitles)
{
    cTitleList none;
    const std::shared_ptr<const ConvertedTitles> converted = packed(none);
    // An empty list gives a set of size 0, not null, so callers can tell "no titles" from "titles
    // that must stay text".
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->size(), 0);
    EXPECT_EQ(converted->text(), QString());
    TitleSequence sequence(converted, std::make_shared<Subtitle>());
    EXPECT_TRUE(sequence.isEmpty());
    EXPECT_TRUE(sequence.sources().isEmpty());
}

TEST(ConvertedTitles, AddingToTheSequenceHoldsItsTitles)
{
    auto style = std::make_shared<Subtitle>();
    cTitleList list = listOf({plain[0], plain[1]});
    TitleSequence sequence(packed(list), style);
    auto added = std::make_shared<OneTitle>(style);
    added->AddLine(s("three"));
    // Appending changes how the sequence works: an object of the caller's cannot be made anew from
    // the packed titles, so from here on the sequence holds title objects.
    sequence << added;
    ASSERT_EQ(sequence.size(), 3);
    // Now two lookups give the same object, the opposite of a sequence that nothing was added to.
    EXPECT_EQ(sequence[0], sequence[0]);
    // The packed titles keep their data after the change: number 12 is padded to four digits and
    // followed by the suffix a.
    EXPECT_EQ(sequence[1]->GetFilename(), s("0012a"));
    // The added title is the caller's own object, not a copy.
    EXPECT_EQ(sequence[2], added);
}

} // namespace

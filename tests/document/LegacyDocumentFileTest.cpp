/*
 * Checks the reader and writer of the older binary document form against files laid out byte by
 * byte. build() makes header, directory and data area from Raw entries, so a test can spoil one
 * field and leave the rest valid. The resulting state is compared through expectSampleRead() or,
 * after a refusal, with the fingerprint() taken before the read. The last tests go the other way
 * and check what LegacyDocumentFile::write(), save() and writetag() produce.
 */
#include "DocumentStateFixture.h"
#include "LegacyDocumentBytes.h"
#include "TestEnvironment.h"
#include "document/LegacyDocumentFile.h"
#include "style/Subtitle.h"

#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A fixed size, so the limits put on a document's window do not depend on the machine that runs
// the tests.
const QSize kScreen(1440, 900);

using namespace LegacyDocumentBytes;

// One directory entry of a file the test lays out itself.
struct Raw {
    qint32 tag;
    qint32 kind;
    // Counts values, not bytes: bounds() gives 4 for its four shorts, which take eight bytes.
    qint32 number;
    QByteArray data;
    std::optional<qint32> value = std::nullopt; // the value field, when not the data's offset
};

struct Layout {
    QByteArray creator = "CRNQ";
    QByteArray type = "CRTD";
    qint32 version = 3;
    int gap = 0; // bytes between the end entry and the data area
};

// The header takes 20 bytes, the entry count two and each entry 12, with one more entry of zeros
// to end the directory. Nine entries therefore put the data area at 20 + 2 + 12 * 10 = 142, plus
// any gap.
QByteArray build(const QList<Raw> &entries, const Layout &layout = {})
{
    QByteArray out = layout.creator + layout.type + be16(layout.version) + be32(20)
        + QByteArray(6, '\0') + be16(qint32(entries.size()));
    qint32 at = 20 + 2 + 12 * qint32(entries.size() + 1) + layout.gap;
    QByteArray data;
    for (const Raw &e : entries) {
        // The size of data is taken before e.data is added, so the offset is where this entry's
        // own data begins. A given value takes its place and can point anywhere, even outside the
        // file.
        out += be16(e.tag) + be16(e.kind) + be32(e.number)
            + be32(e.value ? *e.value : at + qint32(data.size()));
        data += e.data;
    }
    out += QByteArray(12 + layout.gap, '\0');
    return out + data;
}

Raw bounds(qint32 l, qint32 t, qint32 w, qint32 h)
{
    return {256, 3, 4, be16(l) + be16(t) + be16(w) + be16(h)};
}
Raw format(const QByteArray &f) { return {271, 2, 1, counted(f)}; }
Raw styleBlock(const QByteArray &block) { return {512, 10, 1, block}; }
Raw folder(const QByteArray &f) { return {513, 2, 1, counted(f)}; }
Raw pagesetup(const QByteArray &p) { return {514, 2, 1, counted(p)}; }
Raw encoding(const QByteArray &e) { return {1025, 2, 1, counted(e)}; }
// The text has a four-byte length in front, where the counted strings have one byte, so it can be
// longer than 255 bytes.
Raw text(const QByteArray &t) { return {1026, 18, 1, be32(qint32(t.size())) + t}; }

QByteArray sampleStyleBlock()
{
    // Size and italic are set so that a style which was never read differs from the expected one.
    Subtitle s(QStringLiteral("NTSC"));
    s.size = 44;
    s.italic = true;
    return s.backup();
}

// The nine entries in the order the program writes them.
QList<Raw> nineEntries()
{
    return {bounds(30, 70, 800, 600),
            {257, 3, 2, be16(5) + be16(6)},
            {258, 3, 2, be16(7) + be16(8)},
            format("PNG"),
            styleBlock(sampleStyleBlock()),
            folder("/Volumes/Disk/Bilder \x8a"), // 0x8a is "ä" in Mac Roman
            pagesetup("\x01setup"),
            encoding("utf8"),
            text("first\ntitle\r\n\r\nzweite \xc3\xa9")};
}

DocumentReadResult read(DocumentState &state, const QByteArray &bytes)
{
    return LegacyDocumentFile::read(state, bytes, kScreen);
}

void expectSampleRead(const DocumentState &s)
{
    // The expected style goes through restore() as well, so whatever a block does not hold has its
    // default value on both sides.
    Subtitle expectedStyle;
    expectedStyle.restore(sampleStyleBlock());
    EXPECT_EQ(s.mainleft, 30);
    EXPECT_EQ(s.maintop, 70);
    EXPECT_EQ(s.mainwidth, 800);
    EXPECT_EQ(s.mainheight, 600);
    EXPECT_EQ(s.exportformat, "PNG");
    EXPECT_EQ(XMLDictionary::ExportXMLString(s.style->BackupToDict()),
              XMLDictionary::ExportXMLString(expectedStyle.BackupToDict()));
    EXPECT_EQ(s.folderpath, QStringLiteral("/Volumes/Disk/Bilder \u00e4"));
    EXPECT_EQ(s.pagesetup, QByteArray("\x01setup"));
    // "\n" and "\r\n" each become one "\r", so "\r\n\r\n" ends as "\r\r" and still parts the two
    // titles.
    EXPECT_EQ(s.titlelist, QStringLiteral("first\rtitle\r\rzweite \u00e9"));
}

// What a read must not change when it fails.
QString fingerprint(const DocumentState &s)
{
    // The four strings go into one arg() call, which fills their places in a single pass: a "%1"
    // inside a path or a title is not taken for a place. The page setup is shown as hex because it
    // can hold control bytes.
    return QStringLiteral("%1 %2 %3 %4|%5|%6|%7|%8|")
               .arg(s.mainleft).arg(s.maintop).arg(s.mainwidth).arg(s.mainheight)
               .arg(s.exportformat, s.folderpath, QString::fromLatin1(s.pagesetup.toHex()),
                    s.titlelist)
        + styleText(s);
}

} // namespace

TEST(LegacyDocumentFile, ReadsTheNineEntryForm)
{
    DocumentState s;
    const DocumentReadResult r = read(s, build(nineEntries()));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.form, DocumentReadResult::Form::Legacy);
    EXPECT_EQ(r.message, "");
    // The format comes back in the result as well as in the state.
    EXPECT_EQ(r.applicationExportFormat, QStringLiteral("PNG"));
    expectSampleRead(s);
}

TEST(LegacyDocumentFile, OrderExtraTagsAndDataPlaceDoNotMatter)
{
    const QList<Raw> nine = nineEntries();
    // Any order, as long as the declaration comes before the text.
    const QList<Raw> reordered = {nine[7], nine[8], nine[4], nine[5], nine[0],
                                  nine[6], nine[3], nine[2], nine[1]};
    // Unknown tags, one pointing nowhere, are skipped without being read.
    QList<Raw> extra = nineEntries();
    // The offset lies far beyond the end of the file, so the read succeeds only if the tag is
    // looked at before the offset is followed.
    extra.insert(3, Raw{999, 3, 1, {}, 0x7fff0000});
    extra.insert(0, Raw{4000, 2, 1, counted("ignored")});

    QList<Raw> ten = nineEntries();
    // Here the value field holds the bytes 00 05 00 00, the shape of a single short kept inline,
    // as writetag() makes it; taken as an offset it would be 327680.
    ten.insert(4, Raw{300, 3, 1, {}, 0x00050000});

    const QList<std::pair<QList<Raw>, Layout>> files = {
        {reordered, {}}, {extra, {}}, {ten, {}}, {nineEntries(), Layout{.gap = 40}}};
    for (const auto &[entries, layout] : files) {
        DocumentState s;
        ASSERT_TRUE(read(s, build(entries, layout)).ok);
        expectSampleRead(s);
    }
    // The ten-entry form puts its data area at 154.
    EXPECT_EQ(build(ten).indexOf(be16(30) + be16(70) + be16(800)), 154);
}

// Entries count in directory order: a utf8 declaration, in either case, governs a text that comes
// after it. With a late, absent or different declaration the bytes C3 A9 are two Mac Roman
// characters instead of one "é".
TEST(LegacyDocumentFile, TitleTextEncodingIsDeclaredOnlyBeforeTheText)
{
    const QByteArray utf8 = "caf\xc3\xa9";
    struct Case {
        QList<Raw> entries;
        QString expected;
    };
    const QString undeclared = QStringLiteral("caf\u221a\u00a9"); // the bytes read as Mac Roman
    const Case cases[] = {
        {{encoding("utf8"), text(utf8)}, QStringLiteral("caf\u00e9")},
        {{encoding("UTF8"), text(utf8)}, QStringLiteral("caf\u00e9")},
        {{text(utf8), encoding("utf8")}, undeclared},
        {{text(utf8)}, undeclared},
        {{encoding("latin1"), text(utf8)}, undeclared},
    };
    for (const Case &c : cases) {
        DocumentState s;
        ASSERT_TRUE(read(s, build(c.entries)).ok);
        EXPECT_EQ(s.titlelist, c.expected);
    }
}

// A line of characters a document cannot hold goes whole: its title stays one.
TEST(LegacyDocumentFile, ALineOfIllegalCharactersKeepsItsTitleWhole)
{
    for (const bool utf8 : {false, true}) {
        // Dropping only the two control characters would leave "A\r\rB", whose empty line would
        // split the title in two. The line's own end has to go with it.
        QList<Raw> entries = {text("/tc 00:00:01:00 00:00:02:00\rA\r\x01\x1b\rB")};
        if (utf8)
            entries.prepend(encoding("utf8"));
        DocumentState s;
        ASSERT_TRUE(read(s, build(entries)).ok);
        EXPECT_EQ(s.titlelist, QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA\rB")) << utf8;
    }
}

TEST(LegacyDocumentFile, LowerCaseCodesAreAccepted)
{
    DocumentState s;
    EXPECT_TRUE(read(s, build(nineEntries(), Layout{.creator = "crnq", .type = "crtd"})).ok);
    expectSampleRead(s);
}

TEST(LegacyDocumentFile, WrongTypeOrVersionChangesNothing)
{
    struct Case {
        Layout layout;
        const char *message;
    };
    // Each layout spoils one header field and keeps the others right, so the message shows which
    // check refused the file.
    const Case cases[] = {
        {Layout{.type = "TEXT"}, "ErrorDocument Type (Main, OpenDocument)"},
        {Layout{.version = 2}, "Error Wrong version (Main, OpenDocument)"},
        {Layout{.creator = "ABCD"}, "This is not a Corantine Document (Main,OpenDocument)"},
    };
    for (const Case &c : cases) {
        DocumentState s;
        const QString before = fingerprint(s);
        const DocumentReadResult r = read(s, build(nineEntries(), c.layout));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(fingerprint(s), before);
    }
}

TEST(LegacyDocumentFile, DamagedFilesChangeNothing)
{
    const QByteArray good = build(nineEntries());
    QByteArray lyingCount = good;
    // Offset 20 holds the entry count; 200 entries would need 2400 bytes of directory.
    lyingCount.replace(20, 2, be16(200));
    QByteArray negativeCount = good;
    negativeCount.replace(20, 2, be16(-1));
    QByteArray farDirectory = good;
    // Offset 10 holds the place of the directory, normally 20. One value lies far past the end and
    // the other before the start.
    farDirectory.replace(10, 4, be32(1 << 30));
    QByteArray negativeDirectory = good;
    negativeDirectory.replace(10, 4, be32(-4));

    // Some of these put a good entry before the broken one: a reader that stored each entry as it
    // met it would have changed the bounds or the format before refusing. The folder string claims
    // 0x40, that is 64, bytes and has six. The last text has two bytes where its length alone
    // needs four.
    const QList<QByteArray> damaged = {
        lyingCount,
        negativeCount,
        farDirectory,
        negativeDirectory,
        good.left(9),
        good.left(12),
        build({bounds(1, 2, 3, 4), Raw{256, 3, 4, {}, qint32(good.size())}}),
        build({format("PNG"), Raw{513, 2, 1, "\x40/short"}}),
        build({format("PNG"), Raw{271, 2, 1, {}, -1}}),
        build({styleBlock(be16(320) + be16(2) + QByteArray(100, '\0'))}),
        build({styleBlock(be16(-2) + be16(2))}),
        build({Raw{1026, 18, 1, be32(-1) + "abc"}}),
        build({Raw{1026, 18, 1, "ab"}}),
    };
    for (int i = 0; i < damaged.size(); ++i) {
        // The state starts with values of its own, so a failed read that reset it to defaults
        // would show up as well.
        DocumentState s = sampleDocument(QStringLiteral("/keep"));
        const QString before = fingerprint(s);
        const DocumentReadResult r = read(s, damaged[i]);
        EXPECT_FALSE(r.ok) << i;
        EXPECT_EQ(r.message, "This is not a Corantine Document (Main,OpenDocument)") << i;
        EXPECT_EQ(fingerprint(s), before) << i;
    }
}

TEST(LegacyDocumentFile, EveryTruncationIsReadOrRefusedWhole)
{
    const QByteArray good = build(nineEntries());
    for (int n = 0; n < good.size(); ++n) {
        DocumentState s = sampleDocument(QStringLiteral("/keep"));
        const QString before = fingerprint(s);
        // The title text is the last data in the file: four bytes of length, then 24 of text. A
        // cut the reader accepts must fall within these 28 bytes; an earlier one has to leave the
        // state as it was.
        const DocumentReadResult r = read(s, good.left(n));
        // Only a cut inside the title text is still a document: its length
        // then gives the bytes that are there.
        if (r.ok)
            EXPECT_LE(good.size() - n, 26) << n;
        else
            EXPECT_EQ(fingerprint(s), before) << n;
    }
}

TEST(LegacyDocumentFile, ATextLongerThanTheFileGivesWhatIsThere)
{
    DocumentState s;
    // The length says 1000, but three bytes follow.
    ASSERT_TRUE(read(s, build({encoding("utf8"), Raw{1026, 18, 1, be32(1000) + "abc"}})).ok);
    EXPECT_EQ(s.titlelist, "abc");
}

TEST(LegacyDocumentFile, SizeIsKeptOnTheMainScreen)
{
    DocumentState s;
    // A size beyond the 1440 by 900 screen is brought down to its full width and to 32 less than
    // its height.
    ASSERT_TRUE(read(s, build({bounds(-50, 5, 5000, 5000)})).ok);
    EXPECT_EQ(s.mainwidth, 1440);
    EXPECT_EQ(s.mainheight, 868);
    EXPECT_EQ(s.mainleft, -50); // edges are the window opening's to check
    EXPECT_EQ(s.maintop, 5);
}

TEST(LegacyDocumentFile, AStyleBlockOfAnotherLayoutKeepsTheStyleOnly)
{
    DocumentState s;
    const QString styleBefore = styleText(s);
    // The message is expected beforehand because it is shown during the read. An unknown style
    // layout does not fail the document: the format entry after it is still taken.
    TestEnvironment::interaction().expectMessage("Error Style could not be read (Style,Restore)");
    const DocumentReadResult r =
        read(s, build({styleBlock(be16(8) + be16(7) + be32(0)), format("BMP-DVD")}));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(styleText(s), styleBefore);
    EXPECT_EQ(s.exportformat, "BMP-DVD");
}

TEST(LegacyDocumentFile, WrittenFormHasTheDocumentedLayout)
{
    DocumentState s = sampleDocument(QStringLiteral("/Users/me/Export"));
    const QByteArray bytes = LegacyDocumentFile::write(s);
    EXPECT_EQ(bytes.left(8), "CRNQCRTD");
    EXPECT_EQ(bytes.mid(8, 2), be16(3));
    EXPECT_EQ(bytes.mid(10, 4), be32(20));
    EXPECT_EQ(bytes.mid(20, 2), be16(9));
    // Nine entries of 12 bytes from offset 22 end at 130, and the end entry takes the 12 bytes up
    // to the data area at 142.
    EXPECT_EQ(bytes.mid(130, 12), QByteArray(12, '\0')); // the end entry
    EXPECT_EQ(bytes.mid(142, 8), be16(40) + be16(60) + be16(800) + be16(600));
    EXPECT_EQ(bytes.mid(158, 4), counted("PNG"));
    // The first entry: tag 256, kind 3, four values at 142.
    EXPECT_EQ(bytes.mid(22, 12), be16(256) + be16(3) + be32(4) + be32(142));
}

TEST(LegacyDocumentFile, WrittenFormReadsBack)
{
    const DocumentState saved = sampleDocument(QStringLiteral("/Users/me/Export"));
    DocumentState s;
    ASSERT_TRUE(read(s, LegacyDocumentFile::write(saved)).ok);
    EXPECT_EQ(s.mainleft, 40);
    EXPECT_EQ(s.maintop, 60);
    EXPECT_EQ(s.mainwidth, 800);
    EXPECT_EQ(s.mainheight, 600);
    EXPECT_EQ(s.exportformat, "PNG");
    // The values the style block holds (it has no frame rate).
    DocumentState blockOnly;
    // Comparing with the saved style itself would fail on the sample's frame rate, so the expected
    // style takes the same way through a block.
    blockOnly.style->restore(saved.style->backup());
    EXPECT_EQ(styleText(s), styleText(blockOnly));
    EXPECT_EQ(s.folderpath, "/Users/me/Export");
    EXPECT_EQ(s.pagesetup, saved.pagesetup);
    EXPECT_EQ(s.titlelist, saved.titlelist);
}

TEST(LegacyDocumentFile, LongCountedStringsAreCutAtACharacter)
{
    DocumentState saved;
    // One length byte allows 255 bytes. The 254 letters leave room for a single byte more, and the
    // "é" is expected to go whole instead of leaving a part of itself behind.
    saved.folderpath = QString(254, QLatin1Char('a')) + QStringLiteral("\u00e9z");
    const QByteArray bytes = LegacyDocumentFile::write(saved);
    DocumentState s;
    ASSERT_TRUE(read(s, bytes).ok);
    EXPECT_EQ(s.folderpath, QString(254, QLatin1Char('a')));
}

TEST(LegacyDocumentFile, SaveWritesTheFileAndReportsFailure)
{
    QTemporaryDir dir;
    const DocumentState s;
    EXPECT_TRUE(LegacyDocumentFile::save(s, FileRef(dir.filePath("a.crn"))));
    // The folders x and y do not exist, so the file cannot be created.
    const Files::SaveResult failed = LegacyDocumentFile::save(s, FileRef(dir.filePath("x/y/a.crn")));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "Error Binarystream (Main,SaveDocument)");
}

TEST(LegacyDocumentFile, WritetagPutsOneShortValueInline)
{
    QByteArray out;
    // A single value of kind 3 sits in the first two bytes of the four-byte field, with zeros
    // after it. Other entries use the whole field.
    LegacyDocumentFile::writetag(out, 256, 3, 1, 7);
    LegacyDocumentFile::writetag(out, 1026, 18, 1, 0x01020304);
    EXPECT_EQ(out, be16(256) + be16(3) + be32(1) + be16(7) + be16(0)
                       + be16(1026) + be16(18) + be32(1) + be32(0x01020304));
}

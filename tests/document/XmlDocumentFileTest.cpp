/*
 * Checks how a document's settings are written to an XML file and read back, and what happens to
 * values that are out of range, of the wrong kind or missing. Some tests go through a real file in
 * a temporary folder; others hand a dictionary straight to the reading step, which leaves the XML
 * out. Reading changes an existing DocumentState, so many tests start from values that differ from
 * the expected ones: only then does a match prove that the value was read. The last tests cover
 * failed saves and how a document is told from other dictionaries.
 */
#include "DocumentStateFixture.h"
#include "FileSizeLimit.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "document/XmlDocumentFile.h"
#include "support/DictionaryExtensions.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestFiles::readAll;
using TestFiles::writeFile;

namespace {

// The limits expected below follow from this size: the widest window is 1416, which is 24 less
// than 1440, and the highest is 828, which is 72 less than 900. Another size here means new
// numbers in the bounds test.
const QSize kScreen(1440, 900);

// Supplies a header with constant values, so that the written bytes can be compared with the
// golden file. A changed value here no longer matches that file.
Dictionary fixedHeader()
{
    Dictionary h;
    h.setValue(QStringLiteral("creator"), QStringLiteral("CRNQ"));
    h.setValue(QStringLiteral("type"), QStringLiteral("CRTD"));
    h.setValue(QStringLiteral("version"), 1.4);
    return h;
}

// A saved and reread document, read into a window that starts from other settings.
DocumentState reread(const DocumentState &saved, const FileRef &file)
{
    EXPECT_TRUE(XmlDocumentFile::SaveToFile(saved, fixedHeader(), file));
    DocumentState read;
    // The path gives the read something to overwrite. Without it, a stored empty path and a path
    // that was not read would look the same.
    read.moviepath = QStringLiteral("/was/here.mov");
    EXPECT_TRUE(XmlDocumentFile::openxmldocument(read, file, kScreen).ok);
    return read;
}

// Applies a handmade dictionary without any file or XML. The start state is taken by value, so the
// caller's copy stays as it was and can be used for a second read.
DocumentState readDictionary(const Dictionary &d, DocumentState start = {})
{
    XmlDocumentFile::applyDictionary(start, d, kScreen);
    return start;
}

} // namespace

TEST(XmlDocumentFile, RoundTripKeepsEverySetting)
{
    QTemporaryDir dir;
    // The sample's folder has to exist while the file is read, because reading empties a folder
    // path that leads nowhere. The temporary folder serves for both the path and the file.
    const DocumentState saved = sampleDocument(dir.path());
    const DocumentState read = reread(saved, FileRef(dir.filePath("a.crn")));

    EXPECT_EQ(read.mainleft, 40);
    EXPECT_EQ(read.maintop, 60);
    EXPECT_EQ(read.mainwidth, 800);
    EXPECT_EQ(read.mainheight, 600);
    EXPECT_EQ(read.styledt, false);
    EXPECT_EQ(read.exportdt, true);
    EXPECT_EQ(read.previewdt, false);
    EXPECT_EQ(read.moviedt, false);
    EXPECT_EQ(read.exportformat, "PNG");
    EXPECT_EQ(styleText(read), styleText(saved));
    EXPECT_EQ(read.folderpath, dir.path());
    EXPECT_EQ(read.prefix, "reel1_");
    EXPECT_EQ(read.moviepath, ""); // stored empty, so the window's old path is replaced
    EXPECT_EQ(read.movieoffset, "01:00:00:00");
    EXPECT_EQ(read.moviesyncoption, false);
    EXPECT_EQ(read.titlelisthasfocus, false);
    EXPECT_EQ(read.pagesetup, saved.pagesetup);
    EXPECT_EQ(read.titlelist, saved.titlelist);
}

TEST(XmlDocumentFile, TitleListIsStoredWithCrLineEndsAndWithoutControlCharacters)
{
    QTemporaryDir dir;
    DocumentState saved;
    // Each kind of character is handled in its own way: LF and the pair CR LF each become one CR,
    // the form feed and the character 1 vanish, and the tab stays.
    saved.titlelist = QStringLiteral("one\ntwo\r\nthree\fx\tz\x01");
    const FileRef file(dir.filePath("t.crn"));
    const DocumentState read = reread(saved, file);
    EXPECT_EQ(read.titlelist, QStringLiteral("one\rtwo\rthreex\tz"));
    // The writer escapes CR, which XML readers would otherwise make LF.
    EXPECT_TRUE(readAll(file.path()).contains("one&#13;two&#13;threex\tz"));
}

TEST(XmlDocumentFile, EmptyPageSetupIsStoredAsNull)
{
    DocumentState saved;
    const Dictionary d = XmlDocumentFile::toDictionary(saved, fixedHeader());
    // An empty page setup is written as a nil entry, not left out. Reading that entry clears the
    // setting, as the start value "old" shows, while an entry of an unsuitable kind elsewhere
    // leaves a setting alone.
    EXPECT_TRUE(d.value(QStringLiteral("pagesetup")).isNil());
    DocumentState start;
    start.pagesetup = "old";
    EXPECT_EQ(readDictionary(d, start).pagesetup, QByteArray());
}

TEST(XmlDocumentFile, MatchesTheGoldenFile)
{
    DocumentState s;
    s.mainleft = 10;
    s.maintop = 50;
    s.exportformat = QStringLiteral("TIFF-RLE");
    // The ampersand and the angle brackets bring XML escaping into the comparison, and the a
    // umlaut in the title list brings in the encoding. The folder need not exist, as this state is
    // only written and never read back.
    s.folderpath = QStringLiteral("/tmp/out & <more>");
    s.prefix = QStringLiteral("p");
    s.pagesetup = "PS";
    s.titlelist = QStringLiteral("/tc 00:00:01:00 00:00:02:00\nHello \u00e4");
    const QByteArray golden = readAll(TestEnvironment::fixture("document-golden.crn"));
    // Stops at an empty golden file, so that a comparison against nothing is reported as such.
    ASSERT_FALSE(golden.isEmpty());
    // The comparison is byte for byte, so a change in the order of entries, in spacing or in line
    // ends fails as well as a changed value.
    EXPECT_EQ(XmlDocumentFile::serialise(s, fixedHeader()), golden);
}

TEST(XmlDocumentFile, BoundsAreKeptOnTheMainScreen)
{
    struct Case {
        const char *key;
        Value stored;
        // A pointer to the member lets one loop check four different fields.
        qint32 DocumentState::*field;
        qint32 expected;
    };
    // Positions and sizes are corrected differently. A left or top out of range falls back to a
    // fixed place, 12 or 48, so 1441 becomes 12 while 1440 itself is kept. A size is cut to the
    // limit, so 1500 becomes 1416, and smaller ones stay.
    const Case cases[] = {
        {"mainleft", qint32(-5), &DocumentState::mainleft, 12},
        {"mainleft", qint32(1441), &DocumentState::mainleft, 12},
        {"mainleft", qint32(1440), &DocumentState::mainleft, 1440},
        {"maintop", qint32(20), &DocumentState::maintop, 48},
        {"maintop", qint32(901), &DocumentState::maintop, 48},
        {"maintop", qint32(900), &DocumentState::maintop, 900},
        {"mainwidth", qint32(1500), &DocumentState::mainwidth, 1416},
        {"mainwidth", qint32(1416), &DocumentState::mainwidth, 1416},
        {"mainheight", qint32(900), &DocumentState::mainheight, 828},
        {"mainheight", qint32(300), &DocumentState::mainheight, 300},
    };
    for (const Case &c : cases) {
        Dictionary d;
        d.setValue(QString::fromLatin1(c.key), c.stored);
        DocumentState start;
        // A top of 100 differs from every expected top, so a result of 48 or 900 cannot be the old
        // value left in place.
        start.maintop = 100;
        EXPECT_EQ(readDictionary(d, start).*c.field, c.expected) << c.key << " " << c.stored.toInt32();
    }
}

TEST(XmlDocumentFile, AKeyOfAnotherKindKeepsTheSettingButTheChecksStillRun)
{
    Dictionary d;
    // Three entries of the wrong kind: a real number for a whole one, a text for a boolean and a
    // number for a text. None is converted, so 30.0 does not become 30.
    d.setValue(QStringLiteral("mainleft"), 30.0);
    d.setValue(QStringLiteral("styledt"), QStringLiteral("false"));
    d.setValue(QStringLiteral("prefix"), qint32(3));
    DocumentState start;
    start.mainleft = 200;
    start.prefix = QStringLiteral("keep");
    DocumentState read = readDictionary(d, start);
    EXPECT_EQ(read.mainleft, 200);
    EXPECT_TRUE(read.styledt);
    EXPECT_EQ(read.prefix, "keep");

    // The stored entry is still unusable, so the start value of -1 is kept and then corrected to
    // 12. The range check therefore works on the final value, wherever it came from.
    start.mainleft = -1;
    EXPECT_EQ(readDictionary(d, start).mainleft, 12);
}

TEST(XmlDocumentFile, AFolderThatIsGoneIsForgotten)
{
    QTemporaryDir dir;
    Dictionary d;
    // The path lies in the temporary folder but is never created, so it is sure to be missing.
    d.setValue(QStringLiteral("folderpath"), dir.filePath("gone"));
    EXPECT_EQ(readDictionary(d).folderpath, "");

    DocumentState start;
    // The check also covers a path the window already had when the dictionary holds none. The
    // existing folder that follows shows that the path is not simply always emptied.
    start.folderpath = dir.filePath("also-gone");
    EXPECT_EQ(readDictionary(Dictionary(), start).folderpath, "");
    start.folderpath = dir.path();
    EXPECT_EQ(readDictionary(Dictionary(), start).folderpath, dir.path());
}

TEST(XmlDocumentFile, TickedSyncOptionGivesTheTitleListTheFocus)
{
    for (bool sync : {true, false}) {
        Dictionary d;
        d.setValue(QStringLiteral("moviesyncoption"), sync);
        const DocumentState read = readDictionary(d);
        EXPECT_EQ(read.moviesyncoption, sync);
        // The dictionary has no entry for the focus, so its value is derived from the sync option,
        // in both directions.
        EXPECT_EQ(read.titlelisthasfocus, sync);
    }
}

TEST(XmlDocumentFile, AFileThatIsNoDictionaryChangesNothing)
{
    QTemporaryDir dir;
    // XML allows its declaration only at the very start, and here 81 spaces precede it. The read
    // is refused just as for plain text.
    const QString late = QString(81, QLatin1Char(' ')) + "<?xml version=\"1.0\"?><xmldict/>";
    for (const QByteArray &content : {QByteArray("plain text"), late.toUtf8()}) {
        const QString path = dir.filePath("x.crn");
        writeFile(path, content);
        DocumentState state = sampleDocument(dir.path());
        const DocumentReadResult r = XmlDocumentFile::openxmldocument(state, FileRef(path), kScreen);
        EXPECT_FALSE(r.ok);
        // The refusal carries no message, so a caller has to look at ok and not at the text.
        EXPECT_EQ(r.message, "");
        EXPECT_EQ(state.mainleft, 40);
        EXPECT_EQ(state.titlelist, sampleDocument(dir.path()).titlelist);
    }
}

// A document is read as XML reads it: a comment in a value is no part of
// it, and an entity whose text the file lacks opens nothing.
TEST(XmlDocumentFile, ACommentIsNoPartOfAValueAndAnEntityTheFileLacksOpensNothing)
{
    QTemporaryDir dir;
    const FileRef file(dir.filePath("a.crn"));
    ASSERT_TRUE(XmlDocumentFile::SaveToFile(sampleDocument(dir.path()), fixedHeader(), file));
    const QByteArray saved = readAll(file.path());
    // The edits below look for exactly this text. If the writer formed it differently, replace()
    // would change nothing and the test would read an unedited file.
    ASSERT_TRUE(saved.contains("<string>reel1_</string>"));

    // Both the comment and the processing instruction fall away and the pieces join: "reel" and
    // "1_" give "reel1_". The edit is made on a copy because saved is needed again below.
    writeFile(file.path(), QByteArray(saved).replace("<string>reel1_</string>", "<string>reel<!--x-->1_<?y?></string>"));
    DocumentState commented;
    EXPECT_TRUE(XmlDocumentFile::openxmldocument(commented, file, kScreen).ok);
    EXPECT_EQ(commented.prefix, "reel1_");

    writeFile(file.path(), QByteArray(saved)
                               .replace("<string>reel1_</string>", "<string>reel&e;1_</string>")
                               .replace("<xmldict>", "<!DOCTYPE xmldict SYSTEM \"x.dtd\"><xmldict>"));
    TestEnvironment::interaction().reset();
    TestEnvironment::interaction().expectMessage();
    DocumentState state = sampleDocument(dir.path());
    // The sample's own prefix equals the one in the saved file, so another is set here. It would
    // be overwritten if the failed read had applied anything to the prefix.
    state.prefix = QStringLiteral("kept_");
    EXPECT_FALSE(XmlDocumentFile::openxmldocument(state, file, kScreen).ok);
    EXPECT_EQ(state.prefix, "kept_");
    // ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(TestEnvironment::interaction().shown().size(), 1);
    EXPECT_TRUE(TestEnvironment::interaction().shown().first().contains("Entity 'e' not declared."));
}

TEST(XmlDocumentFile, SaveFailuresGiveTheirMessages)
{
    QTemporaryDir dir;
    const DocumentState s;
    // An empty file reference has no name to report, so it gets a message of its own. In the
    // second case the folder is missing: it is not created, and the message holds the bare file
    // name and the system's reason.
    EXPECT_EQ(XmlDocumentFile::SaveToFile(s, fixedHeader(), FileRef()).error,
              "savetofile: document could not be created");
    const Files::SaveResult r =
        XmlDocumentFile::SaveToFile(s, fixedHeader(), FileRef(dir.filePath("no/such/folder/a.crn")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Could not save the document a.crn\n\nNo such file or directory");
}

TEST(XmlDocumentFile, SavingOverAFileReplacesItsContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.crn");
    // A new document shorter than these 5000 bytes would leave a tail of x behind if it were
    // written without truncating, and the comparison would fail.
    writeFile(path, QByteArray(5000, 'x'));
    DocumentState s;
    s.prefix = QStringLiteral("second");
    ASSERT_TRUE(XmlDocumentFile::SaveToFile(s, fixedHeader(), FileRef(path)));
    EXPECT_EQ(readAll(path), XmlDocumentFile::serialise(s, fixedHeader()));
}

// A save the disk cuts short says so and keeps the old document.
TEST(XmlDocumentFile, ASaveCutShortKeepsTheOldDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.crn");
    writeFile(path, "old");
    DocumentState s;
    // A list of 20000 characters cannot fit under the limit of 4096 bytes, so the write is bound
    // to fail part of the way.
    s.titlelist = QString(20000, u'x');
    Files::SaveResult r;
    {
        // The limit lives only in this block, around the save. The result is declared outside so
        // that it outlasts the block.
        const FileSizeLimit limit(4096);
        r = XmlDocumentFile::SaveToFile(s, fixedHeader(), FileRef(path));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Could not save the document a.crn\n\nFile too large");
    EXPECT_EQ(readAll(path), "old");
    // Hidden files are listed too, so a temporary file left by the failed save would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.crn"});
}

TEST(XmlDocumentFile, OnlyADocumentsOwnEntriesMakeADocument)
{
    // The entries a document shares with the preferences file and job files.
    const QStringList shared = {"document", "mainleft", "maintop", "mainwidth", "mainheight",
                                "exportformat", "style", "pagesetup"};
    const QStringList written = XmlDocumentFile::toDictionary(DocumentState(), fixedHeader()).keys();
    // The loops together tie three lists to each other: own entries are all written and none is
    // shared, and whatever is written is either own or shared. A new entry in the document
    // therefore has to be placed in one of the two lists.
    for (const QString &key : XmlDocumentFile::ownKeys()) {
        EXPECT_TRUE(written.contains(key)) << key.toStdString();
        EXPECT_FALSE(shared.contains(key)) << key.toStdString();
    }
    for (const QString &key : written)
        EXPECT_TRUE(shared.contains(key) || XmlDocumentFile::ownKeys().contains(key)) << key.toStdString();

    const auto dictionary = [](std::initializer_list<std::pair<const char *, Value>> entries) {
        Dictionary d;
        for (const auto &[key, value] : entries)
            d.setValue(QString::fromLatin1(key), value);
        return d;
    };
    Dictionary preferencesHeader = fixedHeader();
    // The preferences have a header under the same key as a document, so the key alone decides
    // nothing. With the type CRTD the header by itself makes a document, with PREF it does not.
    preferencesHeader.setValue(QStringLiteral("type"), QStringLiteral("PREF"));
    const struct {
        const char *what;
        Dictionary read;
        bool document;
    } cases[] = {
        {"a saved document", XmlDocumentFile::toDictionary(DocumentState(), fixedHeader()), true},
        {"a title list alone", dictionary({{"titlelist", QStringLiteral("a")}}), true},
        {"a document's header alone", dictionary({{"document", fixedHeader()}}), true},
        {"the preferences", dictionary({{"document", preferencesHeader}, {"mainleft", 21}, {"maintop", 48},
                                        {"exportformat", QStringLiteral("PNG")}, {"style", Dictionary()},
                                        {"language", QStringLiteral("German")}}),
         false},
        {"a job", dictionary({{"importpath", QStringLiteral("a.srt")}, {"exportpath", QStringLiteral("a.stl")},
                              {"exportformat", QStringLiteral("EBU STL")}}),
         false},
        {"nothing", Dictionary(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XmlDocumentFile::isDocument(c.read), c.document) << c.what;
}

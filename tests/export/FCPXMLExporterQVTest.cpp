/*
 * Exports small title lists as Final Cut Pro XML and checks the result mostly as a parsed tree,
 * reached by element paths, and once as raw bytes. The helpers form a chain: a document is built,
 * exported to bytes, checked by xmllint, parsed, and then queried by path. Tests that go through
 * that chain skip themselves when xmllint is not installed. The remaining ones look at the
 * session's state after a run, or call the folder URL conversion directly.
 */
#include "ExportFixture.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"
#include "XmlLintOracle.h"

#include "export/FCPXMLExporterQV.h"
#include "platform/Xml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("Final Cut Pro XML");

// A document whose pictures are ".tif" files in an export folder.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list, const QString &rate = QStringLiteral("25"),
                                                const QString &folder = QStringLiteral("/Volumes/Media/My Titles"))
{
    auto document = ExportFixture::document(list, rate);
    document->folderpath = folder;
    document->titlefiles.suffix = QStringLiteral(".tif");
    return document;
}

QByteArray fcp(const std::shared_ptr<StoredDocumentFacts> &document)
{
    return ExportFixture::exportBytes(label, document, {}, ExportFixture::application());
}

// The root of the well-formed file; xmllint must agree.
XmlNode rootOf(const QByteArray &bytes)
{
    // These are EXPECT checks because the ASSERT macros need a function returning void. A
    // malformed file is therefore reported here, and the test goes on with whatever node comes
    // back.
    EXPECT_EQ(XmlLintOracle::problems(bytes), QString());
    const XmlNode document = Xml::parse(QString::fromUtf8(bytes));
    EXPECT_FALSE(document.isNull());
    // Skips the comment ahead of the root, so the paths used in the tests start at "sequence" and
    // not at "xmeml".
    return document.firstChildElement();
}

QList<XmlNode> childrenNamed(const XmlNode &node, const QString &name)
{
    QList<XmlNode> found;
    // Looks at direct children only, in file order, and passes over nodes that are not elements.
    for (const XmlNode &child : node.children())
        if (child.isElement() && child.name() == name)
            found << child;
    return found;
}

// The element at a path of names ("sequence/rate/ntsc"), first of each name.
XmlNode at(XmlNode node, const QString &path)
{
    for (const QString &name : path.split(u'/')) {
        const QList<XmlNode> found = childrenNamed(node, name);
        // A missing step ends the walk with a null node, which callers can test with isNull().
        if (found.isEmpty())
            return {};
        node = found.first();
    }
    return node;
}

QString textAt(const XmlNode &node, const QString &path)
{
    const XmlNode element = at(node, path);
    // The marker keeps an absent element from being taken for one that is present but empty, and
    // makes a failed comparison readable.
    return element.isNull() ? QStringLiteral("<missing>") : element.firstChild().text();
}

TEST(FinalCutProXml, RateTimebaseAndDisplayFormatOfEachRate)
{
    SKIP_WITHOUT("xmllint");
    // The three values cannot be derived from one another, so each row stands for itself: 30
    // expects ntsc TRUE while 23.98 and 59.94 expect FALSE, and 59.94 gets DF although its name
    // does not say so.
    const struct {
        const char *rate;
        const char *timebase;
        const char *ntsc;
        const char *displayformat;
    } cases[] = {
        {"23.98", "24", "FALSE", "NDF"}, {"24", "24", "FALSE", "NDF"},     {"25", "25", "FALSE", "NDF"},
        {"29.97 DF", "30", "TRUE", "DF"}, {"29.97 NDF", "30", "TRUE", "NDF"}, {"30", "30", "TRUE", "NDF"},
        {"50", "50", "FALSE", "NDF"},    {"59.94", "60", "FALSE", "DF"},   {"PAL", "25", "FALSE", "NDF"},
    };
    for (const auto &c : cases) {
        const XmlNode root = rootOf(fcp(documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rHi"),
                                                   QString::fromUtf8(c.rate))));
        EXPECT_EQ(textAt(root, "sequence/rate/timebase"), c.timebase) << c.rate;
        EXPECT_EQ(textAt(root, "sequence/rate/ntsc"), c.ntsc) << c.rate;
        EXPECT_EQ(textAt(root, "sequence/timecode/displayformat"), c.displayformat) << c.rate;
    }
}

TEST(FinalCutProXml, OneTitleIsAStillClipWithFiftyFramesOfHandleEachSide)
{
    SKIP_WITHOUT("xmllint");
    const XmlNode root = rootOf(fcp(documentOf(QStringLiteral("/tc 10:00:00:00 10:00:02:00\rHi"))));
    EXPECT_EQ(textAt(root, "sequence/name"), "Film");
    EXPECT_EQ(at(root, "sequence").attribute("id"), "Film");
    EXPECT_EQ(textAt(root, "sequence/duration"), "50");
    EXPECT_EQ(textAt(root, "sequence/timecode/string"), "10:00:00:00");
    // The in point counted in frames: 10 hours × 3600 seconds × 25 frames = 900000.
    EXPECT_EQ(textAt(root, "sequence/timecode/frame"), "900000");
    const XmlNode format = at(root, "sequence/media/video/format/samplecharacteristics");
    EXPECT_EQ(textAt(format, "width"), "720");
    EXPECT_EQ(textAt(format, "height"), "576");
    EXPECT_EQ(textAt(format, "anamorphic"), "FALSE");
    EXPECT_EQ(textAt(format, "pixelaspectratio"), "PAL-CCIR-601");

    const XmlNode clip = at(root, "sequence/media/video/track/clipitem");
    // The title lasts 2 s, or 50 frames. With 50 frames of handle on both sides the still is 150
    // frames long, and the clip uses frames 50 to 100 of it. Start and end are places in the
    // sequence instead, where the first in point is frame 0.
    const struct {
        const char *path;
        const char *value;
    } fields[] = {
        {"name", "0001.tif"}, {"duration", "150"}, {"start", "0"}, {"end", "50"}, {"in", "50"}, {"out", "100"},
        {"stillframe", "TRUE"}, {"anamorphic", "FALSE"}, {"pixelaspectratio", "PAL-CCIR-601"},
        {"alphatype", "straight"}, {"file/name", "0001.tif"},
        {"file/pathurl", "file://localhost/Volumes/Media/My%20Titles/0001.tif"},
        {"file/media/video/duration", "150"}, {"file/media/video/stillframe", "TRUE"},
        {"file/media/video/samplecharacteristics/width", "720"},
        {"file/media/video/samplecharacteristics/alphatype", "straight"},
    };
    for (const auto &f : fields)
        EXPECT_EQ(textAt(clip, f.path), f.value) << f.path;
    EXPECT_EQ(at(clip, "file").attribute("id"), "0001.tif");
    // The flag is expected on the clip and in the sequence's format, but not among the picture
    // file's own characteristics.
    EXPECT_TRUE(at(clip, "file/media/video/samplecharacteristics/anamorphic").isNull());
}

TEST(FinalCutProXml, ClipsFollowTheDocumentRelativeToTheFirstInPoint)
{
    SKIP_WITHOUT("xmllint");
    // The second title shares the first's picture; the third ends where it
    // starts and the fourth has no out point: neither gets a clip.
    const XmlNode root = rootOf(fcp(documentOf(QStringLiteral(
        "/tc 00:00:10:00 00:00:12:00\r/file same\ra\r\r/tc 00:00:04:00 00:00:05:10\r/file same\rb\r\r"
        "/tc 00:00:20:00 00:00:20:00\rc\r\r/tc 00:00:30:00\rd"))));
    EXPECT_EQ(textAt(root, "sequence/duration"), "200"); // 4 s to 12 s
    EXPECT_EQ(textAt(root, "sequence/timecode/string"), "00:00:04:00");
    const QList<XmlNode> clips = childrenNamed(at(root, "sequence/media/video/track"), "clipitem");
    // Stops the test here if the count differs, since the lines below index both clips.
    ASSERT_EQ(clips.size(), 2);
    // Clips keep the order of the document, not of time. The first title starts 6 s after the
    // earliest in point, 00:00:04:00, so it begins at frame 150 although it is listed first.
    EXPECT_EQ(textAt(clips[0], "start"), "150");
    EXPECT_EQ(textAt(clips[0], "end"), "200");
    EXPECT_EQ(textAt(clips[1], "start"), "0");
    // From 00:00:04:00 to 00:00:05:10 is 35 frames; added to the 50 frames of handle, the out
    // frame is 85.
    EXPECT_EQ(textAt(clips[1], "out"), "85");
    EXPECT_EQ(at(clips[0], "file").attribute("id"), "same.tif");
    EXPECT_EQ(at(clips[1], "file").attribute("id"), "same.tif");
}

TEST(FinalCutProXml, NoClipGivesAnEmptySequence)
{
    SKIP_WITHOUT("xmllint");
    // The first title's out point lies before its in point and the second has no times, so neither
    // can become a clip. The duration and start timecode then fall back to zero.
    const XmlNode root = rootOf(fcp(documentOf(QStringLiteral("/tc 00:00:05:00 00:00:04:00\rback\r\runtimed"))));
    EXPECT_EQ(textAt(root, "sequence/duration"), "0");
    EXPECT_EQ(textAt(root, "sequence/timecode/string"), "00:00:00:00");
    EXPECT_EQ(textAt(root, "sequence/timecode/frame"), "0");
    const XmlNode track = at(root, "sequence/media/video/track");
    // Makes sure the track itself is written, so that the count of zero below means a track
    // without clips.
    ASSERT_FALSE(track.isNull());
    EXPECT_EQ(track.childCount(), 0);
}

TEST(FinalCutProXml, DeclarationCommentDocumentTypeAndIndentedTree)
{
    const QByteArray bytes = fcp(documentOf(QStringLiteral("/tc 10:00:00:00 10:00:02:00\rHi")));
    // Compares raw bytes, since a parsed tree would not show the tabs, the line breaks or the
    // comment that directly follows the declaration. Any change to the indentation has to be made
    // here too.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--Created by Quoravista Corantine 2.0-->"
                                 "\n<!DOCTYPE xmeml>\n<xmeml version=\"1\">\n\t<sequence id=\"Film\">\n"
                                 "\t\t<name>Film</name>\n\t\t<duration>50</duration>\n\t\t<rate>\n"
                                 "\t\t\t<ntsc>FALSE</ntsc>\n\t\t\t<timebase>25</timebase>\n\t\t</rate>\n"))
        << bytes.left(400).toStdString();
    EXPECT_TRUE(bytes.endsWith("\t\t\t</track>\n\t\t\t</video>\n\t\t</media>\n\t</sequence>\n</xmeml>\n"))
        << bytes.right(200).toStdString();
    EXPECT_EQ(bytes.count("<xmeml"), 1);
    EXPECT_FALSE(bytes.contains('\0'));
}

TEST(FinalCutProXml, NamesWithMarkupCharactersStayWellFormed)
{
    SKIP_WITHOUT("xmllint");
    auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r/file Tom & Jerry \"Live\" <1>\rHi"),
                               QStringLiteral("25"), QStringLiteral("/tmp/A & B"));
    // The sequence takes its name and id from the document's title without the .crn suffix. The
    // expected strings hold plain markup characters because parsing has already resolved the
    // escapes.
    document->title = QStringLiteral("Tom & Jerry \"Live\" <'x'>.crn");
    const XmlNode root = rootOf(fcp(document));
    EXPECT_EQ(at(root, "sequence").attribute("id"), "Tom & Jerry \"Live\" <'x'>");
    EXPECT_EQ(textAt(root, "sequence/name"), "Tom & Jerry \"Live\" <'x'>");
    const XmlNode clip = at(root, "sequence/media/video/track/clipitem");
    EXPECT_EQ(at(clip, "file").attribute("id"), "Tom & Jerry \"Live\" <1>.tif");
    // The folder is percent-encoded, the picture's name only escaped as XML.
    EXPECT_EQ(textAt(clip, "file/pathurl"), "file://localhost/tmp/A%20%26%20B/Tom & Jerry \"Live\" <1>.tif");
}

TEST(FinalCutProXml, PreviewingTwiceGivesTheSameFile)
{
    // Both previews share one session, so clips or text left over from the first run would make
    // the second file differ.
    ExportSession session;
    session.SetApplicationFacts(ExportFixture::application());
    const auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\ra\r\r/tc 00:00:03:00 00:00:04:00\rb"));
    const QByteArray first = ExportFixture::preview(session, label, document).bytes;
    EXPECT_EQ(ExportFixture::preview(session, label, document).bytes, first);
    // Two equal files could both be empty of clips; the count rules that out.
    EXPECT_EQ(first.count("<clipitem>"), 2);
    EXPECT_EQ(session.saveChoice().name, "Film.xml");
}

TEST(FinalCutProXml, WithoutAnExportFolderTheRunIsRefused)
{
    ExportSession session;
    // The expected message has to be registered before the preview, because the run itself raises
    // it.
    TestEnvironment::interaction().expectMessage(
        "The export as \"Final Cut Pro XML\" failed: Error: No export folder has been defined\n\n"
        "Final Cut Pro may not import the file properly. The export folder is set with the Export Folder "
        "button in the Export section of the document window.");
    const ExportSession::Result result =
        ExportFixture::preview(session, label, documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\ra"), "25", ""));
    EXPECT_EQ(result.status, ExportSession::Status::Failed);
    // A failed run must leave the session with nothing that can be exported.
    EXPECT_FALSE(session.canExport());
}

// The using declaration makes the inherited URLPath public, so the conversion can be tested
// without a document or a session.
class OpenFCP : public FCPXMLExporterQV {
public:
    using FCPXMLExporterQV::URLPath;
};

TEST(FinalCutProXml, FolderUrlsArePercentEncodedBytebyByte)
{
    // Real entries are needed because the result depends on what is on disk: an existing plain
    // file gets no closing slash, while the folder made here does. The directory is removed when
    // dir goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Caf\u00e9 2.0_x-y"));
    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The temporary path differs from run to run, so its URL comes from the function under test.
    // The rows built on it prove only the part after base; its beginning is checked separately
    // below.
    const QString base = OpenFCP::URLPath(FileRef(dir.path())); // ends in "/"
    // At 300 characters this is longer than common file systems allow a name to be, yet the URL
    // must come out whole and with its closing slash.
    const QString longName = QString(300, u'a');
    // Slashes stay, while the dot, hyphen, underscore and tilde are encoded as well as the space.
    // Other characters are encoded per UTF-8 byte, so é becomes %C3%A9.
    const struct {
        QString path;
        QString url;
    } cases[] = {
        {"/Volumes/Media/My Titles", "file://localhost/Volumes/Media/My%20Titles/"},
        {"/media/x.y-z_w~", "file://localhost/media/x%2Ey%2Dz%5Fw%7E/"},
        {dir.filePath("Caf\u00e9 2.0_x-y"), base + "Caf%C3%A9%202%2E0%5Fx%2Dy/"},
        {dir.filePath("plain"), base + "plain"}, // a file, not a folder: no "/"
        {"/" + longName, "file://localhost/" + longName + "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OpenFCP::URLPath(FileRef(c.path)), c.url) << c.path.toStdString();
    EXPECT_TRUE(base.startsWith("file://localhost/"));
    EXPECT_FALSE(base.contains(u'\0'));
}

} // namespace

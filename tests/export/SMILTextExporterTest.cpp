/*
 * Tests the QuickTime SMIL Text exports, which show a movie with a text stream either below the
 * picture or over its bottom edge. Both labels share one document, whose movie size and text
 * height determine the expected layout. The titles themselves stay out of the output: it only
 * refers to a text file named after the document. linesOf exports, has xmllint check the result
 * and splits it at carriage returns, while the refusal and naming tests ask an ExportSession for
 * its status and its exporter.
 */
#include "ExportFixture.h"
#include "OutsideTools.h"
#include "SmilLines.h"
#include "TestEnvironment.h"
#include "XmlLintOracle.h"

#include "export/ExportRegistry.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

const QString under = QStringLiteral("QuickTime SMIL Text (under)");
const QString over = QStringLiteral("QuickTime SMIL Text (over)");

// A document with a loaded 720 x 576 movie.
std::shared_ptr<StoredDocumentFacts> documentOf()
{
    // The title's text must not turn up in any expected line, which is what its wording says.
    auto document = ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rnot written"));
    document->moviefilename = QStringLiteral("Film.mov");
    // The layout is computed from this size, and a size of 0 x 0 counts as a movie that is not
    // loaded.
    document->moviesize = QSize(720, 576);
    return document;
}

QStringList linesOf(const QString &label, const std::shared_ptr<StoredDocumentFacts> &document,
                    const ExportFixture::Options &options = {})
{
    const QByteArray bytes = ExportFixture::exportBytes(label, document, options);
    EXPECT_EQ(XmlLintOracle::problems(bytes), QString());
    EXPECT_FALSE(bytes.endsWith('\r'));
    return QString::fromUtf8(bytes).split(u'\r');
}

TEST(QuickTimeSmilText, UnderThePresentationLineByLine)
{
    SKIP_WITHOUT("xmllint");
    auto document = documentOf();
    // Taken from the style instead of being written as a number, so the test holds whatever height
    // the style gives. If it were 40, t would be 80, the whole layout 576 + 80 = 656 high, and the
    // title region would start at 576.
    const qint32 t = 2 * document->style->TextHeight(); // two text lines
    // With a height of zero the under and over layouts would have the same numbers, and the
    // comparison would no longer tell them apart.
    ASSERT_GT(t, 0);
    const QStringList expected = SmilLines::head("Film") + QStringList{
        QStringLiteral("<root-layout background-color=\"black\" width=\"720\" height=\"%1\"/>").arg(576 + t),
        "<region id=\"videoregion\" top=\"0\" left=\"0\" width=\"720\" height=\"576\" fit=\"fill\"/>",
        QStringLiteral("<region id=\"titleregion\" top=\"576\" left=\"0\" width=\"720\" height=\"%1\"  fit=\"fill\"/>")
            .arg(t),
    } + SmilLines::video("Film.mov") + QStringList{
        "<!-- QT textfile with default name -->",
        "<textstream src=\"Film.txt\" region = \"titleregion\"/>",
        "</par>",
        "</body>",
        "</smil>",
    };
    EXPECT_EQ(linesOf(under, document), expected);
    // Line ends and encodings chosen for another format change nothing.
    EXPECT_EQ(linesOf(under, document, {{"lineending", "Windows"}, {"textencoding", "UTF-16"}}), expected);
}

TEST(QuickTimeSmilText, OverTheMoviesBottomEdge)
{
    SKIP_WITHOUT("xmllint");
    auto document = documentOf();
    const qint32 t = 2 * document->style->TextHeight();
    const QStringList lines = linesOf(over, document);
    // The presentation keeps the movie's own height here, because the text takes no room of its
    // own.
    EXPECT_EQ(lines[6], "<root-layout background-color=\"black\" width=\"720\" height=\"576\"/>");
    // The region starts t above the bottom edge and is t high, so it ends exactly at 576. With t =
    // 80 it would start at 496.
    EXPECT_EQ(lines[8],
              QStringLiteral("<region id=\"titleregion\" top=\"%1\" left=\"0\" width=\"720\" height=\"%2\"  fit=\"fill\"/>")
                  .arg(576 - t)
                  .arg(t));
}

TEST(QuickTimeSmilText, EveryDoubleQuoteOfTheNameBecomesAnApostropheAndMarkupIsEscaped)
{
    SKIP_WITHOUT("xmllint");
    auto document = documentOf();
    document->title = QStringLiteral("Say \"Yes\" & <go>.crn");
    document->moviefilename = QStringLiteral("A&B.mov");
    const QStringList lines = linesOf(under, document);
    EXPECT_EQ(lines[4], "<meta name=\"title\" content=\"Say 'Yes' &amp; &lt;go&gt;\"/>");
    EXPECT_EQ(lines[14], "<video src=\"A&amp;B.mov\" region=\"videoregion\"/>");
    // The text file's name gets the same apostrophes as the title, and .txt takes the place of
    // .crn. The movie's name above is only escaped.
    EXPECT_EQ(lines[16], "<textstream src=\"Say 'Yes' &amp; &lt;go&gt;.txt\" region = \"titleregion\"/>");
}

TEST(QuickTimeSmilText, ADocumentWithoutALoadedMovieIsRefused)
{
    // Each document lacks just one of the two things needed: the first keeps its size but has no
    // file name, the second keeps its name but has no size.
    auto noMovie = documentOf();
    noMovie->moviefilename.clear();
    auto notLoaded = documentOf();
    notLoaded->moviesize = QSize(0, 0);
    for (const auto &document : {noMovie, notLoaded}) {
        ExportSession session;
        // Announced before the export that raises the message, and once per pass, as each document
        // is refused separately.
        TestEnvironment::interaction().expectMessage();
        EXPECT_EQ(ExportFixture::preview(session, under, document).status, ExportSession::Status::Failed);
        EXPECT_TRUE(TestEnvironment::interaction().shown().last().contains("no loaded movie"));
    }
}

TEST(QuickTimeSmilText, LabelsNameFolderAndCodes)
{
    ExportSession session;
    auto document = documentOf();
    // The default folder comes from where the document is stored, here /tmp/work, and not from the
    // movie.
    document->file = FileRef(QStringLiteral("/tmp/work/Film.crn"));
    for (const QString &label : {under, over}) {
        ASSERT_EQ(ExportFixture::preview(session, label, document).status, ExportSession::Status::Done);
        // Fetched again after each preview, since the session is used for both labels and the
        // exporter belongs to the latest one.
        TitleExporterQV *exporter = session.previewedExporter();
        EXPECT_EQ(exporter->GetLabel(), label);
        EXPECT_EQ(exporter->GetDefaultName(), "Film.smil.mov");
        EXPECT_EQ(exporter->GetDefaultPath().path(), "/tmp/work");
        EXPECT_EQ(exporter->GetCreator(), "TVOD");
        EXPECT_EQ(exporter->GetType(), "MooV");
    }
}

} // namespace

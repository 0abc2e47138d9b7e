/*
 * Pins down what the exporter base class promises around its overridable hooks. ProbeExporter
 * overrides the hooks and answers from plain fields, so each test sets a field and watches what
 * the public method makes of it. Covered are the fallbacks for empty answers, the state an export
 * leaves behind in dumpstring and exportfolder, and the joining of imported titles. That state
 * lives on in the exporter between calls, so the order of the steps within a test matters.
 */
#include "ExportFixture.h"
#include "TestEnvironment.h"

#include "export/TitleExporterQV.h"
#include "platform/OutOfBoundsError.h"
#include "titles/OneTitle.h"

#include <gtest/gtest.h>

namespace {

// A format whose hooks answer what the test sets.
class ProbeExporter : public TitleExporterQV {
public:
    // Left empty, name, creator and type make the public getters fall back to their defaults.
    QString label, name, creator, type;
    FileRef path;
    QByteArray output;
    // Makes the export hook throw instead of returning output.
    bool fail = false;
    QStringList imported;

protected:
    QByteArray ExportEvent() override
    {
        if (fail)
            throw OutOfBoundsError("index 7");
        return output;
    }
    QString GetLabelEvent() const override { return label; }
    QString GetDefaultNameEvent() const override { return name; }
    FileRef GetDefaultPathEvent() const override { return path; }
    QString GetCreatorEvent() const override { return creator; }
    QString GetTypeEvent() const override { return type; }
    // Cuts the text at "|" and appends one title for each piece. Empty pieces are skipped, so
    // empty input adds no title. The style must be set beforehand, as every title is made with it.
    void ImportEvent(const QString &text) override
    {
        for (const QString &block : text.split(u'|', Qt::SkipEmptyParts)) {
            auto title = std::make_shared<OneTitle>(style);
            title->AddLine(block);
            titles << title;
        }
    }
};

TEST(ExporterContract, APlainExporterAnswersTheDefaults)
{
    // The base class itself can be created, and its hooks give usable answers.
    TitleExporterQV plain;
    plain.documentname = QStringLiteral("Film");
    EXPECT_EQ(plain.Export(), QByteArray());
    EXPECT_EQ(plain.dumpstring, QByteArray());
    EXPECT_EQ(plain.GetLabel(), QString());
    EXPECT_FALSE(plain.IsBinary());
    // The fallback name is document name, blank and label; with an empty label the blank remains
    // at the end.
    EXPECT_EQ(plain.GetDefaultName(), QStringLiteral("Film "));
    EXPECT_TRUE(plain.GetDefaultPath().isNull());
    EXPECT_EQ(plain.GetCreator(), QStringLiteral("ttxt"));
    EXPECT_EQ(plain.GetType(), QStringLiteral("TEXT"));
    EXPECT_FALSE(plain.GetDefaultDict().has_value());
    EXPECT_TRUE(plain.titles.isEmpty());
    EXPECT_TRUE(plain.documentfacts == nullptr);
    EXPECT_FALSE(plain.tc.has_value());
}

TEST(ExporterContract, EmptyHookAnswersFallBack)
{
    ProbeExporter probe;
    probe.label = QStringLiteral("Spruce Maestro");
    probe.documentname = QStringLiteral("Film");
    // Only its folder, /work/films, is used, as the fallback for the default path.
    probe.document = FileRef(QStringLiteral("/work/films/Film.crn"));
    EXPECT_EQ(probe.GetDefaultName(), QStringLiteral("Film Spruce Maestro"));
    EXPECT_EQ(probe.GetDefaultPath().path(), QStringLiteral("/work/films"));
    EXPECT_EQ(probe.GetCreator(), QStringLiteral("ttxt"));
    EXPECT_EQ(probe.GetType(), QStringLiteral("TEXT"));

    // Once the hooks answer, their values replace the fallbacks entirely; nothing is joined to the
    // name.
    probe.name = QStringLiteral("Film.srt");
    probe.path = FileRef(QStringLiteral("/work/export"));
    probe.creator = QStringLiteral("TVOD");
    probe.type = QStringLiteral("MooV");
    EXPECT_EQ(probe.GetDefaultName(), QStringLiteral("Film.srt"));
    EXPECT_EQ(probe.GetDefaultPath().path(), QStringLiteral("/work/export"));
    EXPECT_EQ(probe.GetCreator(), QStringLiteral("TVOD"));
    EXPECT_EQ(probe.GetType(), QStringLiteral("MooV"));
}

TEST(ExporterContract, ExportTakesTheExportFolderOnlyFromADocumentWindow)
{
    ProbeExporter probe;
    probe.output = "bytes";
    // No document facts are attached yet, so the export must leave this earlier folder alone.
    probe.exportfolder = FileRef(QStringLiteral("/earlier"));
    EXPECT_EQ(probe.Export(), QByteArray("bytes"));
    EXPECT_EQ(probe.exportfolder.path(), QStringLiteral("/earlier"));
    EXPECT_EQ(probe.dumpstring, QByteArray("bytes"));
    // The wait cursor must be off again once the export has returned.
    EXPECT_FALSE(TestEnvironment::interaction().waitCursor());

    auto facts = ExportFixture::document({});
    facts->folderpath = QStringLiteral("/work/pictures/");
    // The probe shares the facts object with the test, so the later change of folderpath reaches
    // it without a new assignment.
    probe.documentfacts = facts;
    probe.output.clear();
    EXPECT_EQ(probe.Export(), QByteArray());
    // The expected path goes through FileRef too, so that both sides treat the closing slash
    // alike.
    EXPECT_EQ(probe.exportfolder.path(), FileRef(QStringLiteral("/work/pictures/")).path());
    EXPECT_EQ(probe.dumpstring, QByteArray()); // an empty answer replaces the last one too

    // With facts attached, an empty folder path is taken over as well: the export folder becomes
    // null instead of keeping the last one.
    facts->folderpath.clear();
    probe.Export();
    EXPECT_TRUE(probe.exportfolder.isNull());
}

TEST(ExporterContract, AFailedExportKeepsTheLastResult)
{
    ProbeExporter probe;
    probe.output = "first";
    probe.Export();
    probe.fail = true;
    // The exception reaches the caller. dumpstring still holds "first", since it changes only when
    // the hook returns, and the wait cursor is off after a failure too.
    EXPECT_THROW(probe.Export(), OutOfBoundsError);
    EXPECT_EQ(probe.dumpstring, QByteArray("first"));
    EXPECT_FALSE(TestEnvironment::interaction().waitCursor());
}

TEST(ExporterContract, ImportJoinsTheBlocksWithOneEmptyLine)
{
    ProbeExporter probe;
    // The import hook hands this style to each title it makes.
    probe.style = std::make_shared<Subtitle>();
    const struct {
        const char *input;
        const char *joined;
    } cases[] = {
        {"", ""},
        {"One", "One"},
        {"One|Two", "One\r\rTwo"},
        {"One|Two|Three", "One\r\rTwo\r\rThree"},
    };
    for (const auto &c : cases) {
        // Import appends to the titles, so without clearing them each case would also join those
        // of the case before. After the loop the three titles of the last case remain, and the
        // check below builds on them.
        probe.titles.clear();
        EXPECT_EQ(probe.Import(QString::fromUtf8(c.input)), QString::fromUtf8(c.joined)) << c.input;
    }
    // Import does not empty the titles: what the hook leaves is joined.
    EXPECT_EQ(probe.Import(QStringLiteral("Four")), QStringLiteral("One\r\rTwo\r\rThree\r\rFour"));
}

} // namespace

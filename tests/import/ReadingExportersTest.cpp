// The exporters that read their format, run from files as the converter
// window runs them: every line end, the chosen encoding, an empty file and
// a file of another kind.
#include "ConverterHarness.h"

#include "export/Caption1LinerExporter.h"
#include "export/ExportRegistry.h"
#include "export/TMPGEncDVDAuthorExporterQV.h"
#include "import/ImportFormats.h"
#include "import/ImportReader.h"
#include "import/ImportSession.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

using ConverterHarness::TempFile;

namespace {

struct ReaderCase {
    const char *label;
    const char *file; // lines end in LF
    const char *titlelist;
    const char *refusal; // what the message says of a file of another kind
};

const ReaderCase readers[] = {
    {"Scantitling", "1.  10:00:01.12  10:00:03.00\nCaf\u00e9\n\n2.  10:00:04.00  10:00:05.00\nBye\n",
     "/file 0001\r/tc 10:00:01:12 10:00:03:00\rCaf\u00e9\r\r/file 0002\r/tc 10:00:04:00 10:00:05:00\rBye\r",
     "no title block was found"},
    {"SoftNI SUB", "Caf\u00e9\n00:00:01.00\\00:00:02.00\nBye\n00:00:03.00\\00:00:04.00\n",
     "/tc 00:00:01:00 00:00:02:00\rCaf\u00e9\r\r/tc 00:00:03:00 00:00:04:00\rBye", "no timing line"},
    {"TMPGEnc DVD Author 3", "[ItemData]\n1,1,\"00:00:01,000\",\"00:00:02,000\",0,\"Caf\u00e9\"\n",
     "/file 0001\r/tc 00:00:01:00 00:00:02:00\rCaf\u00e9", "no \"[ItemData]\" section"},
    // Columns count characters, not bytes.
    {"Caption Oneliner", "10:00:01:00 \U0001F600 Caf\u00e9\n10:00:02:00\n",
     "/file 0001\r/tc 10:00:01:00 10:00:01:22\r\U0001F600 Caf\u00e9", "no caption was found"},
};

TEST(ReadingExporters, EveryLineEndGivesTheSameTitles)
{
    for (const ReaderCase &c : readers) {
        for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
            ImportSession session;
            ASSERT_TRUE(session.setFormat(QString::fromLatin1(c.label))) << c.label;
            session.setEncoding(QStringLiteral("UTF-8"));
            const QByteArray bytes = QByteArray(c.file).replace("\n", lineEnd);
            TempFile file(QStringLiteral("list.txt"), bytes);
            const ImportStatus status = session.importFile(file.ref());
            EXPECT_EQ(status.outcome, ImportOutcome::Converted) << c.label;
            EXPECT_EQ(session.titlelist(), QString::fromUtf8(c.titlelist)) << c.label << " " << QByteArray(lineEnd).toHex().data();
        }
    }
}

TEST(ReadingExporters, AnEmptyFileGivesNoTitles)
{
    for (const ReaderCase &c : readers) {
        ImportSession session;
        session.setFormat(QString::fromLatin1(c.label));
        TempFile file(QStringLiteral("empty.txt"), QByteArray());
        EXPECT_TRUE(session.importFile(file.ref()).ok()) << c.label;
        EXPECT_EQ(session.titlelist(), QString());
        // The reader itself, given no text or only line ends.
        const auto reader = ImportFormats::find(QString::fromLatin1(c.label))->reader();
        ImportReaderSetup setup;
        setup.dict.setValue(QStringLiteral("framerate"), QStringLiteral("25"));
        setup.style = std::make_shared<Subtitle>();
        for (const char *text : {"", "\r\n\r\n", "  \n"})
            EXPECT_EQ(reader->Import(QString::fromLatin1(text), setup), QString()) << c.label;
    }
}

TEST(ReadingExporters, AFileOfAnotherKindIsNamedAndGivesNoTitles)
{
    for (const ReaderCase &c : readers) {
        ImportSession session;
        session.setFormat(QString::fromLatin1(c.label));
        TempFile good(QStringLiteral("good.txt"), c.file);
        ASSERT_EQ(session.importFile(good.ref()).outcome, ImportOutcome::Converted) << c.label;
        // Short lines: a caption one-liner takes any line of 13 characters or
        // more as a caption.
        TempFile prose(QStringLiteral("prose.txt"), "Hello.\nGoodbye.\n");
        const ImportStatus status = session.importFile(prose.ref());
        EXPECT_EQ(status.outcome, ImportOutcome::Failed) << c.label;
        ASSERT_EQ(status.messages.size(), 1) << c.label;
        EXPECT_TRUE(status.messages[0].contains("prose.txt")) << status.messages[0].toStdString();
        EXPECT_TRUE(status.messages[0].contains(QString::fromLatin1(c.label))) << status.messages[0].toStdString();
        EXPECT_TRUE(status.messages[0].contains(QString::fromUtf8(c.refusal))) << status.messages[0].toStdString();
        EXPECT_EQ(session.titlelist(), QString()) << c.label;
    }
}

} // namespace

TEST(ReadingExporters, AFormatThatOnlyReadsHasAnImportRowAndNoExportRowNorOptions)
{
    const std::unique_ptr<TitleExporterQV> readers[] = {std::make_unique<Caption1LinerExporter>(),
                                                        std::make_unique<TMPGEncDVDAuthorExporterQV>()};
    for (const auto &reader : readers)
        EXPECT_FALSE(reader->GetDefaultDict().has_value());
    for (const char *label : {"Caption Oneliner", "TMPGEnc DVD Author 3"}) {
        EXPECT_TRUE(ImportSession().setFormat(QString::fromLatin1(label))) << label;
        EXPECT_FALSE(ExportRegistry::rowLabels().contains(QString::fromLatin1(label))) << label;
    }
}

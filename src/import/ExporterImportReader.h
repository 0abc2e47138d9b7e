#pragma once

#include "export/TitleExporterQV.h"
#include "import/ImportReader.h"

#include <memory>

// An exporter that reads its format, run as the import side runs a reader:
// each run hands the exporter the chosen options, style and timecode, then
// returns what its Import joins.
class ExporterImportReader : public ImportReader {
public:
    explicit ExporterImportReader(std::unique_ptr<TitleExporterQV> exporter);

    QString Import(const QString &content, const ImportReaderSetup &setup) override;
    QString ImportPieces(const TextPieces &content, const ImportReaderSetup &setup) override;
    QStringList Messages() const override;
    QList<UnreadableTime> UnreadableTimes() const override;
    RunOnTimes RanOn() const override;

    // The factory an import format row names: makeReader<SoftniSUBConverter>.
    template <class Exporter>
    static std::unique_ptr<ImportReader> makeReader()
    {
        return std::make_unique<ExporterImportReader>(std::make_unique<Exporter>());
    }

private:
    void Setup(const ImportReaderSetup &setup);
    std::unique_ptr<TitleExporterQV> exporter_;
};

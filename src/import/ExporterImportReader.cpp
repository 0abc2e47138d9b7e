/*
 * Lets an exporter that can also read its format serve as an import reader. Each run first copies
 * its setup into the exporter, then calls its Import; messages and time reports are taken from the
 * exporter's own fields, so they are to be asked for after the run.
 */
#include "import/ExporterImportReader.h"

#include "style/Subtitle.h"

// Takes ownership; the exporter must not be null, as every method uses it unchecked.
ExporterImportReader::ExporterImportReader(std::unique_ptr<TitleExporterQV> exporter)
    : exporter_(std::move(exporter))
{
}

void ExporterImportReader::Setup(const ImportReaderSetup &setup)
{
    exporter_->dict = setup.dict;
    exporter_->style = setup.style;
    exporter_->tc = setup.tc;
    exporter_->application.splitdistance = setup.splitdistance;
}

QString ExporterImportReader::Import(const QString &content, const ImportReaderSetup &setup)
{
    Setup(setup);
    return exporter_->Import(content);
}

QString ExporterImportReader::ImportPieces(const TextPieces &content, const ImportReaderSetup &setup)
{
    Setup(setup);
    return exporter_->Import(content);
}

QStringList ExporterImportReader::Messages() const
{
    return exporter_->warnings;
}

QList<UnreadableTime> ExporterImportReader::UnreadableTimes() const
{
    return exporter_->unreadabletimes;
}

RunOnTimes ExporterImportReader::RanOn() const
{
    return exporter_->runontimes;
}

#include "tools/JobRunner.h"

#include "export/ExportSession.h"
#include "export/StoredDocumentFacts.h"
#include "export/TitleExporterQV.h"
#include "import/ImportSession.h"
#include "platform/Interaction.h"
#include "platform/Text.h"
#include "tools/JobFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The row of rows equal to text, ignoring case; empty when none is.
QString rowOf(const QStringList &rows, const QString &text)
{
    for (const QString &row : rows)
        if (Text::equalsIgnoreCase(row, text))
            return row;
    return {};
}

class Run {
public:
    JobRunner::Outcome fail(JobRunner::Exit exit, const QString &message)
    {
        tell(message);
        outcome_.exit = exit;
        return outcome_;
    }
    // A message someone else has already shown.
    JobRunner::Outcome failed(JobRunner::Exit exit, const QString &message)
    {
        outcome_.messages.append(message);
        outcome_.exit = exit;
        return outcome_;
    }
    void tell(const QString &message)
    {
        Interaction::current().message(message);
        outcome_.messages.append(message);
    }
    JobRunner::Outcome done() { return outcome_; }

private:
    JobRunner::Outcome outcome_;
};

// Why the output may not be written at path; empty when it may.
QString outputRefusal(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("The output path ") + path
               + QStringLiteral(" is a symbolic link; a job writes only at the path it names.");
    if (info.isDir())
        return QStringLiteral("The output path ") + path + QStringLiteral(" names a folder, not a file.");
    if (!info.dir().exists())
        return QStringLiteral("The output folder ") + info.path() + QStringLiteral(" does not exist.");
    return {};
}

} // namespace

JobRunner::Outcome JobRunner::run(const JobFile &job) const
{
    Run run;
    using E = JobRunner::Exit;
    if (!job.loaded)
        return run.fail(E::JobFileFailed, QStringLiteral("The job file ") + job.file.path()
                                              + QStringLiteral(" is not an XML dictionary file."));

    // --- Import ---------------------------------------------------------------
    ImportSession import;
    import.setSplitDistance(application_.splitdistance);
    if (job.importformat.isEmpty())
        return run.fail(E::SettingFailed, QStringLiteral("The job names no import format."));
    if (!import.setFormat(job.importformat))
        return run.fail(E::SettingFailed, QStringLiteral("No import format is named ")
                                              + quoted(job.importformat) + QLatin1Char('.'));
    if (!job.importtextencoding.isEmpty() && !import.setEncoding(job.importtextencoding))
        return run.fail(E::SettingFailed, QStringLiteral("No import text encoding is named ")
                                              + quoted(job.importtextencoding) + QLatin1Char('.'));
    if (!job.importframerate.isEmpty() && !import.setFrameRate(job.importframerate))
        return run.fail(E::SettingFailed, QStringLiteral("No import frame rate is named ")
                                              + quoted(job.importframerate) + QStringLiteral(" (the rates are ")
                                              + ImportSession::frameRates().join(QStringLiteral(", "))
                                              + QStringLiteral(")."));

    const QFileInfo input(job.importpath);
    if (!input.isFile())
        return run.fail(E::InputFailed, QStringLiteral("The input file ") + job.importpath
                                            + QStringLiteral(" does not exist."));
    if (!input.isReadable())
        return run.fail(E::InputFailed, QStringLiteral("The input file ") + job.importpath
                                            + QStringLiteral(" cannot be read."));
    const ImportStatus imported = import.importFile(FileRef(input.canonicalFilePath()));
    for (const QString &message : imported.messages)
        run.tell(message);
    if (!imported.ok())
        return run.fail(E::ConversionFailed, QStringLiteral("The input file ") + job.importpath
                                                 + QStringLiteral(" could not be converted as ")
                                                 + quoted(import.format()) + QLatin1Char('.'));
    if (import.titlelist().trimmed().isEmpty())
        return run.fail(E::ConversionFailed, QStringLiteral("The conversion of ") + job.importpath
                                                 + QStringLiteral(" gave no titles."));

    // --- Export ---------------------------------------------------------------
    ExportSession exporting;
    exporting.SetApplicationFacts(application_);
    if (job.exportformat.isEmpty())
        return run.fail(E::SettingFailed, QStringLiteral("The job names no export format."));
    exporting.SetFormat(job.exportformat);
    if (!exporting.exporter())
        return run.fail(E::SettingFailed, QStringLiteral("No export format is named ")
                                              + quoted(job.exportformat) + QLatin1Char('.'));
    const QString format = exporting.exporter()->GetLabel();
    Dictionary options = exporting.options();
    if (!job.exporttextencoding.isEmpty()) {
        const QString encoding = rowOf(exporting.textEncodingList(), job.exporttextencoding);
        if (encoding.isEmpty())
            return run.fail(E::SettingFailed, QStringLiteral("The export format ") + quoted(format)
                                                  + QStringLiteral(" has no text encoding named ")
                                                  + quoted(job.exporttextencoding) + QLatin1Char('.'));
        options.setValue(QStringLiteral("textencoding"), encoding);
    }
    if (!job.exportlineending.isEmpty()) {
        const QString ending = rowOf(ExportSession::lineEndingList(), job.exportlineending);
        if (ending.isEmpty())
            return run.fail(E::SettingFailed, QStringLiteral("No line ending is named ")
                                                  + quoted(job.exportlineending) + QStringLiteral(" (the line ends are ")
                                                  + ExportSession::lineEndingList().join(QStringLiteral(", "))
                                                  + QStringLiteral(")."));
        options.setValue(QStringLiteral("lineending"), ending);
    }

    auto document = std::make_shared<StoredDocumentFacts>();
    document->title = import.documentTitle();
    document->titlelist = import.titlelist();
    exporting.SetDocument(document);

    const QString refusal = outputRefusal(job.exportpath);
    if (!refusal.isEmpty())
        return run.fail(E::ExportFailed, refusal);
    const ExportSession::Result preview = exporting.Preview();
    if (preview.status == ExportSession::Status::Empty)
        return run.fail(E::ExportFailed, QStringLiteral("The export as ") + quoted(format)
                                             + QStringLiteral(" is empty; nothing was written."));
    if (preview.status != ExportSession::Status::Done)
        return run.failed(E::ExportFailed, preview.message);
    // Folders on the way may be links; the file itself may not (checked above).
    const QFileInfo output(job.exportpath);
    const FileRef target(output.dir().canonicalPath() + QLatin1Char('/') + output.fileName());
    const ExportSession::Result saved = exporting.Export(target);
    if (saved.status != ExportSession::Status::Done)
        return run.failed(E::ExportFailed, saved.message);
    return run.done();
}

QString JobRunner::confirmation(const JobFile &job)
{
    return QStringLiteral("Run the job ") + quoted(job.file.name()) + QStringLiteral("?\n\nIt reads ")
           + job.importpath + QStringLiteral(" as ") + quoted(job.importformat) + QStringLiteral("\nand writes ")
           + job.exportpath + QStringLiteral(" as ") + quoted(job.exportformat) + QLatin1Char('.');
}

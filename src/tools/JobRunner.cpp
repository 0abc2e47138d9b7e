#include "tools/JobRunner.h"

#include "export/ExportRegistry.h"
#include "export/ExportSession.h"
#include "export/StoredDocumentFacts.h"
#include "export/TitleExporterQV.h"
#include "import/ImportRate.h"
#include "import/ImportSession.h"
#include "pictures/PictureFormat.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Interaction.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"
#include "titles/OneTitle.h"
#include "titles/TitleSequence.h"
#include "tools/JobFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

// A text of the job file or a path as a message shows it: on one line,
// whatever it holds.
QString shown(const QString &text)
{
    return Text::oneLine(text);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + shown(text) + QLatin1Char('"');
}

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

// The mark a decoder leaves for bytes that are not UTF-8.
bool holdsUndecodedBytes(const QString &path)
{
    return path.contains(QChar(QChar::ReplacementCharacter));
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
    void keep(std::shared_ptr<const void> titles) { outcome_.titles = std::move(titles); }

private:
    JobRunner::Outcome outcome_;
};

// Why the job file gave no job.
QString jobFileFailure(const JobFile &job)
{
    using Kind = XMLDictionary::LoadFailure::Kind;
    using Problem = Files::ReadResult::Problem;
    const XMLDictionary::LoadFailure &failure = job.failure;
    const QString path = shown(job.file.path());
    switch (failure.kind) {
    case Kind::None:
        break;
    case Kind::NoDeclaration:
        return Labels::text("jobfilenotdictionary", "The job file ^1 is not an XML dictionary file: no \"<?xml\" "
                                                    "begins within its first 80 characters.", {path});
    case Kind::Malformed:
        return Labels::text("jobfilemalformed", "The job file ^1 is not well-formed XML: ^2 (line ^3, column ^4).",
                            {path, failure.error.message, QString::number(failure.error.line),
                             QString::number(failure.error.column)});
    case Kind::File:
        switch (failure.file) {
        case Problem::None:
            break;
        case Problem::Missing:
            return Labels::text("jobfilemissing", "The job file ^1 does not exist.", {path});
        case Problem::NotAFile:
            if (QFileInfo(job.file.path()).isDir())
                return Labels::text("jobfilefolder", "The job file ^1 is a folder, not a file.", {path});
            return Labels::text("jobfilenotregular", "The job file ^1 is not a regular file.", {path});
        case Problem::TooLarge:
            return Labels::text("jobfiletoolarge", "The job file ^1 is larger than ^2 MB, more than any job file holds.",
                                {path, megabytes(InputLimits::maxJobFileBytes)});
        case Problem::Unreadable:
            return Labels::text("jobfileunreadable", "The job file ^1 cannot be read: ^2.", {path, failure.reason});
        }
        break;
    }
    return {};
}

// Why the input cannot be read at the job's path; empty when it can.
QString inputRefusal(const JobFile &job)
{
    if (!job.namesImportpath)
        return Labels::text("jobnoinput", "The job names no input file (the key \"importpath\").");
    const QStringList path{shown(job.importpath)};
    // As the import will read it: a regular file within the input limit.
    const Files::ReadResult found = Files::check(FileRef(job.importpath), InputLimits::maxImportBytes);
    using Problem = Files::ReadResult::Problem;
    switch (found.problem) {
    case Problem::None:
        break;
    case Problem::Missing:
        if (holdsUndecodedBytes(job.importpath))
            return Labels::text("jobinputnotutf8", "The input path ^1 names no file: the job file holds bytes there "
                                                   "that are not UTF-8 (shown as \uFFFD), and a job file is read as "
                                                   "UTF-8.", path);
        return Labels::text("jobinputmissing", "The input file ^1 does not exist.", path);
    case Problem::NotAFile:
        if (QFileInfo(job.importpath).isDir())
            return Labels::text("jobinputfolder", "The input path ^1 names a folder, not a file.", path);
        // Anything else (a FIFO, a device) could block the read or never end.
        return Labels::text("jobinputnotregular", "The input path ^1 is not a regular file.", path);
    case Problem::TooLarge:
        return Labels::text("jobinputtoolarge", "The input file ^1 is larger than ^2 MB, the most a job reads.",
                            {path.first(), megabytes(InputLimits::maxImportBytes)});
    case Problem::Unreadable:
        return Labels::text("jobinputunreadable", "The input file ^1 cannot be read: ^2.", {path.first(), found.error});
    }
    return {};
}

// Why the output may not be written at the job's path; empty when it may.
QString outputRefusal(const JobFile &job)
{
    if (!job.namesExportpath)
        return Labels::text("jobnooutput", "The job names no output file (the key \"exportpath\").");
    const QStringList path{shown(job.exportpath)};
    // Written elsewhere, the output would land at a name nobody asked for.
    if (holdsUndecodedBytes(job.exportpath))
        return Labels::text("joboutputnotutf8", "The output path ^1 holds bytes that are not UTF-8 (shown as \uFFFD): a "
                                                "job file is read as UTF-8, and a job writes only at the path it names.",
                            path);
    const QFileInfo info(job.exportpath);
    if (info.isSymLink())
        return Labels::text("joboutputlink", "The output path ^1 is a symbolic link; a job writes only at the path it "
                                             "names.", path);
    if (info.isDir())
        return Labels::text("joboutputfolder", "The output path ^1 names a folder, not a file.", path);
    const QString folder = info.path();
    if (const int code = Files::lookupError(FileRef(folder)); code == ENOENT)
        return Labels::text("joboutputfoldermissing", "The output folder ^1 does not exist.", {shown(folder)});
    else if (code != 0)
        return Labels::text("joboutputfolderunreachable", "The output folder ^1 cannot be reached: ^2.",
                            {shown(folder), Files::systemReason(code)});
    return {};
}

// The video standard whose frame goes with a rate of the import's menu;
// PAL for a name no row has.
QString standardAt(const QString &frameRate)
{
    const ImportRate *rate = ImportRate::find(frameRate);
    return QString::fromLatin1(rate ? rate->standard : "PAL");
}

// The job's document, as a new document window would hold the converted
// titles: the default style of the frame that goes with the rate the titles
// were made at, counting at that rate, and the application's picture format
// naming their pictures.
std::shared_ptr<StoredDocumentFacts> documentOf(const ImportSession &import,
                                                const ExportApplicationFacts &application)
{
    auto document = std::make_shared<StoredDocumentFacts>();
    document->style = std::make_shared<Subtitle>(standardAt(import.frameRate()));
    document->title = import.documentTitle();
    document->titlesource = import.titles();
    document->titlelist = import.titlelist();
    document->style->framerate = ImportSession::rateNameOf(import.frameRate());
    document->exportformat = application.exportformat;
    if (const PictureFormat *pictures = PictureFormat::find(application.exportformat))
        document->titlefiles.suffix = pictures->extensionWith(application.tiffextension, application.pictextension);
    return document;
}

// Whether the document holds a title: one with text or a time. What holds
// neither (a line of a list that gives no field) no format writes as a
// title, so every format would give an empty file or none.
bool holdsATitle(const StoredDocumentFacts &document)
{
    const TitleSequence titles = document.titles();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const std::shared_ptr<OneTitle> title = titles[i];
        if (!title->GetInPoint().isEmpty() || !title->GetOutPoint().isEmpty()
            || !QStringView(title->GetText()).trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

ExportApplicationFacts JobRunner::applicationFactsOf(const Dictionary &preferences)
{
    ExportApplicationFacts facts;
    using DictionaryExtensions::GetString;
    GetString(preferences, QStringLiteral("exportformat"), facts.exportformat);
    GetString(preferences, QStringLiteral("tiffextension"), facts.tiffextension);
    GetString(preferences, QStringLiteral("pictextension"), facts.pictextension);
    return facts;
}

JobRunner::Outcome JobRunner::run(const JobFile &job) const
{
    Run run;
    using E = JobRunner::Exit;
    if (!job.loaded)
        return run.fail(E::JobFileFailed, jobFileFailure(job));

    // --- Import ---------------------------------------------------------------
    // The session, with the file and its text, is gone before the export
    // starts; the export takes the converter's titles as they are where it
    // can, and their title-list text otherwise.
    std::shared_ptr<StoredDocumentFacts> document;
    {
        ImportSession import;
        import.setSplitDistance(application_.splitdistance);
        import.setEditDecisionLists(false);
        import.setHandOverTitles(true);
        import.setConvertOnce(true);
        if (job.importformat.isEmpty())
            return run.fail(E::SettingFailed, Labels::text("jobnoimportformat", "The job names no import format."));
        if (!import.setFormat(job.importformat))
            return run.fail(E::SettingFailed, Labels::text("jobunknownimportformat", "No import format is named ^1.",
                                                           {quoted(job.importformat)}));
        if (!job.importtextencoding.isEmpty() && !import.setEncoding(job.importtextencoding))
            return run.fail(E::SettingFailed,
                            Labels::text("jobunknownimportencoding", "No import text encoding is named ^1.",
                                         {quoted(job.importtextencoding)}));
        if (!job.importframerate.isEmpty() && !import.setFrameRate(job.importframerate))
            return run.fail(E::SettingFailed,
                            Labels::text("jobunknownframerate", "No import frame rate is named ^1 (the rates are ^2).",
                                         {quoted(job.importframerate),
                                          ImportSession::frameRates().join(QStringLiteral(", "))}));

        const QString unreadable = inputRefusal(job);
        if (!unreadable.isEmpty())
            return run.fail(E::InputFailed, unreadable);
        // A list longer than the export can hold is refused as soon as the
        // import has given more, not once it is done.
        const ExportFormat *target = ExportRegistry::row(job.exportlistformat);
        import.setMostTitles(target ? target->mostTitles : 0);
        const ImportStatus imported = import.importFile(FileRef(QFileInfo(job.importpath).canonicalFilePath()));
        for (const QString &message : imported.messages)
            run.tell(message);
        if (imported.pastBound)
            return run.fail(E::ExportFailed,
                            Labels::text("jobtoomanytitles",
                                         "The export format ^1 holds at most ^2 titles with times and text; ^3 has more. "
                                         "Nothing was written.",
                                         {quoted(QString::fromUtf8(target->label)), QString::number(target->mostTitles),
                                          shown(job.importpath)}));
        if (!imported.ok())
            return run.fail(E::ConversionFailed,
                            Labels::text("jobconversionfailed", "The input file ^1 could not be converted as ^2.",
                                         {shown(job.importpath), quoted(import.format())}));
        document = documentOf(import, application_);
        if (!holdsATitle(*document))
            return run.fail(E::ConversionFailed,
                            Labels::text("jobnotitles", "The conversion of ^1 gave no titles.", {shown(job.importpath)}));
        run.keep(document->titlesource);
    }

    // --- Export ---------------------------------------------------------------
    ExportSession exporting;
    exporting.SetOneLineMessages(true);
    exporting.SetApplicationFacts(application_);
    if (job.exportlistformat.isEmpty())
        return run.fail(E::SettingFailed, Labels::text("jobnoexportformat", "The job names no export format."));
    exporting.SetFormat(job.exportlistformat);
    if (!exporting.exporter())
        return run.fail(E::SettingFailed, Labels::text("jobunknownexportformat", "No export format is named ^1.",
                                                       {quoted(job.exportlistformat)}));
    const QString format = exporting.exporter()->GetLabel();
    if (exporting.exporter()->NeedsDocumentWindow())
        return run.fail(E::ExportFailed,
                        Labels::text("jobneedswindow", "The export format ^1 needs a document window's movie or export "
                                                       "folder, which a job has not: export it from the export window.",
                                     {quoted(format)}));
    Dictionary options = exporting.options();
    if (!job.exporttextencoding.isEmpty()) {
        const QString encoding = rowOf(exporting.textEncodingList(), job.exporttextencoding);
        if (encoding.isEmpty())
            return run.fail(E::SettingFailed,
                            Labels::text("jobunknownexportencoding", "The export format ^1 has no text encoding named ^2.",
                                         {quoted(format), quoted(job.exporttextencoding)}));
        options.setValue(QStringLiteral("textencoding"), encoding);
    }
    if (!job.exportlineending.isEmpty()) {
        const QString ending = rowOf(ExportSession::lineEndingList(), job.exportlineending);
        if (ending.isEmpty())
            return run.fail(E::SettingFailed,
                            Labels::text("jobunknownlineending", "No line ending is named ^1 (the line ends are ^2).",
                                         {quoted(job.exportlineending),
                                          ExportSession::lineEndingList().join(QStringLiteral(", "))}));
        if (exporting.fixesLineEnds())
            run.tell(Labels::text("joblineendsfixed",
                                  "The export format ^1 fixes its own line ends: the line ending ^2 is not used.",
                                  {quoted(format), quoted(ending)}));
        else
            options.setValue(QStringLiteral("lineending"), ending);
    }

    exporting.SetDocument(std::move(document));

    const QString refusal = outputRefusal(job);
    if (!refusal.isEmpty())
        return run.fail(E::ExportFailed, refusal);
    // Folders on the way may be links; the file itself may not (checked above).
    const QFileInfo output(job.exportpath);
    const FileRef target(output.dir().canonicalPath() + QLatin1Char('/') + output.fileName());
    const ExportSession::Result saved = exporting.PreviewInto(target);
    if (saved.status == ExportSession::Status::Empty)
        return run.fail(E::ExportFailed, Labels::text("jobexportempty", "The export as ^1 is empty; nothing was written.",
                                                      {quoted(format)}));
    if (saved.status != ExportSession::Status::Done)
        return run.failed(E::ExportFailed, saved.message);
    return run.done();
}

QString JobRunner::confirmation(const JobFile &job)
{
    // Filled in one pass: a path holding "^4" is shown as it is.
    return Labels::text("jobconfirmation", "Run the job ^1?\n\nIt reads ^2 as ^3\nand writes ^4 as ^5.",
                        {quoted(job.file.name()), job.importpath, quoted(job.importformat), job.exportpath,
                         quoted(job.exportlistformat)});
}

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
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "platform/Labels.h"
#include "titles/OneTitle.h"
#include "titles/TitleSequence.h"
#include "tools/JobFile.h"
#include "tools/JobFileKeys.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

using JobFileKeys::megabytes;
using JobFileKeys::quoted;
using JobFileKeys::shown;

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
    // Checks the keys of the stage in the table's order: whether the first
    // refused ended the run.
    bool refuses(JobFileKeys::Stage stage, const JobFileKeys::Step &step)
    {
        for (const JobFileKeys::Key &key : JobFileKeys::all()) {
            if (key.stage != stage)
                continue;
            const QString refusal = key.check(step, JobFileKeys::given(step.job, key));
            if (!refusal.isEmpty()) {
                fail(key.refused, refusal);
                return true;
            }
        }
        return false;
    }
    // Refuses the first key a run uses, in the table's order, whose value
    // is not of the kind it takes: whether one ended the run.
    bool refusesKinds(const JobFile &job)
    {
        for (const JobFileKeys::Key &key : JobFileKeys::all()) {
            const QString name = QString::fromLatin1(key.name);
            if (key.check && job.loose.markedUpValues.hasKey(name) && !job.ofAnotherKind.contains(name)) {
                fail(JobRunner::SettingFailed,
                     Labels::text("jobvalueelement", "The key \"^1\" holds ^2, a value with an element inside it, "
                                                     "where it takes text alone.",
                                  {name, shown(job.loose.markedUpValues.value(name).toString())}));
                return true;
            }
            if (!key.check || !job.ofAnotherKind.contains(name))
                continue;
            const QString taken = key.read == JobFileKeys::Read::Boolean ? QStringLiteral("<true/>, <false/>")
                                                                         : QStringLiteral("<string>\u2026</string>");
            fail(JobRunner::SettingFailed,
                 Labels::text("jobvaluekind", "The key \"^1\" holds ^2, where it takes ^3.",
                              {name, shown(job.ofAnotherKind.value(name)), taken}));
            return true;
        }
        return false;
    }
    // Tells what of the file the run does not use: an offset the kept keys
    // ask for, the earlier values of a key given more than once, and keys
    // that are no job key.
    void tellUnused(const JobFile &job)
    {
        for (const JobFileKeys::Key &key : JobFileKeys::all()) {
            const QString name = QString::fromLatin1(key.name);
            if (key.stage == JobFileKeys::Stage::Kept) {
                const QString asked = key.flag ? (job.*key.flag ? QStringLiteral("<true/>") : QString())
                                               : (job.*key.text).isEmpty() ? QString() : quoted(job.*key.text);
                if (!asked.isEmpty())
                    tell(Labels::text("jobkeykept", "The key \"^1\" holds ^2, which a job does not use: its export "
                                                    "takes the offsets of the export format's own options.",
                                      {name, asked}));
            }
            if (const auto repeated = job.repeated.constFind(name); repeated != job.repeated.cend()) {
                QString dropped = repeated->dropped.join(QStringLiteral(", "));
                if (repeated->droppedCount > repeated->dropped.size())
                    dropped += QStringLiteral(", \u2026");
                tell(Labels::text("jobkeyrepeated", "The key \"^1\" is given more than once: the job takes the last, "
                                                    "^2, not ^3.",
                                  {name, shown(repeated->used), shown(dropped)}));
            }
        }
        for (const QString &name : job.loose.keysWithoutValue)
            tell(Labels::text("jobkeywithoutvalue", "The key \"^1\" has no value after it; the job does not use it.",
                              {shown(name)}));
        for (const QString &value : job.loose.unkeyedValues)
            tell(Labels::text("jobvaluewithoutkey", "The value ^1 has no key before it; the job does not use it.",
                              {shown(value)}));
        if (job.loose.unkeyedCount > job.loose.unkeyedValues.size())
            tell(Labels::text("jobvalueswithoutkeymore", "^1 more values have no key before them; the job does not "
                                                         "use them.",
                              {QString::number(job.loose.unkeyedCount - job.loose.unkeyedValues.size())}));
        // A file of thousands of keys is told in a few lines.
        constexpr qsizetype mostTold = 10;
        for (const QString &name : job.unknownKeys.first(std::min(job.unknownKeys.size(), mostTold)))
            tell(Labels::text("jobkeyunknown", "The key \"^1\" is no key of a job file; the job does not use it.",
                              {shown(name)}));
        if (job.unknownKeys.size() > mostTold)
            tell(Labels::text("jobkeysunknownmore", "^1 more keys are no keys of a job file; the job does not use them.",
                              {QString::number(job.unknownKeys.size() - mostTold)}));
    }
    std::function<void(const QString &)> teller()
    {
        return [this](const QString &message) { tell(message); };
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
std::shared_ptr<StoredDocumentFacts> documentOf(const ImportSession &import, const Preferences &preferences)
{
    auto document = std::make_shared<StoredDocumentFacts>();
    document->style = std::make_shared<Subtitle>(standardAt(import.frameRate()));
    document->title = import.documentTitle();
    document->titlesource = import.titles();
    document->titlelist = import.titlelist();
    document->style->framerate = ImportSession::rateNameOf(import.frameRate());
    document->exportformat = preferences.exportformat;
    if (const PictureFormat *pictures = PictureFormat::find(preferences.exportformat))
        document->titlefiles.suffix = pictures->extensionWith(preferences.tiffextension, preferences.pictextension);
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

Preferences JobRunner::preferencesOf(const Dictionary &preferences)
{
    Preferences stored = Preferences::pictureDefaults();
    using DictionaryExtensions::GetString;
    GetString(preferences, QStringLiteral("exportformat"), stored.exportformat);
    GetString(preferences, QStringLiteral("tiffextension"), stored.tiffextension);
    GetString(preferences, QStringLiteral("pictextension"), stored.pictextension);
    return stored;
}

JobRunner::Outcome JobRunner::run(const JobFile &job) const
{
    Run run;
    using E = JobRunner::Exit;
    using JobFileKeys::Stage;
    if (!job.loaded)
        return run.fail(E::JobFileFailed, jobFileFailure(job));
    if (run.refusesKinds(job))
        return run.done();
    run.tellUnused(job);

    // The formats, settings and paths the job names are checked before its
    // input is read: a job that cannot write reads nothing.
    auto import = std::make_unique<ImportSession>();
    import->setSplitDistance(application_.splitdistance);
    import->setEditDecisionLists(false);
    import->setHandOverTitles(true);
    import->setConvertOnce(true);
    const JobFileKeys::Step importing{job, import.get(), nullptr, run.teller()};
    if (run.refuses(Stage::ImportSetting, importing) || run.refuses(Stage::Input, importing))
        return run.done();

    ExportSession exporting;
    exporting.SetOneLineMessages(true);
    exporting.SetApplicationFacts(application_);
    const JobFileKeys::Step step{job, nullptr, &exporting, run.teller()};
    if (run.refuses(Stage::ExportFormat, step))
        return run.done();
    if (run.refuses(Stage::ExportSetting, step) || run.refuses(Stage::Output, step))
        return run.done();

    // --- Import ---------------------------------------------------------------
    // The session, with the file and its text, is gone before the export
    // starts; the export takes the converter's titles as they are where it
    // can, and their title-list text otherwise.
    std::shared_ptr<StoredDocumentFacts> document;
    {
        // A list longer than the export can hold is refused as soon as the
        // import has given more, not once it is done.
        const ExportFormat *target = ExportRegistry::row(job.exportlistformat);
        import->setMostTitles(target ? target->mostTitles : 0);
        const QString chosen = import->encoding();
        const ImportStatus imported = import->importFile(FileRef(QFileInfo(job.importpath).canonicalFilePath()));
        for (const QString &message : imported.messages)
            run.tell(message);
        if (!job.importtextencoding.isEmpty() && import->readAsRtf())
            run.tell(Labels::text("jobimportencodingrtf", "The input file ^1 is an RTF document, read in the character "
                                                          "codes it names: the import text encoding ^2 is not used.",
                                  {shown(job.importpath), quoted(chosen)}));
        else if (!job.importtextencoding.isEmpty() && import->readAsXmlUtf8() && import->readInName() != chosen)
            run.tell(Labels::text("jobimportencodingxmlutf8", "The input file ^1 declares no text encoding and is UTF-8, "
                                                              "which XML reads it as: the import text encoding ^2 is "
                                                              "not used.",
                                  {shown(job.importpath), quoted(chosen)}));
        else if (!job.importtextencoding.isEmpty() && !import->readsItsOwnCodes() && import->readInName() != chosen)
            run.tell(Labels::text("jobimportencodingnamed", "The input file ^1 names its own text encoding, ^2: the "
                                                            "import text encoding ^3 is not used.",
                                  {shown(job.importpath), quoted(import->readInName()), quoted(chosen)}));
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
                                         {shown(job.importpath), quoted(import->format())}));
        document = documentOf(*import, preferences_);
        import.reset();
        if (!holdsATitle(*document))
            return run.fail(E::ConversionFailed,
                            Labels::text("jobnotitles", "The conversion of ^1 gave no titles.", {shown(job.importpath)}));
        run.keep(document->titlesource);
    }

    // --- Export ---------------------------------------------------------------
    // A conversion that gave no titles says so whatever the format.
    const QString format = exporting.exporter()->GetLabel();
    if (exporting.exporter()->NeedsDocumentWindow())
        return run.fail(E::ExportFailed,
                        Labels::text("jobneedswindow", "The export format ^1 needs a document window's movie or export "
                                                       "folder, which a job has not: export it from the export window.",
                                     {quoted(format)}));
    exporting.SetDocument(std::move(document));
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
                        {quoted(job.file.name()), job.importpath,
                         quoted(job.asWritten(QStringLiteral("importformat"), job.importformat)), job.exportpath,
                         quoted(job.asWritten(QStringLiteral("exportformat"), job.exportlistformat))});
}

/*
 * Runs a chosen format over a copy of a document's facts and either keeps the bytes for a later
 * save or streams them straight into a file. SetFormat picks the exporter and resets the options,
 * the document comes from a window or from a shared object, and RunPreview loads all of it into
 * the exporter before calling its Export. Preview leaves the bytes in output_, which
 * ExportSession::Export then writes. The exporter objects live in the registry and are reused from
 * run to run, so what the caller lends them is taken back after each run.
 */
#include "export/ExportSession.h"

#include "export/ExportOptions.h"
#include "export/StoredDocumentFacts.h"
#include "export/TitleExporterQV.h"
#include "platform/Files.h"
#include "platform/Progress.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "platform/TextEncoding.h"
#include "support/DictionaryExtensions.h"
#include "style/Subtitle.h"
#include "titles/TitleSequence.h"

#include <QIODevice>

namespace {

void report(::Progress *progress, int value)
{
    if (progress)
        progress->report(value, 100, QString());
}

// What the user is told of a format that failed.
QString failureMessage(const QString &label, const QString &reason, qint32 title)
{
    // Only a positive title number is named: title 12 gives "failed at title 12", while 0 stands
    // for a failure tied to no title and takes the shorter text.
    if (title > 0)
        return Labels::text("exportfailedattitle", "The export as \"^1\" failed at title ^2: ^3",
                            {label, QString::number(title), reason});
    return Labels::text("exportfailed", "The export as \"^1\" failed: ^2", {label, reason});
}

// A text format's bytes read back in the encoding they were written in
// (UTF-8 without one, as ConvertText writes them).
QString textOf(const QByteArray &bytes, const Dictionary &options)
{
    QString name;
    DictionaryExtensions::GetString(options, QStringLiteral("textencoding"), name);
    const TextEncoding encoding = TextEncoding::named(name);
    return (encoding.isAvailable() ? encoding : TextEncoding::utf8()).decode(bytes);
}

} // namespace

ExportSession::ExportSession(std::span<const ExportFormat *const> formats) : registry_(formats) {}
ExportSession::~ExportSession() = default;

void ExportSession::SetFormat(const QString &label)
{
    format_ = registry_.find(label);
    // Emptied before the check, so that no option of the preceding format survives, even when the
    // label is unknown.
    dict_ = Dictionary();
    if (!format_)
        return;
    if (const std::optional<Dictionary> defaults = format_->GetDefaultDict())
        dict_ = *defaults;
    // Stores the format's own spelling of its label, since the lookup ignores case and the
    // caller's may differ.
    dict_.setValue(QStringLiteral("listformat"), format_->GetLabel());
    // Has to follow the defaults, because it looks for "applyoffset" in the new dictionary.
    SetOffset();
}

QStringList ExportSession::textEncodingList() const
{
    // Without a format, a temporary base exporter supplies the default list.
    return format_ ? format_->GetTextEncodingList() : TitleExporterQV().GetTextEncodingList();
}

QStringList ExportSession::lineEndingList()
{
    return TitleExporterQV::GetLineEncodingList();
}

bool ExportSession::fixesLineEnds() const
{
    if (!format_ || format_->IsBinary())
        return false;
    // Asks the format's defaults rather than dict_, so edited options cannot change the answer.
    const std::optional<Dictionary> defaults = format_->GetDefaultDict();
    return !defaults || !ExportOptions::isPresent(*defaults, QStringLiteral("lineending"));
}

bool ExportSession::writesRtf() const
{
    QString encoding;
    return format_ && !format_->IsBinary()
        && DictionaryExtensions::GetString(dict_, QStringLiteral("textencoding"), encoding)
        && Text::equalsIgnoreCase(encoding, QStringLiteral("Unicode RTF"));
}

void ExportSession::SetDocument(QObject *owner, const ExportDocumentFacts *document)
{
    // document() prefers stored_, so a stored document left here would hide the window's.
    stored_.reset();
    window_.set(owner, document);
    SetOffset();
}

void ExportSession::SetDocument(std::shared_ptr<const ExportDocumentFacts> document)
{
    window_.clear();
    stored_ = std::move(document);
    SetOffset();
}

void ExportSession::ClearDocument()
{
    window_.clear();
    stored_.reset();
}

const ExportDocumentFacts *ExportSession::document() const
{
    return stored_ ? stored_.get() : window_.get();
}

std::optional<QString> ExportSession::SetOffset()
{
    const ExportDocumentFacts *facts = document();
    if (!facts || !ExportOptions::isPresent(dict_, QStringLiteral("applyoffset")))
        return std::nullopt;
    // Replaces whatever "applyoffsetvalue" held, so an offset typed by the user does not survive a
    // change of format or document.
    const QString text = offsetFieldText(*facts->documentStyle(), facts->movieOffsetText());
    dict_.setValue(QStringLiteral("applyoffsetvalue"), text);
    return text;
}

QString ExportSession::offsetFieldText(const Subtitle &style, const QString &movieOffset)
{
    TimeCode offset = style.GetTimeCode();
    offset.SetText(movieOffset);
    // A movie offset of 01:00:00:00 becomes -01:00:00:00; zero gets no sign.
    return offset.GetFrames() != 0 ? u'-' + offset.GetText() : offset.GetText();
}

QString ExportSession::documentNameOf(const QString &windowTitle)
{
    // The suffix is four characters long: "film.crn" gives "film", and "film.crn.crn" gives
    // "film.crn".
    return Text::endsWithIgnoreCase(windowTitle, QStringLiteral(".crn")) ? windowTitle.chopped(4)
                                                                          : windowTitle;
}

ExportSession::Result ExportSession::Preview(const CancelToken *cancel, ::Progress *progress, bool withText)
{
    Result result = RunPreview(TakeSnapshot(), cancel, progress, withText);
    tellRun(result);
    return result;
}

// RunPreview fills in the warnings only after the format has returned, so a run that threw brings
// its message alone.
void ExportSession::tellRun(const Result &result)
{
    Interaction &ui = Interaction::current();
    if (!result.message.isEmpty())
        ui.message(result.message);
    for (const QString &warning : result.warnings)
        ui.message(warning);
}

std::shared_ptr<const StoredDocumentFacts> ExportSession::TakeSnapshot() const
{
    const ExportDocumentFacts *facts = document();
    return facts ? StoredDocumentFacts::copyOf(*facts) : nullptr;
}

ExportSession::Result ExportSession::RunPreview(
    const std::shared_ptr<const StoredDocumentFacts> &snapshot, const CancelToken *cancel,
    ::Progress *progress, bool withText, QIODevice *stream)
{
    report(progress, 0);
    Result result;
    if (!format_ || !snapshot) {
        result.status = format_ ? Status::NoDocument : Status::NoFormat;
        // Reported even though nothing ran, so that a progress display started at 0 comes to its
        // end.
        report(progress, 100);
        return result;
    }
    TitleExporterQV &exporter = *format_;
    const QString label = exporter.GetLabel();
    previewed_ = &exporter;
    // Cleared before the run, so that after a failure canExport() cannot offer the bytes of an
    // earlier preview.
    output_.clear();
    try {
        // The run works on the snapshot: its own style, facts and titles.
        exporter.myprogress = progress;
        exporter.cancel = cancel;
        exporter.style = std::make_shared<Subtitle>();
        exporter.style->clone(*snapshot->style);
        exporter.document = snapshot->file;
        exporter.documentname = documentNameOf(snapshot->title);
        // New titles, parsed as the editor hands them out, one at a time.
        exporter.titles = snapshot->titles();
        exporter.documentfacts = snapshot;
        exporter.application = application_;
        exporter.dict = dict_;
        exporter.stream = stream;
        result.bytes = exporter.Export();
        result.binary = exporter.IsBinary();
        // A file of titles without one is no file: nothing to save.
        const bool empty = exporter.WroteNoTitle() || (stream ? stream->pos() == 0 : result.bytes.isEmpty());
        // Bytes may exist here without any title, such as a bare header; clearing them keeps
        // output_ empty and canExport() false.
        if (empty)
            result.bytes.clear();
        else if (!result.binary && withText)
            result.text = textOf(result.bytes, dict_);
        result.status = empty ? Status::Empty : Status::Done;
        result.warnings = exporter.warnings;
        output_ = result.bytes;
    } catch (const ExportError &error) {
        // A cancel arrives as an ExportError too, but gets no message, so the user is not told of
        // an error.
        result.status = error.isCancel() ? Status::Cancelled : Status::Failed;
        if (!error.isCancel())
            result.message = failureMessage(label, error.message(), error.title());
    } catch (const std::exception &error) {
        result.status = Status::Failed;
        result.message = failureMessage(label, QString::fromUtf8(error.what()), 0);
    } catch (...) {
        // Nothing may escape from here: on a worker thread an uncaught exception would end the
        // program, and the resets below would be skipped.
        result.status = Status::Failed;
        result.message = failureMessage(label, Labels::text("exportunknownerror", "unknown error"), 0);
    }
    // These three belong to the caller and may be gone once the run is over, while the exporter
    // lives on.
    exporter.myprogress = nullptr;
    exporter.cancel = nullptr;
    exporter.stream = nullptr;
    report(progress, 100);
    return result;
}

FileChoice ExportSession::saveChoice() const
{
    FileChoice choice;
    if (!previewed_)
        return choice;
    // Taken from previewed_ and not format_, because another format may have been chosen since the
    // bytes were made.
    choice.prompt = Labels::text("exportsaveprompt", "Save the Export as ^1", {previewed_->GetLabel()});
    choice.folder = previewed_->GetDefaultPath();
    choice.name = previewed_->GetDefaultName();
    choice.acceptCaption = Labels::text("exportexport", "Export");
    return choice;
}

ExportSession::Result ExportSession::Export(const FileRef &file)
{
    Result result;
    if (!canExport()) {
        result.status = Status::NothingToSave;
        return result;
    }
    Interaction &ui = Interaction::current();
    // The dialog appears only when no file was given, so a null file after this line means that
    // the user cancelled it.
    result.file = file.isNull() ? ui.chooseSaveFile(saveChoice()) : file;
    if (result.file.isNull()) {
        ui.beep();
        result.status = Status::Cancelled;
        return result;
    }
    // Mac creator and type codes have no place in this file system.
    const Files::SaveResult saved = Files::save(result.file, output_);
    if (!saved) {
        tellSaveFailure(result, saved);
        return result;
    }
    result.status = Status::Done;
    return result;
}

ExportSession::Result ExportSession::PreviewInto(const FileRef &file)
{
    Result result;
    const std::shared_ptr<const StoredDocumentFacts> snapshot = TakeSnapshot();
    const Files::SaveResult saved = Files::save(file, [&](QIODevice &out) {
        // Only a Done run lets the save complete; an empty, failed or cancelled one returns false,
        // which stops it and leaves the old file in place.
        result = RunPreview(snapshot, nullptr, nullptr, false, &out);
        return result.status == Status::Done;
    });
    // If the save was refused before the run began, output_ still holds the last preview; clearing
    // it leaves nothing to export either way.
    output_.clear();
    result.file = file;
    // A run that wrote nothing or failed is its own answer (its writing was
    // stopped); a save refused before it ran, or one whose writes failed, is
    // the file's, and a write that failed is what stopped the run.
    const bool fileFailed = !saved && !saved.stopped;
    // The write error is what the user should read, so the run's own message is dropped before
    // tellRun and tellSaveFailure sets the real one.
    if (fileFailed)
        result.message.clear();
    tellRun(result);
    if (fileFailed)
        tellSaveFailure(result, saved);
    return result;
}

void ExportSession::tellSaveFailure(Result &result, const Files::SaveResult &saved) const
{
    result.status = Status::Failed;
    // "Could not create" is for a file that never came to be; a write
    // that fails later says only what stopped it.
    const QString path = oneLine_ ? Text::oneLine(result.file.path()) : result.file.path();
    // With the error "disk full", the path a.txt becomes "a.txt: disk full"; without an error text
    // the path stands alone.
    const QString place = path + (saved.error.isEmpty() ? QString() : QStringLiteral(": ") + saved.error);
    if (saved.created)
        result.message = Labels::text("exportcouldnotwrite", "Could not write ^1", {place});
    else if (oneLine_)
        result.message = Labels::text("exportcouldnotcreatefile", "Could not create ^1", {place});
    else
        result.message = Labels::text("exportcouldnotcreate",
                                      "ExportWindow.Export error: Could not create BinaryStream\n^1", {place});
    Interaction::current().message(result.message);
}

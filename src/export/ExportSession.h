#pragma once

#include "export/ExportApplicationFacts.h"
#include "export/ExportRegistry.h"
#include "monitor/DocumentLink.h"
#include "platform/FileRef.h"
#include "platform/Interaction.h"
#include "platform/Value.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CancelToken;
class QIODevice;
namespace Files {
struct SaveResult;
}
class ExportDocumentFacts;
class Progress;
class StoredDocumentFacts;
class Subtitle;
class TitleExporterQV;

// One export run as the export window and the job runner drive it: the
// chosen format with its options dictionary, the chosen document, Preview
// (compute the file) and Export (save exactly the file last previewed).
// Each session has its own registry, so each has its own exporter objects.
//
// Everything the user is told goes through Interaction (the save dialog, the
// beep of a cancelled dialog, the message of a failure); each result carries
// the same message for callers that log. Runs on the caller's thread.
class ExportSession {
public:
    enum class Status {
        NoFormat,    // no format chosen: nothing happened
        NoDocument,  // no document chosen: nothing happened
        Empty,       // the format produced no bytes: nothing to save
        Done,        // Preview: bytes to save; Export: the file was written
        Failed,      // the format or the save failed; message says why
        Cancelled,   // the cancel token stopped the run, or the dialog was cancelled
        NothingToSave,
    };

    struct Result {
        Status status = Status::NoFormat;
        QByteArray bytes;   // Preview: the file's bytes
        bool binary = false; // Preview: the format writes binary (shown as a hex dump)
        QString text;        // Preview of a text format: the bytes read in their encoding
        QString message;     // Failed: what the user was shown
        QStringList warnings; // Preview: what the format had to say of a file it made
        FileRef file;        // Export: the file written
    };

    // A session over the registered formats; tests may give rows of their own.
    explicit ExportSession(std::span<const ExportFormat *const> formats = ExportRegistry::rows());
    ~ExportSession();

    // --- Format and options -----------------------------------------------
    QStringList formatLabels() const { return registry_.labels(); }
    // Chooses the format by label (ignoring case). The options become a new
    // dictionary: the format's defaults (or empty) and "listformat" = the
    // label; for a label that is no format, an empty one and no format. Then
    // SetOffset.
    void SetFormat(const QString &label);
    // The chosen format's exporter; nullptr for none.
    TitleExporterQV *exporter() const { return format_; }
    // The options dictionary itself: edits reach the next preview.
    Dictionary options() const { return dict_; }
    // The encoding menu's rows: the chosen format's list, or the default list.
    QStringList textEncodingList() const;
    // The line-ending menu's rows.
    static QStringList lineEndingList();
    // Whether the chosen format writes text whose line ends its own rules
    // fix, whatever line ending is chosen: it takes no "lineending" option.
    bool fixesLineEnds() const;
    // Whether the chosen encoding, "Unicode RTF", makes the text an RTF
    // document, whose paragraphs end as RTF's do whatever line ending is
    // chosen.
    bool writesRtf() const;

    // --- Document ---------------------------------------------------------
    // A document window, held weakly: once owner is gone there is no document.
    void SetDocument(QObject *owner, const ExportDocumentFacts *document);
    // A document without a window (a job, a test), shared.
    void SetDocument(std::shared_ptr<const ExportDocumentFacts> document);
    void ClearDocument();
    // The chosen document; nullptr for none.
    const ExportDocumentFacts *document() const;
    // When the format has the "applyoffset" option and a document is chosen,
    // writes minus the document's movie offset into "applyoffsetvalue" and
    // returns that text ("-" and the timecode, or the zero timecode alone).
    std::optional<QString> SetOffset();
    // The text SetOffset derives from a movie offset at the style's rate.
    static QString offsetFieldText(const Subtitle &style, const QString &movieOffset);

    void SetApplicationFacts(const ExportApplicationFacts &facts) { application_ = facts; }
    // For a job, whose messages are lines of a log: a failed save is told on
    // one line naming the file and the reason, without the window's heading.
    void SetOneLineMessages(bool oneLine) { oneLine_ = oneLine; }

    // --- Run ----------------------------------------------------------------
    // Runs the chosen format over a snapshot of the chosen document with the
    // options dictionary and keeps its bytes for Export. Progress gets 0 at
    // the start, what the format reports, and 100 at the end. A failure or a
    // cancel keeps nothing to save. Without a format or a document nothing
    // changes. The failure's message and then each warning are told.
    // Without withText a text format's result has no text (a run nobody
    // looks at keeps no decoded copy of its bytes).
    Result Preview(const CancelToken *cancel = nullptr, ::Progress *progress = nullptr, bool withText = true);
    // Preview in its two halves, for a caller that runs the format on a
    // worker thread. TakeSnapshot, on the thread that owns the document,
    // copies the chosen document (nullptr for none). RunPreview runs the
    // format over it on any thread while nothing else uses the session, and
    // tells nobody of a failure: the caller shows the result's message. Given
    // a stream, the format writes its output to it as it goes and the result
    // holds no bytes.
    std::shared_ptr<const StoredDocumentFacts> TakeSnapshot() const;
    Result RunPreview(const std::shared_ptr<const StoredDocumentFacts> &snapshot,
                      const CancelToken *cancel = nullptr, ::Progress *progress = nullptr,
                      bool withText = true, QIODevice *stream = nullptr);
    // Saves the bytes of the last preview, byte for byte and atomically, to
    // file; a null file asks for one with the save dialog of saveChoice().
    // A failed save leaves an existing file as it was.
    Result Export(const FileRef &file = {});
    // Preview and Export in one, for a run that does not look at the
    // output (a job): the format's output goes to the file as it is made,
    // atomically, so it never stands whole in memory. An empty output
    // writes nothing and leaves the file as it was. The result has no bytes;
    // its message and warnings are told as Preview's and Export's are.
    Result PreviewInto(const FileRef &file);
    // The save dialog for the last previewed format: its folder, suggested
    // name and label as prompt, and the caption "Export".
    FileChoice saveChoice() const;
    // There are bytes to save.
    bool canExport() const { return previewed_ && !output_.isEmpty(); }
    // The exporter of the last preview that found a document; nullptr until one.
    TitleExporterQV *previewedExporter() const { return previewed_; }

    // The document's name for a window title: a final ".crn" cut off once.
    static QString documentNameOf(const QString &windowTitle);

private:
    ExportRegistry registry_;
    TitleExporterQV *format_ = nullptr;
    Dictionary dict_;
    DocumentLink<const ExportDocumentFacts> window_;
    std::shared_ptr<const ExportDocumentFacts> stored_;
    ExportApplicationFacts application_;
    TitleExporterQV *previewed_ = nullptr;
    QByteArray output_;
    bool oneLine_ = false;

    // A run's message and warnings, told.
    static void tellRun(const Result &result);
    // The result's message for a save that failed, told.
    void tellSaveFailure(Result &result, const Files::SaveResult &saved) const;
};

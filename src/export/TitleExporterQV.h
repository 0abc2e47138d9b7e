#pragma once

#include "document/ExportDocumentFacts.h"
#include "export/ExportApplicationFacts.h"
#include "export/ExportError.h"
#include "export/ExportFormat.h"
#include "export/TextOutput.h"
#include "export/UncodedCharacters.h"
#include "export/RunOnTimes.h"
#include "export/TitleTally.h"
#include "export/UnreadableTime.h"
#include "platform/FileRef.h"
#include "platform/TextEncoding.h"
#include "platform/TextPieces.h"
#include "platform/Value.h"
#include "timecode/TimeCode.h"
#include "timecode/TimecodeDigits.h"
#include "titles/TitleSequence.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

class QIODevice;

class CancelToken;
class OneTitle;
class Progress;
class Subtitle;

// The base class of every subtitle list format, and the contract between the
// formats and whatever runs them (ExportSession for the export window and the
// job runner, the converter window for the formats that also read).
//
// Writing a format
// ----------------
// One file, src/export/<Class>.cpp, reading top to bottom as its format: the
// class, its row and its writer. The row (an ExportFormat, declared in its
// file and in ExportRegistry.cpp, which lists it) states the label, the
// suggested name's extension and the default options; the class hands it to
// the base's constructor, and the base answers GetLabelEvent,
// GetDefaultNameEvent and GetDefaultDictEvent from it. A class that other
// code uses keeps a header, src/export/<Class>.h; otherwise it is declared in
// its .cpp, inside an unnamed namespace, and only its row is seen from
// outside. Override the hooks (protected, below) the
// format needs; every hook has a default answer and the calling operations
// supply the fall-backs:
//   ExportEvent           a writer: the whole file as bytes
//   IsBinaryEvent, GetCreatorEvent, GetTypeEvent, GetDefaultPathEvent,
//   GetTextEncodingListEvent, NeedsDocumentWindowEvent
//                         only where the defaults do not fit
//   WritesTitlesOnlyEvent, WritesTitleEvent
//                         a file that is its titles: without one, no file
//   ImportEvent           a reader: empty `titles`, then fill it
//   ImportEventInPieces   a reader that reads its text as it comes, in pieces
//
// ExportEvent reads `titles`, `style`, `dict`, `documentname`, `documentfacts`
// (the document's facts; null without a document window) and `application`,
// and builds the file with the shared operations: GetTimeCode, GetOffset,
// TimeCodeOf and MovieTimeOf for times; GetLineEnding and TextFile (or
// ConvertText, WriteLines) for text, TextFile for a file that grows with the
// titles; IsTimed to skip untimed titles; ForEachTitle to walk the titles, so
// that a cancel stops the run and a failure names its title. Text formats
// return their text already encoded with its line ends; a binary format
// returns its bytes. To refuse input, throw ExportError with a clear message;
// never show a dialog.
//
// Offer the format by listing its row in the table of ExportRegistry.cpp, in
// the menu's order. Test it headless through ExportSession with a
// StoredDocumentFacts document.
class TitleExporterQV {
public:
    // A format without a row: no label, no options, the fall-back name.
    TitleExporterQV();
    virtual ~TitleExporterQV();

    TitleExporterQV(const TitleExporterQV &) = delete;
    TitleExporterQV &operator=(const TitleExporterQV &) = delete;

    // --- Properties: set by the caller before Export or Import --------------
    // The document's style, a copy owned by this run.
    std::shared_ptr<Subtitle> style;
    // The titles to write, or the titles a reader found. Titles made from
    // a text are parsed one at a time as they are asked for: walk them
    // with ForEachTitle, once.
    TitleSequence titles;
    // The options of this run: the caller's dictionary itself, not a copy.
    Dictionary dict;
    // The document's file; null for a document never saved.
    FileRef document;
    // The result of the last successful Export.
    QByteArray dumpstring;
    // What the last Export or Import has to tell the user without failing:
    // characters its encoding could not hold, blocks a reader skipped, and
    // the like. Each is said once.
    QStringList warnings;
    // The titles the last Import skipped because a time of theirs cannot be
    // read, in file order.
    QList<UnreadableTime> unreadabletimes;
    // The first title of the last Import with a time field past its range
    // read as running on, of each field.
    RunOnTimes runontimes;
    // The document's name: the window title without a final ".crn".
    QString documentname;
    // A timecode at the frame rate chosen for an import; none otherwise.
    std::optional<TimeCode> tc;
    // The document's export folder; set by Export from the document's facts.
    FileRef exportfolder;
    // The document's facts; null when the run has no document window.
    std::shared_ptr<const ExportDocumentFacts> documentfacts;
    // What the format may read of the application.
    ExportApplicationFacts application;
    // Where Progress reports, and the token ForEachTitle and Progress poll;
    // either may be null. Not owned.
    ::Progress *myprogress = nullptr;
    const CancelToken *cancel = nullptr;
    // The file the output is written to as it is made, for a run that saves
    // it at once (a job); Export then hands back no bytes, and a write it
    // does not take whole fails the run (ExportError with its errorString).
    // Null: the output is handed back whole. Not owned.
    QIODevice *stream = nullptr;

    // --- Calling operations -----------------------------------------------
    // Runs ExportEvent with the wait cursor and keeps its answer in
    // dumpstring; a failure propagates and leaves dumpstring as it was.
    // warnings starts empty and ends with what the run had to say, the
    // characters ConvertText could not encode among them.
    QByteArray Export();
    QString GetLabel() const;
    bool IsBinary() const;
    // The format needs what only a document window has, its movie or its
    // picture export folder, so a job cannot run it.
    bool NeedsDocumentWindow() const;
    // The last Export was of a format whose file is its titles and wrote
    // none of them: it has no output, whatever it put around them.
    bool WroteNoTitle() const { return WritesTitlesOnlyEvent() && written_ == 0; }
    // The hook's name, else documentname + " " + label.
    QString GetDefaultName() const;
    // The hook's folder, else the folder of `document`; null without either.
    FileRef GetDefaultPath() const;
    // The hooks' codes, else "ttxt" and "TEXT".
    QString GetCreator() const;
    QString GetType() const;
    // The format's default options (a new dictionary); none without options.
    std::optional<Dictionary> GetDefaultDict() const;
    // Runs ImportEvent, then joins the titles' blocks with one empty line
    // between them. warnings starts empty and ends with what the reader
    // had to say.
    QString Import(const QString &text);
    // Import of a text handed over in pieces, through ImportEventInPieces.
    QString Import(const TextPieces &text);

    // --- Encodings and line ends -----------------------------------------
    // CR, LF or CR LF for "lineending" "Macintosh", "Unix" or "Windows"; "".
    QString GetLineEnding() const;
    // The encodings the format writes, in menu order: the row's one
    // encoding, else the hook's names, else the eleven default names.
    QStringList GetTextEncodingList() const;
    static QStringList GetLineEncodingList();
    static QStringList GetFrameRateList();
    // text in the encoding of "textencoding" (internal UTF-8 without one),
    // UTF-16 after its byte order mark; for "Unicode RTF" the RTF document
    // of the unconverted text. A
    // character the encoding cannot hold is written as "?" and counted for
    // the run's warning.
    QByteArray ConvertText(const QString &text) const;

    // --- Services ------------------------------------------------------------
    // A zero timecode at the document's frame rate.
    TimeCode GetTimeCode() const;
    // The "applyoffset"/"applyoffsetvalue" offset; zero when none applies.
    TimeCode GetOffset() const;
    // Shows value (0 to 100) on the caller's progress; stops a cancelled run.
    void Progress(qint32 value) const;
    // The movie's file name; "" without a document window.
    QString GetMovieFileName() const;

    // The tag scanner over XML-like text. Positions count characters from 1
    // (0 means not found) and every search ignores letter case. GetNextItem
    // finds the next element named by tagpath ("outer/inner") whose start
    // tag at or after pos is "<name " (a blank after the name): content is
    // what lies between its ">" and the first "</name" after it, attributes
    // what follows the name up to that ">", and pos becomes the position of
    // that ">". On false nothing changes. Walk all elements from pos 0,
    // calling again with pos + 1.
    static bool GetNextItem(qint32 &pos, const QString &text, const QString &tagpath,
                            QString &content, QString &attributes);
    // The quoted value after the first occurrence of name; "" for any miss.
    static QString GetParameter(const QString &attributes, const QString &name);

protected:
    // The format of that row; the row outlives the exporter.
    explicit TitleExporterQV(const ExportFormat &format);

    // --- Hooks: override what the format needs --------------------------------
    virtual QByteArray ExportEvent() { return {}; }
    // The row's label.
    virtual QString GetLabelEvent() const;
    virtual bool IsBinaryEvent() const { return false; }
    virtual bool NeedsDocumentWindowEvent() const { return false; }
    // documentname + the row's extension; "" without one.
    virtual QString GetDefaultNameEvent() const;
    virtual FileRef GetDefaultPathEvent() const { return {}; }
    virtual QString GetCreatorEvent() const { return {}; }
    virtual QString GetTypeEvent() const { return {}; }
    // A new dictionary of the row's options; none without them.
    virtual std::optional<Dictionary> GetDefaultDictEvent() const;
    virtual void ImportEvent(const QString &) {}
    // The text whole, to ImportEvent, unless the format reads it as it comes.
    virtual void ImportEventInPieces(const TextPieces &text);
    // The format's own encoding names separated by ";"; "" keeps the default list.
    virtual QString GetTextEncodingListEvent() const { return {}; }
    // A format whose file is its titles: ForEachTitle counts each title
    // that WritesTitleEvent says it writes (by default, the timed ones),
    // and an export that wrote none is empty (WroteNoTitle). False (the
    // default): a format that writes more than titles.
    virtual bool WritesTitlesOnlyEvent() const { return false; }
    virtual bool WritesTitleEvent(const OneTitle &title) const { return IsTimed(title); }

    // --- Operations for the formats -----------------------------------------
    // The encoding of "textencoding" ("Unicode RTF" is UTF-8); null for a
    // missing option or a name outside the default list.
    TextEncoding GetTextEncoding() const;
    // Its name as the encoding menu has it; empty for none.
    QString GetTextEncodingName() const;
    // Typographic punctuation (ellipsis, dashes, curly and angle quotes,
    // primes, acute accent) as ASCII.
    static QString SimplifyText(const QString &text);
    // The lines joined by GetLineEnding, through ConvertText: the last step
    // of a text-list writer.
    QByteArray WriteLines(const QStringList &lines) const;
    // The file of a text-list writer, its lines joined by lineEnd: the bytes
    // ConvertText makes of the whole text, encoded as it is written.
    TextOutput TextFile(const QString &lineEnd) const;
    // A file in the program's own UTF-8, for a form that takes no encoding;
    // like TextFile, written to `stream` as it is made when there is one.
    TextOutput Utf8File(const QString &lineEnd) const;
    // A title text's lines, split at the program's line end (CR); an empty
    // text has no line at all.
    static QStringList SplitLines(const QString &text);
    // A timecode at the document's rate read from text (TimeCode::SetText),
    // with GetOffset added (wrapping at 24 hours) when withOffset is set.
    TimeCode TimeCodeOf(const QString &text, bool withOffset = false) const;
    // The run's rate and offset (GetTimeCode, GetOffset), read once for a
    // walk over the titles, whose every time would read them again.
    struct Clock {
        TimeCode rate;
        TimeCode offset;
    };
    Clock RunClock() const;
    // TimeCodeOf(text, true) through a clock read once.
    static TimeCode TimeCodeOf(const QString &text, const Clock &clock);
    // The clock time of a timecode text at rate (ClockTime: the frame's
    // count over the real speed, at every rate), as HH:MM:SS, separator and
    // perSecond parts of a second, rounded and padded with zeros to at
    // least `digits` digits. The text is read as TimeCode::SetText reads it,
    // wrapped into the day, so any stored text gives a time within range.
    static QString ClockTimeOf(const QString &timecode, const TimeCode &rate, const QString &separator,
                               qint32 perSecond, qint32 digits);
    // The same appended to out, for a writer that keeps one string from
    // title to title.
    static void AppendClockTime(QString &out, const QString &timecode, const TimeCode &rate, QStringView separator,
                                qint32 perSecond, qint32 digits);
    // The timecode at which the movie starts; zero without a document window.
    TimeCode GetMovieOffset() const;
    // A timecode text at the document's rate counted from the movie's first
    // frame: GetMovieOffset subtracted, wrapping round 24 hours.
    TimeCode MovieTimeOf(const QString &text) const;
    // The loaded movie's length in seconds and natural size; 0 without a
    // document window or a movie.
    double GetMovieDuration() const;
    qint32 GetMovieWidth() const;
    qint32 GetMovieHeight() const;
    // A timecode at the "framerate" chosen for an import (29.97 runs at
    // exactly 29.97); the document's rate for other names; none without it.
    std::optional<TimeCode> GetTimeCodeImport() const;
    // How the labels of a file being read count, at GetTimeCodeImport's
    // rate: a reader takes it once a file and reads every label by the one
    // rule of labels (TimecodeDigits::labelText); a title whose label it
    // refuses, past the day or no label, the reader skips and records in
    // unreadabletimes.
    TimecodeDigits::LabelRate ImportLabelRate() const;
    // How a title's two labels were read by ReadLabels.
    enum class LabelPoints { Read, NotSet, Refused };
    // The labels in and out of the title the reader numbers `number` (from
    // 1) and names by `line`, read by the one rule of labels at `labels`:
    // Read, in and out then the labels as a point holds them. Otherwise the
    // title goes to unreadabletimes, named by the label that fails: Refused
    // where the rule refuses one (the reader skips the title), else NotSet
    // where one holds no digit ("--:--:--:--", empty: the reader keeps the
    // title untimed), but Refused for a title that holds nothing to keep
    // (`empty`: no text, no picture).
    LabelPoints ReadLabels(QString &in, QString &out, TimecodeDigits::LabelRate labels, qsizetype number,
                           const QString &line, bool empty = false);

    // Appends a read title's text lines to it. An empty line that more lines
    // follow is left out: inside its block it would end the title there and
    // make the rest an untimed title of its own in the title-list text.
    static void AddTextLines(OneTitle &title, const QStringList &lines);

    // A title with both an in point and an out point.
    static bool IsTimed(const OneTitle &title);
    // Runs body(title) or body(title, index from 0) for every title in
    // order, each title made as its turn comes and gone after it. A set
    // cancel token stops the run before each title; a failure inside
    // becomes an ExportError that names the title.
    template <class Body>
    void ForEachTitle(Body body);

    // The style of the run; a run without one fails with NilObjectError.
    const Subtitle &requireStyle() const;

    // Adds a warning of this run (see warnings), once; an empty one is none.
    // Readers use it too.
    void Warn(const QString &message);

private:
    void stopWhenCancelled() const;
    // A title the walk is done with: among those whose cut text was read.
    void counted(const OneTitle &title, qint32 index);
    // Runs a reading hook with warnings and skipped titles emptied first,
    // then joins the titles' blocks.
    template <class Hook>
    QString ImportWith(Hook hook);
    bool IsUnicodeRtf() const;
    // Appends text encoded in encoding (UTF-8 for none) to bytes; each
    // character written as "?" is counted for the run's warning.
    void Encode(const TextEncoding &encoding, const QString &text, QByteArray &bytes) const;
    const ExportFormat *format_ = nullptr;
    mutable UncodedCharacters uncoded_;
    qsizetype written_ = 0; // titles of this Export that WritesTitleEvent counted
    // The titles whose cut text the run read, named once it is done.
    TitleTally cut_ = TitleTally::textCut();
};

template <class Body>
void TitleExporterQV::ForEachTitle(Body body)
{
    for (qint32 index = 0; index < qint32(titles.size()); ++index) {
        stopWhenCancelled();
        try {
            const std::shared_ptr<OneTitle> title = titles[index];
            if constexpr (std::is_invocable_v<Body &, OneTitle &, qint32>)
                body(*title, index);
            else
                body(*title);
            if (WritesTitlesOnlyEvent() && WritesTitleEvent(*title))
                ++written_;
            counted(*title, index);
        } catch (const ExportError &error) {
            if (error.isCancel() || error.title() != 0)
                throw;
            throw ExportError(error.message(), index + 1);
        } catch (const std::exception &error) {
            throw ExportError(QString::fromUtf8(error.what()), index + 1);
        }
    }
}

#pragma once

#include "import/ImportContent.h"
#include "import/ImportFormat.h"
#include "export/RunOnTimes.h"
#include "import/cEDL.h"
#include "import/UnusableTimes.h"
#include "import/cTitleList.h"
#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CancelToken;
class Progress;
class TimeCodeOld;

// The base of every import converter: one foreign title-list format each.
//
// Writing a converter (one file pair src/import/<Format>Converter.{h,cpp}):
//  - The format's row, defined in the converter's file and listed in
//    ImportFormats.cpp, holds its label, whether it is binary and any fixed
//    encoding; the constructor hands it to the base:
//      SubripConverter() : cTitlelistConverter(ImportFormats::subrip) {}
//  - A text format overrides DoConvert(text): the characters, decoded once,
//    every line end already CR, without the file's end (the line end after
//    its last line, trailing empty lines and lines of blanks:
//    Text::withoutTrailingBlankLines), which no format takes for a title or
//    its text. Index characters (code points, platform/Text), never UTF-8
//    bytes. It reads through a ReaderContext made at its start
//    (see ReaderContext.h): its split rules, its refusal, its end.
//    A binary format overrides DoConvertBinary(bytes): the file's bytes
//    unchanged; read them only through the bounds-checked byte reader.
//  - For each title: make a cTitle, fill eventnr (or filename(name)), start,
//    ende and lines, append it to titlelist.titles (file order). lines are
//    the file's text as it gives it (the dump escapes a line beginning with
//    "/"); a line meant as a command or comment of the title's block goes in
//    through addBlockLine. A title with times and no text is a title.
//  - In the record loop: ProgressStep(i, n); then `if (UserCancelled()) break;`
//    (the titles so far stay), or ReaderContext::Units, which does both. A
//    format that never changes a title once appended calls TitlesSettled()
//    after each, so that a job may take them as the run goes.
//  - A file that is not of the format: Refuse(why), never a dialog, text
//    and binary formats alike. A text's refusal fails the session's run
//    (ConversionRefused, nothing of the run kept); a binary file's is told
//    as the run's one message, with no title and no edit list. ShowMessage
//    is for what the user is told about a file that was read (blocks
//    dropped, a damaged end).
//  - Times: Tc() (the session's calculator at `framerate`) and the
//    ConverterTime helpers; italics of RTF input: IsItalic / MakeItalic.
//  - Last step, also after a cancel: the context's Close for a text format;
//    a binary one ends with
//      CreateEDL(documentname.toUpper(), 0, titlelist.titles.size() - 1);
//
// The session sets documentname, framerate, tc, clipnames, makesedls, userencoding,
// charactercount, splitdistance and cancel before every Convert; everything
// else keeps its last value. A NilObjectError inside a run ends it with the
// support message and keeps the titles read so far; any other exception
// leaves Convert and fails the session's run.
class cTitlelistConverter {
public:
    // The format's row gives the label and whether the format is binary.
    explicit cTitlelistConverter(const ImportFormat &format);
    virtual ~cTitlelistConverter() = default;

    // The one line end of the text DoConvert receives, whatever the file had.
    static inline const QString lineEndCR = QStringLiteral("\r");

    // --- The result of the last run ---------------------------------------
    QList<cEDL> edls;
    cTitleList titlelist;

    // --- Settings handed over before each run ------------------------------
    QString documentname;       // the imported file's name, extension included
    double framerate = 0;       // the frame-rate text as a number (23.98 stays 23.98)
    TimeCodeOld *tc = nullptr;  // the session's calculator at that rate; not owned
    bool clipnames = false;     // edit events carry the title's first line
    bool makesedls = true;      // CreateEDL fills edls; off for a run that never reads them
    ::Progress *myprogress = nullptr; // the session's, for the run; none: Progress() does nothing
    const QString label;        // the format's name, from its row
    const bool binaryfile;      // the converter takes the file's bytes unchanged (the row's `binary`)
    TextEncoding userencoding;  // the encoding the content was read in (UTF-8 for UTF-16)
    qint32 charactercount = 0;  // characters per line of the style source, 72 without one
    qint32 splitdistance = 3;   // frames kept free between an out point and the next in point
    QString italicstring;       // italic map of RTF input: "I"/"P" per character; "" otherwise
    const CancelToken *cancel = nullptr; // the user's cancel request; none: never cancelled
    QStringList messages;       // what the last run asks to tell the user, in order
    // What the last run says of its titles whose times cannot be used
    // (UnusableTimes), counted before those with a point that cannot be
    // read are dropped; "" when none has such times.
    QString unusabletimes;
    // Set by a session that takes the titles as the run goes (a job's, which
    // makes no edit lists), so that a long list never stands in memory as
    // these titles beside the file's text: the run hands it the titles so
    // far whenever the converter has settled them (TitlesSettled), and those
    // left at its end, each time taking them out of titlelist, which the run
    // leaves empty. Titles whose points cannot be read are dropped first.
    std::function<void(cTitleList &titles)> settle;

    // Runs one conversion: a fresh titlelist, no edls, no messages, the
    // italic map stored; a binary converter gets the bytes unchanged, a text
    // converter the text with every line end made CR (UTF-16 content also
    // sets userencoding to UTF-8). Content handed over whole has its line
    // ends changed where it stands and is gone once the converter is done.
    void Convert(ImportContent content, const QString &italic);
    // Shows value (0 to 100) on myprogress when there is one.
    void Progress(qint32 value);
    // Appends one edit decision list of titles first..last (clipped to the list).
    void CreateEDL(const QString &name, qint32 first, qint32 last);
    // The first character of line that is not a digit, ".", ":" or ";"; "" when none.
    QString GuessFieldSeparator(const QString &line) const;
    // Whether the character at position (from 1) of the content is italic.
    bool IsItalic(qint32 position) const;

protected:
    // The hooks. A text format overrides DoConvert, a binary one DoConvertBinary.
    virtual void DoConvert(const QString &text);
    virtual void DoConvertBinary(const QByteArray &bytes);

    // Every line end (CR LF, LF, CR, CR CR LF) made CR: Text::fileToCR.
    QString ChangeSeparators(QString text) const;
    // The text with its italic runs in <i>...</i>; position is that of the
    // text's first character in the content.
    QString MakeItalic(const QString &text, qint32 position) const;

    // The record loop's progress: at every i that is a multiple of 10 (0
    // included), Progress(i x 66 / n + 33) truncated; n of 0 or less gives 33.
    void ProgressStep(qint32 i, qint32 n);
    // Whether the user has asked to stop; the loop then ends, keeping its titles.
    bool UserCancelled() const;
    // The titles so far are final: the run will change none of them again.
    // A format that only ever appends says so in its record loop.
    void TitlesSettled();
    // Ends the run: the file is not of this format (see the class note).
    [[noreturn]] static void Refuse(const QString &why);
    // A message for the user, shown by whoever drives the run.
    void ShowMessage(const QString &text);
    // Notes a time of title, about to be appended (or the last appended),
    // whose field past its range was read as running on; the run names the
    // first title of each field at its end. A title skipped for its times
    // is not noted.
    void NoteRunOn(const cTitle &title, const ClockTime::Reading &time, QStringView text, bool appended = false);
    void NoteRunOn(const cTitle &title, RunOnTimes::Field field, const QString &text, qint32 labels,
                   bool appended = false);
    // The timecode calculator; a NilObjectError when the session gave none.
    TimeCodeOld &Tc() const;

private:
    // The text readers' run frame paces, polls and reports for them.
    friend class ReaderContext;

    // Counts the titles so far and drops those with a point that cannot be read.
    void settleTimes();
    // Hands the titles to settle, unreadable points dropped first.
    void handOver();
    // Whether a title of the run so far has both points, a time that could
    // not be read or a point not set.
    bool anyTimed() const;

    qsizetype handedOver_ = 0;  // titles of the run handed over, dropped ones included
    RunOnTimes runOn_;          // of the run
    qsizetype dropped_ = 0;     // titles of the run dropped for their points
    qsizetype untold_ = 0;      // of those, the ones the tally does not name
    std::optional<UnusableTimes::Tally> tally_; // of the run, at tc's rate
    bool timedHandedOver_ = false;
};

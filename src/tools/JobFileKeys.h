#pragma once

#include "tools/JobFile.h"
#include "tools/JobRunner.h"

#include <QString>

#include <functional>
#include <span>

class ExportSession;
class ImportSession;

// The keys of a job file, one row each: the field JobFile reads it into and
// how, when JobRunner checks it, what the check does with the value and the
// exit status a refused value gives. The keys a run uses are the README's
// list of job keys, in the table's order.
namespace JobFileKeys {

// How a value is taken from the file; one of another kind leaves the field
// as it was (empty, false), and a run refuses it for a key it checks.
enum class Read {
    Text,    // a string, with the system's line ends
    Path,    // a string as written, then taken from the job file's folder
    Boolean, // <true/> or <false/>
};

// When a run checks a key. The stages come in this order, the keys of one
// stage in the table's; the first refusal ends the run.
enum class Stage {
    Kept,          // read and kept; a run does not use it
    ImportSetting, // applied to the import before its input is looked at
    Input,         // the input file, before it is read
    ExportFormat,  // chooses the exporter (whether a job can export it is checked next)
    ExportSetting, // applied to the chosen exporter's options
    Output,        // the output file, once the export is settled; the input is read after it
};

// What a check works on: the job, and the session of its stage.
struct Step {
    const JobFile &job;
    ImportSession *import = nullptr;    // in the import's stages
    ExportSession *exporting = nullptr; // in the export's
    std::function<void(const QString &)> tell; // a warning: the run goes on
};

// A Text or Path key's value as a run takes it, and in double quotes as a
// message shows it: a number in the file's own text (JobFile::asWritten).
struct Given {
    QString text;
    QString quoted;
};

// Applies a key's value to the step's session: the message of the refusal
// when it cannot, else the empty text. A Text or Path key's check is given
// its value; a Boolean key's reads its field from step.job.
using Check = QString (*)(const Step &step, const Given &value);

struct Key {
    const char *name;                  // in the file
    Read read;
    QString JobFile::*text = nullptr;  // a Text or Path key's field
    bool JobFile::*flag = nullptr;     // a Boolean key's field
    bool JobFile::*named = nullptr;    // a Path key's: the file gave a path that is not empty
    JobFile::WrittenPath JobFile::*written = nullptr; // a Path key's: the path as the file wrote it
    Stage stage = Stage::Kept;
    Check check = nullptr;             // a key a run uses has one
    JobRunner::Exit refused = JobRunner::Success; // the status of a refusal
};

std::span<const Key> all();
// The value a Text or Path key's check is given; empty ones for a Boolean key.
Given given(const JobFile &job, const Key &key);

// A value of the job file or a path as a message shows it: on one line,
// whatever it holds; quoted, in double quotes.
QString shown(const QString &text);
QString quoted(const QString &text);
// A size limit in whole megabytes.
QString megabytes(qint64 bytes);

} // namespace JobFileKeys

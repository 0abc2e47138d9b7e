#pragma once

#include "export/ExportApplicationFacts.h"
#include "platform/Value.h"
#include "shell/Preferences.h"

#include <QString>
#include <QStringList>

#include <memory>

struct JobFile;

// Runs a job without a window: the import through an ImportSession, the
// export of its result through an ExportSession, the output written only at
// the path the job names. Every failure stops the job; what the user is to
// be told goes through Interaction (the command line prints it, the desktop
// shows it), and the outcome carries it too.
class JobRunner {
public:
    // How a job ended; also the process's exit status for `--job`.
    enum Exit {
        Success = 0,
        JobFileFailed = 3,    // the job file is not an XML dictionary file
        SettingFailed = 4,    // a format, encoding, rate or line end no row has, or a value of another kind
        InputFailed = 5,      // the input file is missing or unreadable
        ConversionFailed = 6, // the conversion failed or gave no titles
        ExportFailed = 7,     // the export failed, was empty or could not be written
    };

    struct Outcome {
        Exit exit = Success;
        QStringList messages; // in the order they were told
        // The converted titles, still held: a caller that ends the process
        // after the run keeps the outcome and spends no time freeing them.
        std::shared_ptr<const void> titles;
        bool ok() const { return exit == Success; }
    };

    // The job's document takes its picture format and extension from
    // preferences, read when the job runs; they must outlive the runner.
    explicit JobRunner(ExportApplicationFacts application = {},
                       const Preferences &preferences = Preferences::pictureDefaults())
        : application_(application), preferences_(preferences)
    {
    }

    Outcome run(const JobFile &job) const;

    // What a job takes of the application's stored settings: the picture
    // format and extensions a new document window would start with.
    static Preferences preferencesOf(const Dictionary &preferences);

    // The text of the question asked before a job opened from the desktop runs.
    static QString confirmation(const JobFile &job);

private:
    ExportApplicationFacts application_;
    const Preferences &preferences_;
};

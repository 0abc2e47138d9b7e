#pragma once

#include "pictures/PictureExport.h"
#include "pictures/PictureExportTitle.h"
#include "pictures/PictureResult.h"

#include <QList>

#include <optional>

class CancelToken;
class Clock;
class Progress;
class SaveBatch;

// Renders and writes a list of titles on a pool of worker threads, one title
// per task. A title whose file cannot be made or written is passed over and
// the run goes on; a cancel, a render that broke off or a folder that takes
// no file at all stops it between titles: titles already being exported are
// finished, no further one starts (after a failure, none after the failing
// title in the list; those before it are exported, as they would be one
// after the other), and the files written stay. The pictures
// are saved aside and replace their old files together at the end of the
// run, after one sync for all of them. Titles named alike write the same
// file: the last of them in the list has it, as one after the other would,
// and those before it are not written but named once its file is in place
// (when it could not be written, neither could theirs: they are told so
// with its reason; when it never was, they are not written either).
class PictureExportRun {
public:
    // A title passed over: its number and why its file is missing.
    struct FailedFile {
        qint32 title = 0;
        PictureResult result; // names the file
    };

    // A title not written because a later title of the run wrote the same
    // file: its number, that of the title whose picture the file holds, and
    // the file's name.
    struct ReplacedFile {
        qint32 title = 0;
        qint32 by = 0;
        QString file;
    };

    struct Result {
        QList<qint32> exported;  // numbers of the titles written, in list order
        QList<qint32> remaining; // numbers not written nor passed over (a title that stopped the run first), in list order
        bool cancelled = false;
        qint32 failedTitle = 0;  // number of the title that stopped the run; 0 when none did
        // Its writer's result; Failed with no message when its render broke
        // off (the renderer reports its own failures).
        PictureResult failure;
        QList<FailedFile> failedFiles; // the titles passed over, in list order
        QList<ReplacedFile> replaced;  // in list order

        // Why the first title not written is missing: the failure that
        // stopped the run, else the first file not written, else the first
        // file another title replaced; "" when every title was written.
        QString firstReason() const;

        // Tells the user, once, what went wrong: the failure that stopped the
        // run, then the files not written, then the titles whose file a
        // later title replaced. GUI thread only.
        void report() const;
    };

    PictureExportRun(const PictureFormat &format, const FileRef &folder, const QString &prefix,
                     const QString &tiffextension, const QString &pictextension);

    // Worker threads of the run; every core by default. A run with few
    // descriptors to spare starts fewer, or none and exports on the calling
    // thread: a thread that finds no descriptor for its event loop's wakeup
    // ends the process.
    void setThreadCount(int threads);

    // Descriptors a thread takes for its event loop's wakeup: an eventfd, or
    // both ends of a pipe where the system has none.
    static constexpr int descriptorsPerThread = 2;

    // Blocks until the run ends. Progress gets (titles finished, titles, time
    // left) before the first title and after each finished one, in order;
    // cancel is read before each title starts. With too few descriptors to
    // spare for a single title, nothing is written and the run fails with
    // the reason.
    Result run(const QList<PictureExportTitle> &titles, const CancelToken &cancel,
               Progress *progress, const Clock &clock) const;

    // What run() would give for want of descriptors, were reserved more of
    // them taken first (a thread to run it on); nothing when it could export.
    std::optional<Result> refusal(const QList<PictureExportTitle> &titles, int reserved = 0) const;

private:
    // Descriptors one worker holds at once besides the batch's: a title's
    // files, and one for a font file it loads, the folder listed for
    // leftovers or the folder's probe after a failure.
    int descriptorsPerWorker() const;
    std::optional<Result> refusalWith(const QList<PictureExportTitle> &titles, int spare, int reserved) const;
    PictureResult exportOne(const PictureExportTitle &title, SaveBatch &batch) const;

    PictureExport exporter_;
    int threads_;
};

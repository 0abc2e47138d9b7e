#pragma once

#include "pictures/PictureExport.h"
#include "pictures/PictureExportTitle.h"
#include "pictures/PictureResult.h"

#include <QList>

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
// run, after one sync for all of them.
class PictureExportRun {
public:
    // A title passed over: its number and why its file is missing.
    struct FailedFile {
        qint32 title = 0;
        PictureResult result; // names the file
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

        // Tells the user, once, what went wrong: the failure that stopped the
        // run, then the files not written. GUI thread only.
        void report() const;
    };

    PictureExportRun(const PictureFormat &format, const FileRef &folder, const QString &prefix,
                     const QString &tiffextension, const QString &pictextension);

    // Worker threads of the run; every core by default.
    void setThreadCount(int threads);

    // Blocks until the run ends. Progress gets (titles finished, titles, time
    // left) before the first title and after each finished one, in order;
    // cancel is read before each title starts.
    Result run(const QList<PictureExportTitle> &titles, const CancelToken &cancel,
               Progress *progress, const Clock &clock) const;

private:
    PictureResult exportOne(const PictureExportTitle &title, SaveBatch &batch) const;

    PictureExport exporter_;
    int threads_;
};

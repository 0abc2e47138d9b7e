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
// per task. A cancel or the first failing title stops the run between
// titles: titles already being exported are finished, no further one starts,
// and the files written stay. The pictures are saved aside and replace their
// old files together at the end of the run, after one sync for all of them.
class PictureExportRun {
public:
    struct Result {
        QList<qint32> exported;  // numbers of the titles written, in list order
        QList<qint32> remaining; // numbers not exported (a failed title first), in list order
        bool cancelled = false;
        qint32 failedTitle = 0;  // number of the first failed title; 0 when none failed
        // Its writer's result; Failed with no message when its render broke
        // off (the renderer reports its own failures). Show it on the GUI thread.
        PictureResult failure;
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

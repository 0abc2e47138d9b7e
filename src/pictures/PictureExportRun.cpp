#include "pictures/PictureExportRun.h"

#include "pictures/PictureFile.h"
#include "pictures/TimeLeft.h"
#include "platform/CancelToken.h"
#include "platform/Clock.h"
#include "platform/Picture.h"
#include "platform/Progress.h"
#include "platform/Interaction.h"
#include "platform/SaveBatch.h"
#include "platform/SaveTemporary.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"

#include <QHash>
#include <QDir>
#include <QMutex>
#include <QTemporaryFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

PictureExportRun::PictureExportRun(const PictureFormat &format, const FileRef &folder,
                                   const QString &prefix, const QString &tiffextension,
                                   const QString &pictextension)
    : exporter_(format, folder, prefix, tiffextension, pictextension),
      threads_(QThread::idealThreadCount())
{
}

void PictureExportRun::setThreadCount(int threads)
{
    threads_ = std::max(1, threads);
}

namespace {

// A worker's frame and mask, kept from title to title: a render fills both
// before it draws, so nothing of an earlier title shows.
struct Frames {
    Picture frame;
    Picture mask;
};

// Whether a file can be made in folder at all: one made there under a
// unique name (and removed at once) could be opened.
bool takesFiles(const FileRef &folder)
{
    if (folder.isNull() || !folder.isFolder())
        return false;
    QTemporaryFile probe(QDir(folder.path()).filePath(QStringLiteral(".corantine-XXXXXX")));
    return probe.open();
}

Frames &framesOf(int width, int height)
{
    thread_local Frames frames;
    if (frames.frame.size() != QSize(width, height) || frames.mask.size() != QSize(width, height)) {
        frames.frame = Picture(width, height);
        frames.mask = Picture(width, height, Picture::Kind::Grey);
    }
    return frames;
}

// The titles (by index) whose file a later title of the list writes too,
// with that title's index and the file's name: a link is followed, as the
// save replaces what it leads to.
QHash<int, std::pair<int, QString>> laterTitlesOfTheSameFile(const PictureExport &exporter,
                                                              const QList<PictureExportTitle> &titles)
{
    QList<QList<std::pair<QString, QString>>> files(titles.size()); // target, name
    QHash<QString, int> last;
    for (int i = 0; i < titles.size(); ++i) {
        for (const FileRef &file : exporter.paths(titles[i].name)) {
            const QString target = SaveTemporary::resolvedTarget(file.path());
            files[i].append({target, file.name()});
            last.insert(target, i);
        }
    }
    QHash<int, std::pair<int, QString>> replaced;
    for (int i = 0; i < titles.size(); ++i) {
        for (const auto &[target, name] : std::as_const(files[i])) {
            if (const int by = last.value(target); by != i) {
                replaced.insert(i, {by, name});
                break;
            }
        }
    }
    return replaced;
}

} // namespace

int PictureExportRun::descriptorsPerWorker() const
{
    return exporter_.filesPerTitle() + 1;
}

std::optional<PictureExportRun::Result> PictureExportRun::refusal(const QList<PictureExportTitle> &titles,
                                                                  int reserved) const
{
    return refusalWith(titles, SaveBatch::spareDescriptors(), std::max(0, reserved));
}

std::optional<PictureExportRun::Result> PictureExportRun::refusalWith(const QList<PictureExportTitle> &titles,
                                                                      int spare, int reserved) const
{
    // The calling thread alone holds a title's files while the batch holds
    // one file at least, or one file more that it opens (a font file, the
    // folder's listing or probe) while it holds no title's.
    const int needed = descriptorsPerWorker() + reserved;
    if (titles.isEmpty() || spare >= needed)
        return std::nullopt;
    Result out;
    out.failedTitle = titles.first().number;
    for (const PictureExportTitle &title : titles)
        out.remaining.append(title.number);
    out.failure = PictureResult::failed(
        Labels::text("picturefewdescriptors",
                     "The pictures were not exported: the program may open only ^1 more files, and exporting a "
                     "title needs ^2. Close other documents or raise the limit of open files (ulimit -n).",
                     {QString::number(std::max(0, spare)), QString::number(needed)}));
    return out;
}

PictureResult PictureExportRun::exportOne(const PictureExportTitle &title, SaveBatch &batch) const
{
    // The DVD render forces its settings on the style, so each task has its own.
    Subtitle style;
    style.clone(*title.style);
    Frames &frames = framesOf(style.width, style.height);
    if (frames.frame.isNull() || frames.mask.isNull())
        return PictureResult::failed(PictureExport::notEnoughMemoryMessage());
    return exporter_.exportTitle(style, title.text, title.name, frames.frame, frames.mask, nullptr,
                                 &batch);
}

PictureExportRun::Result PictureExportRun::run(const QList<PictureExportTitle> &titles,
                                               const CancelToken &cancel, Progress *progress,
                                               const Clock &clock) const
{
    enum class State { NotRun, Written, FileFailed, Replaced, Failed };
    const int count = static_cast<int>(titles.size());
    QList<State> states(count, State::NotRun);
    QList<PictureResult> fileFailures(count);
    QMutex mutex;
    int finished = 0;
    // Titles from this index on are not started. A title that stops the run
    // stops only those after it: one before it would have been exported
    // before it, and whether its worker has come to it yet is chance.
    int limit = count;
    bool cancelled = false;
    int failedIndex = -1;
    PictureResult failure;

    const int spare = SaveBatch::spareDescriptors();
    if (std::optional<Result> refused = refusalWith(titles, spare, 0))
        return *refused;

    const qint64 start = clock.microseconds();
    if (progress)
        progress->report(0, count, QString());

    // Written first, such a title's picture would be replaced by the later
    // one's, whichever worker came to it when.
    const QHash<int, std::pair<int, QString>> replacedBy = laterTitlesOfTheSameFile(exporter_, titles);

    // Each thread the pool starts takes its wakeup, then holds what its
    // worker opens, while the batch holds the pictures written: the threads
    // take at most half of what is spare, the batch half of the rest. With
    // too few for one thread, the calling thread exports alone.
    const int perThread = descriptorsPerWorker() + descriptorsPerThread;
    const int threads = std::min({threads_, count, spare / 2 / perThread});
    const int workers = std::max(1, threads);
    SaveBatch batch(threads > 0 ? threads * perThread : descriptorsPerWorker());
    const auto exportAt = [&](int i) {
        {
            QMutexLocker lock(&mutex);
            if (!cancelled && cancel.isCancelled()) {
                cancelled = true;
                limit = 0;
            }
            if (i >= limit)
                return;
        }
        const bool replaced = replacedBy.contains(i);
        const PictureResult result = replaced ? PictureResult::written() : exportOne(titles[i], batch);
        // A file that cannot be made costs its title only, while the
        // folder still takes files.
        const bool passOver = !result.isWritten() && !result.file.isEmpty()
                              && takesFiles(exporter_.folder());
        QMutexLocker lock(&mutex);
        if (replaced) {
            states[i] = State::Replaced;
        } else if (result.isWritten()) {
            states[i] = State::Written;
        } else if (passOver) {
            states[i] = State::FileFailed;
            fileFailures[i] = result;
        } else {
            states[i] = State::Failed;
            limit = std::min(limit, i);
            if (failedIndex < 0 || i < failedIndex) {
                failedIndex = i;
                failure = result;
            }
            return;
        }
        ++finished;
        if (progress) {
            // The workers' first titles end together, after the time of one:
            // counted before they all have, the time left would be that of
            // a single worker. No estimate until the first round is in.
            const double elapsed = (clock.microseconds() - start) / 1e6;
            const bool roundIn = finished >= workers;
            progress->report(finished, count,
                             roundIn ? TimeLeft::text(elapsed, count, count - finished) : QString());
        }
    };
    if (threads > 0) {
        QThreadPool pool;
        pool.setMaxThreadCount(threads);
        for (int i = 0; i < count; ++i)
            pool.start([&exportAt, i] { exportAt(i); });
        pool.waitForDone();
    } else {
        for (int i = 0; i < count; ++i)
            exportAt(i);
    }

    // A picture that cannot replace its old file is a file not written.
    QHash<QString, QString> unreplaced;
    for (const SaveBatch::Failure &file : batch.commit())
        unreplaced.insert(file.file.path(), file.error);
    for (int i = 0; i < count && !unreplaced.isEmpty(); ++i) {
        if (states[i] != State::Written)
            continue;
        for (const FileRef &file : exporter_.paths(titles[i].name)) {
            const auto reason = unreplaced.constFind(file.path());
            if (reason == unreplaced.cend())
                continue;
            states[i] = State::FileFailed;
            fileFailures[i] = PictureResult::failedFile(
                file.name(), PictureFile::couldNotWriteMessage(file.name(), *reason));
            break;
        }
    }

    // A title left out for a later one of the same file was replaced only if
    // that one's file is in place now: one that could not be written was
    // not written for either of them, and one that never was (a cancel, the
    // run stopped before it, itself left out) leaves the earlier title not
    // written. From the last title back, so that a title left out for one
    // itself left out learns what became of the file.
    for (int i = count - 1; i >= 0; --i) {
        if (states[i] != State::Replaced)
            continue;
        const int by = replacedBy.value(i).first;
        if (states[by] == State::FileFailed) {
            states[i] = State::FileFailed;
            fileFailures[i] = fileFailures[by];
        } else if (states[by] != State::Written) {
            states[i] = State::NotRun;
        }
    }

    Result out;
    out.cancelled = cancelled;
    out.failure = failure;
    if (failedIndex >= 0) {
        out.failedTitle = titles[failedIndex].number;
        out.remaining.append(out.failedTitle);
    }
    for (int i = 0; i < count; ++i) {
        switch (states[i]) {
        case State::Written: out.exported.append(titles[i].number); break;
        case State::FileFailed: out.failedFiles.append({titles[i].number, fileFailures[i]}); break;
        case State::Replaced: {
            const auto &[by, file] = replacedBy.value(i);
            out.replaced.append({titles[i].number, titles[by].number, file});
            break;
        }
        case State::NotRun: out.remaining.append(titles[i].number); break;
        case State::Failed: // the one that stopped the run is first in remaining
            if (i != failedIndex)
                out.remaining.append(titles[i].number);
            break;
        }
    }
    return out;
}

namespace {

// Up to ten names joined, and how many more there are.
QString namedList(const QStringList &names)
{
    constexpr int named = 10;
    QString list = names.first(std::min<qsizetype>(named, names.size())).join(QStringLiteral(", "));
    if (names.size() > named)
        list = Labels::text("picturefilesandmore", "^1 and ^2 more", {list, QString::number(names.size() - named)});
    return list;
}

QString replacedMessage(const QList<PictureExportRun::ReplacedFile> &replaced)
{
    QStringList names;
    for (const PictureExportRun::ReplacedFile &file : replaced)
        names << Labels::text("picturefilereplacedby", "title ^1 by title ^2 (^3)",
                              {QString::number(file.title), QString::number(file.by), file.file});
    return Labels::text("picturefilesreplaced",
                        "These titles were not exported: a later title of the export writes the same picture "
                        "file, and its picture replaced theirs: ^1.",
                        {namedList(names)});
}

} // namespace

QString PictureExportRun::Result::firstReason() const
{
    if (!failure.message.isEmpty())
        return failure.message;
    if (!failedFiles.isEmpty())
        return failedFiles.first().result.message;
    if (!replaced.isEmpty())
        return replacedMessage(replaced.first(1));
    return {};
}

void PictureExportRun::Result::report() const
{
    failure.report();
    if (failedFiles.size() == 1) {
        failedFiles.first().result.report();
    } else if (!failedFiles.isEmpty()) {
        // One message for them all: the names, then the first one's reason.
        QStringList names;
        for (const FailedFile &file : failedFiles)
            names << file.result.file;
        Interaction::current().message(
            Labels::text("picturefilesfailed",
                         "^1 picture files could not be written, so their titles were not exported: ^2.\n\n"
                         "The first: ^3",
                         {QString::number(failedFiles.size()), namedList(names), failedFiles.first().result.message}));
    }
    if (!replaced.isEmpty())
        Interaction::current().message(replacedMessage(replaced));
}

#pragma once

#include "platform/FileRef.h"
#include "pictures/CropBox.h"
#include "pictures/PictureFormat.h"
#include "pictures/PictureResult.h"

#include <QList>
#include <QString>

class CancelToken;
class EventReceiver;
class OneTitle;
class Picture;
class RenderedBlock;
class SaveBatch;
class Subtitle;

// Writes the picture file(s) of one title in a document's format, into the
// export folder under prefix + the title's file name + the format's
// extension. One instance serves a whole run; write() may be called from
// several threads at once.
class PictureExport {
public:
    PictureExport(const PictureFormat &format, const FileRef &folder, const QString &prefix,
                  const QString &tiffextension, const QString &pictextension);

    // The export folder the files go into.
    const FileRef &folder() const { return folder_; }

    // Asked before each picture row, from the writing thread. Not owned.
    void setCancelToken(const CancelToken *token) { cancel_ = token; }

    // The files of the title named name, in the order they are written; empty
    // when the name would leave the folder.
    QList<FileRef> paths(const QString &name) const;
    // How many files a title's write holds open at once: its picture and,
    // for a PICT pair, its mask.
    int filesPerTitle() const;

    // Writes them from the rendered colour picture and mask; crop is the
    // title's crop box (used only where the format crops). With a batch the
    // files replace their old ones when the batch is committed. A title of
    // two files (a PICT pair) replaces both of its old files or neither.
    PictureResult write(const QString &name, const Picture &colour, const Picture &mask,
                        const CropBox &crop, SaveBatch *batch = nullptr) const;

    // One title: renderTitle(), then writeTitle().
    PictureResult exportTitle(Subtitle &style, const QString &text, const QString &name,
                              Picture &frame, Picture &mask, EventReceiver *receiver,
                              SaveBatch *batch = nullptr) const;
    // Renders text with style into frame and mask by the format's renderer
    // (the DVD renderer forces its settings on style). The receiver is told
    // between render stages (GUI thread only; may be null).
    RenderedBlock renderTitle(Subtitle &style, const QString &text, Picture &frame, Picture &mask,
                              EventReceiver *receiver) const;
    // Writes the files named name from a rendered title, cropped to the block
    // found. A render that failed gets no file and fails: with no message
    // when the renderer showed its own, with the renderer's message when it
    // ran off the GUI thread. The files go into the batch when one is given.
    PictureResult writeTitle(const RenderedBlock &found, const Subtitle &style, const QString &name,
                             const Picture &frame, const Picture &mask,
                             SaveBatch *batch = nullptr) const;

    // Shown when the pictures of a title cannot be made.
    static QString notEnoughMemoryMessage();

    // The name of a title's picture file: prefix + the title's file name +
    // suffix. Lists that name the pictures take their names from here too.
    static QString fileName(const QString &prefix, const QString &name, const QString &suffix);
    // The same with the prefix and suffix that the title carries.
    static QString fileNameOf(const OneTitle &title);

    // fileName inside folder, or a null reference when that is no plain name
    // of an item in folder (Files::safeChild) or when prefix + name is "",
    // "." or "..", which would make a hidden file.
    static FileRef picturePath(const FileRef &folder, const QString &prefix, const QString &name,
                               const QString &suffix);
    // Why picturePath refuses the name, for the user; "" when it does not, or
    // when the folder is missing (no fault of the name).
    static QString nameRefusal(const FileRef &folder, const QString &prefix, const QString &name,
                               const QString &suffix);

private:
    // A colour picture and its mask, saved together.
    PictureResult writePair(const QList<FileRef> &files, const Picture &colour, const Picture &mask,
                            const CropBox &crop, SaveBatch *batch) const;
    PictureResult writeOne(const FileRef &file, const Picture &picture, const Picture &mask,
                           const CropBox &crop, SaveBatch *batch) const;

    const PictureFormat &format_;
    FileRef folder_;
    QString prefix_;
    QString extension_;
    const CancelToken *cancel_ = nullptr;
};

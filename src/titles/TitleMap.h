#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "titles/TitleBlock.h"

#include <functional>
#include <optional>

// The per-title tables of a title list and its frame-to-title map. Entry i
// of every table belongs to title i + 1. The map's index is an absolute frame
// number at the document rate; a value n >= 1 means title n covers the
// frame, 0 a gap that ends where the successor (in list order) of the title
// before it begins, and -m a gap after which title m is the next in list order.
class TitleMap {
public:
    // Reads a timecode text as a frame count at the document rate.
    struct FrameReader {
        std::function<qint32(const QString &)> frames;
        double fps = 25.0; // whole-number nominal rate, for reading speeds
    };

    // Frames by which the map outgrows the out point that enlarged it.
    static constexpr int growth = 20000;

    // Brings the tables up to date with the blocks of the list; only changed
    // blocks are read, unless force is set. The frame map is rebuilt when force is set, the number
    // of titles changed, or a title's in or out frame changed. Returns whether
    // it was rebuilt. Offsets and reading speeds are current after every call;
    // readingSpeedsChanged() tells whether this call changed a reading speed.
    bool refresh(const QList<QStringView> &blocks, bool force, const FrameReader &reader);
    bool refresh(const QStringList &blocks, bool force, const FrameReader &reader);
    // The same after an edit that replaced `removed` blocks from `first` on
    // by `added`: only those are read, the others move with their entries.
    bool refresh(qsizetype first, qsizetype removed, const QList<QStringView> &added, const FrameReader &reader);

    int titlecount() const { return int(titlesources.size()); }

    // The lines the last read cut its block into (views into that text),
    // while entry i still holds that text; null otherwise.
    struct ReadLines {
        QString text;
        TitleBlock::LineViews lines;
        bool lineFeeds = false;
    };
    const ReadLines *lastRead(int i) const;
    bool readingSpeedsChanged() const { return speedsChanged_; }

    // The title holding a caret position (0 before the first title's start).
    int firstSelectedTitle(int caret) const;
    // The title holding the end of a selection (at least 1).
    int lastSelectedTitle(int selectionEnd) const;
    // Whether title n overlaps the selection from caret to selectionEnd.
    bool titleInSelection(int n, int caret, int selectionEnd) const;

    // Offset of block i (from 0) in the text, and its length in characters.
    int blockStart(int i) const { return titleselstarts[i] - info_[i].realstart; }
    int blockLength(int i) const { return info_[i].length; }

    int lastIndex() const { return int(titlemap.size()) - 1; }
    // The title whose text a selection at the frame goes to: the title there,
    // the title before a gap that leads into its successor, the next title
    // after any other gap; 0 outside the map.
    int selectionTitleAt(int frame) const;
    // The number of the title after the one at the frame (may be beyond the
    // list or below 1: an empty title); nothing outside the map.
    std::optional<int> nextTitleAt(int frame) const;
    // The first frame after the frame's run of equal entries; nothing for a
    // map without timed titles.
    std::optional<int> nextCut(int frame) const;
    // The last frame before the frame's run of equal entries, or 0.
    int previousCut(int frame) const;

    QList<qint32> titlemap{0};
    QStringList titlesources;
    QList<qint32> titleselstarts;
    QList<qint32> titletcstarts;
    QList<qint32> titletcends;
    QList<qint32> titletextstarts;
    QList<qint32> titlereadingspeed;

private:
    // The tables' entries of `removed` blocks from `first` on replaced by
    // those of `added`, each read unless unchanged and not forced.
    bool replaceBlocks(qsizetype first, qsizetype removed, const QList<QStringView> &added, bool force,
                       const FrameReader &reader);
    // What the tables keep of one block between updates.
    struct BlockInfo {
        int length = 0;      // characters
        int realstart = 0;   // selectable start within the block
        int textstart = 1;   // text start within the block, from 1
        bool timed = false;
    };

    // Takes one block's copy into its entry and reads it; returns whether
    // its frames changed.
    bool readBlock(int i, QStringView block, const FrameReader &reader);
    // Places the blocks from `from` on after the ones before it.
    void placeOffsets(qsizetype from = 0);
    bool fills(qsizetype i) const; // whether title i covers frames
    void rebuildFrames();
    void writeOrdered();
    void fillGaps();

    QList<BlockInfo> info_;
    bool speedsChanged_ = false;
    // The storage of the block text the last read replaced: once nothing
    // shares it, the next copy goes into it. Typing into a long line takes
    // turns between two buffers instead of making a new one at every key.
    QString spare_;
    // Kept so that the title shown after a key takes its content without
    // cutting a long line again.
    ReadLines lastRead_;
};

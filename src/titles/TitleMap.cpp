#include "titles/TitleMap.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"

#include <algorithm>
#include <cstdlib>

namespace {

// UTF-16 units from which a block's spare storage is made ready before it
// is needed.
constexpr qsizetype spareReadyFrom = qsizetype(1) << 20;

} // namespace

bool TitleMap::refresh(const QStringList &blocks, bool force, const FrameReader &reader)
{
    return refresh(QList<QStringView>(blocks.begin(), blocks.end()), force, reader);
}

bool TitleMap::refresh(const QList<QStringView> &blocks, bool force, const FrameReader &reader)
{
    return replaceBlocks(0, titlesources.size(), blocks, force, reader);
}

bool TitleMap::refresh(qsizetype first, qsizetype removed, const QList<QStringView> &added, const FrameReader &reader)
{
    return replaceBlocks(first, removed, added, false, reader);
}

bool TitleMap::replaceBlocks(qsizetype first, qsizetype removed, const QList<QStringView> &added, bool force,
                             const FrameReader &reader)
{
    const qsizetype count = added.size();
    speedsChanged_ = false;
    const auto resize = [&](auto &table) {
        if (count < removed)
            table.remove(first + count, removed - count);
        else if (count > removed)
            table.insert(first + removed, count - removed, {});
    };
    resize(titlesources);
    resize(titleselstarts);
    resize(titletcstarts);
    resize(titletcends);
    resize(titletextstarts);
    resize(titlereadingspeed);
    resize(info_);

    bool rebuild = force || count != removed;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = first + i;
        // A forced update reads every block again: the document rate may
        // have changed under unchanged texts.
        if (!force && i < removed && added[i] == titlesources[at])
            continue;
        if (readBlock(int(at), added[i], reader))
            rebuild = true;
    }
    placeOffsets(first);
    if (rebuild)
        rebuildFrames();
    return rebuild;
}

bool TitleMap::readBlock(int i, QStringView block, const FrameReader &reader)
{
    // The copy is read, not the block: a block of millions of characters is
    // read once, as it is copied. The lines kept of the last read share its
    // text, which would make the spare storage look taken.
    lastRead_ = {};
    TitleBlock::CopiedLines copied = TitleBlock::copyLines(block, spare_);
    std::swap(titlesources[i], spare_);
    // A long block gets its spare storage ready at once: written first at a
    // key, fresh storage would make the key wait while it is mapped.
    if (block.size() >= spareReadyFrom && spare_.capacity() < block.size())
        TitleBlock::prepareCopy(spare_, block.size());
    const TitleBlock::LineViews &lines = copied.lines;
    const TitleBlock::Timing timing = TitleBlock::timingOf(lines);
    const TitleBlock::Positions positions = TitleBlock::positionsOf(lines);

    BlockInfo &info = info_[i];
    info.length = copied.surrogates ? Text::length(titlesources[i]) : int(block.size());
    info.realstart = positions.realstart;
    // A block without a text line has its text start at its end, never at a
    // position taken over from another block.
    info.textstart = positions.textstart > 0 ? positions.textstart : info.length + 1;
    info.timed = !timing.in.isEmpty() && !timing.out.isEmpty();

    // An untimed title reads as frame 0 to 0, so it covers no frame and
    // never keeps the frames of the title that stood at its place before.
    const qint32 in = info.timed ? reader.frames(timing.in) : 0;
    const qint32 out = info.timed ? reader.frames(timing.out) : 0;
    const bool changed = in != titletcstarts[i] || out != titletcends[i];
    titletcstarts[i] = in;
    titletcends[i] = out;

    qint32 speed = 0;
    if (info.timed && in < out) {
        const int characters = Text::length(TitleBlock::withoutTags(TitleBlock::titleText(lines)));
        speed = Numbers::toInt32(double(characters) * reader.fps / double(out - in));
    }
    if (speed != titlereadingspeed[i])
        speedsChanged_ = true;
    titlereadingspeed[i] = speed;
    lastRead_ = {titlesources[i], std::move(copied.lines), copied.lineFeeds};
    return changed;
}

const TitleMap::ReadLines *TitleMap::lastRead(int i) const
{
    // Sharing the storage, the entry holds the very text: a text written
    // since would have left it.
    const QString &text = titlesources[i];
    return text.constData() == lastRead_.text.constData() && text.size() == lastRead_.text.size() ? &lastRead_
                                                                                                   : nullptr;
}

void TitleMap::placeOffsets(qsizetype from)
{
    const int separator = int(TitleListText::GetSep().size());
    int offset = from > 0 ? blockStart(int(from - 1)) + info_[from - 1].length + separator : 0;
    // Through the tables' storage: a keystroke in a long list places every
    // block after it.
    qint32 *selstarts = titleselstarts.data();
    qint32 *textstarts = titletextstarts.data();
    const BlockInfo *info = info_.constData();
    for (qsizetype i = from; i < info_.size(); ++i) {
        selstarts[i] = offset + info[i].realstart;
        textstarts[i] = offset + info[i].textstart - 1;
        offset += info[i].length + separator;
    }
}

bool TitleMap::fills(qsizetype i) const
{
    return info_[i].timed && 0 <= titletcstarts[i] && titletcstarts[i] < titletcends[i];
}

void TitleMap::rebuildFrames()
{
    // The map starts at frame 0 alone and grows to `growth` frames past each
    // out point beyond its end, in list order; its final size is known
    // before any title is entered. The buffer of the last build is reused.
    qint32 last = 0;
    bool ordered = true;
    qint32 previousOut = 0;
    for (qsizetype i = 0; i < info_.size(); ++i) {
        if (info_[i].timed && titletcends[i] > last)
            last = titletcends[i] + growth;
        if (fills(i)) {
            ordered = ordered && titletcstarts[i] >= previousOut;
            previousOut = titletcends[i];
        }
    }
    titlemap.resize(qsizetype(last) + 1);
    if (ordered) {
        writeOrdered();
        return;
    }
    titlemap.fill(0);
    qint32 *map = titlemap.data();
    for (qsizetype i = 0; i < info_.size(); ++i) {
        if (fills(i))
            std::fill(map + titletcstarts[i], map + titletcends[i], qint32(i + 1));
    }
    fillGaps();
}

void TitleMap::writeOrdered()
{
    // Titles in time order that do not overlap (the usual list): each gap
    // and each title written once, as fillGaps() would leave them.
    qint32 *map = titlemap.data();
    qsizetype at = 0;
    qint32 lastValue = 0;
    for (qsizetype i = 0; i < info_.size(); ++i) {
        if (!fills(i))
            continue;
        const qint32 value = qint32(i + 1);
        std::fill(map + at, map + titletcstarts[i], value == lastValue + 1 ? 0 : -(lastValue + 1));
        std::fill(map + titletcstarts[i], map + titletcends[i], value);
        lastValue = value;
        at = titletcends[i];
    }
    std::fill(map + at, map + titlemap.size(), -(lastValue + 1));
}

void TitleMap::fillGaps()
{
    // One pass over the raw frames: the map has millions of them.
    qint32 *map = titlemap.data();
    const qsizetype size = titlemap.size();
    qint32 last = 0;
    qsizetype gapStart = -1;
    for (qsizetype f = 0; f < size; ++f) {
        const qint32 v = map[f];
        if (v < 1) {
            map[f] = -(last + 1);
            if (gapStart < 0)
                gapStart = f;
            continue;
        }
        if (gapStart >= 0) {
            if (v == last + 1)
                std::fill(map + gapStart, map + f, 0);
            gapStart = -1;
        }
        last = v;
    }
}

int TitleMap::firstSelectedTitle(int caret) const
{
    // The starts rise strictly, so the first start beyond the caret is found
    // by bisection.
    return int(std::upper_bound(titleselstarts.begin(), titleselstarts.end(), caret) - titleselstarts.begin());
}

int TitleMap::lastSelectedTitle(int selectionEnd) const
{
    const int n = int(std::upper_bound(titleselstarts.begin(), titleselstarts.end(), selectionEnd)
                      - titleselstarts.begin());
    return n > 0 ? n : 1;
}

bool TitleMap::titleInSelection(int n, int caret, int selectionEnd) const
{
    const int count = int(titleselstarts.size());
    if (n < 0 || n > count)
        return false;
    const bool beforeNext = n == count || caret < titleselstarts[n];
    const bool afterStart = n == 0 || selectionEnd >= titleselstarts[n - 1];
    return beforeNext && afterStart;
}

int TitleMap::selectionTitleAt(int frame) const
{
    if (frame < 0 || frame >= lastIndex())
        return 0;
    for (int f = frame; f >= 0; --f) {
        if (titlemap[f] != 0)
            return std::abs(titlemap[f]);
    }
    return 1;
}

std::optional<int> TitleMap::nextTitleAt(int frame) const
{
    if (frame < 0 || frame >= lastIndex())
        return std::nullopt;
    if (titlemap[frame] >= 1)
        return titlemap[frame] + 1;
    int f = frame;
    while (titlemap[f] <= 0 && f < lastIndex())
        ++f;
    return titlemap[f];
}

std::optional<int> TitleMap::nextCut(int frame) const
{
    const int last = lastIndex();
    if (last < 1)
        return std::nullopt;
    int n = std::clamp(frame, 0, last - 1);
    const qint32 a = titlemap[n];
    while (n < last && titlemap[n] == a)
        ++n;
    return n;
}

int TitleMap::previousCut(int frame) const
{
    int n = std::clamp(frame, 0, lastIndex());
    const qint32 a = titlemap[n];
    while (n > 0 && titlemap[n] == a)
        --n;
    return n;
}

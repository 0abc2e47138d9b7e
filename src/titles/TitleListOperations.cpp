/*
 * Builds title objects from the text blocks of a title list and applies bulk edits to those
 * blocks: sorting, shifting, changing the frame rate and dropping flashes. The timing edits share
 * one path: a block is read into a temporary title on the given style, its in and out points are
 * recalculated as timecodes, and the title's source goes back into a copy of the list. The
 * caller's list is left as it was. Title numbers count from 1 and are checked before the first
 * block is touched.
 */
#include "titles/TitleListOperations.h"

#include "platform/OutOfBoundsError.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/OneTitle.h"
#include "titles/TitleListText.h"
#include "titles/TitleSequence.h"

#include <algorithm>

namespace TitleListOperations {

namespace {

void checkTitles(const QStringList &blocks, const QList<qint32> &titles)
{
    for (const qint32 n : titles) {
        if (n < 1 || n > blocks.size())
            throw OutOfBoundsError("title number outside the list");
    }
}

// A title on the style holding the block, with its timing read.
OneTitle timedTitle(const QString &block, const std::shared_ptr<Subtitle> &style)
{
    // The source goes in before the parse, which gets no text of its own and has only the title to
    // read from.
    OneTitle title(style);
    title.source = block;
    title.parseTimeCode();
    return title;
}

// A copy of prototype set from a timecode text.
TimeCode timecodeOf(const TimeCode &prototype, const QString &text)
{
    // The text is set on a clone, so it is read with the prototype's settings, such as its frame
    // rate, and the prototype stays unchanged.
    TimeCode timecode = prototype.Clone();
    timecode.SetText(text);
    return timecode;
}

} // namespace

std::shared_ptr<OneTitle> titleOf(const QString &block, qint32 number, const std::shared_ptr<Subtitle> &style,
                                  const TitleFiles &files)
{
    return titleOf(block, TitleBlock::read(block), number, style, files);
}

// For callers that have read the block already; content must come from this same block, as nothing
// here compares the two.
std::shared_ptr<OneTitle> titleOf(const QString &block, const TitleBlock::Content &content, qint32 number,
                                  const std::shared_ptr<Subtitle> &style, const TitleFiles &files)
{
    auto title = std::make_shared<OneTitle>(style, block, content);
    // A "/file" line names the picture; the default name is only needed
    // without one.
    if (!content.hasFileLine)
        title->SetItemFilename(number, true);
    title->prefix = files.prefix;
    title->suffix = files.suffix;
    title->exportfolder = files.exportfolder;
    return title;
}

QList<std::shared_ptr<OneTitle>> titlesFromBlocks(const QStringList &blocks,
                                                  const std::shared_ptr<Subtitle> &style,
                                                  const TitleFiles &files)
{
    QList<std::shared_ptr<OneTitle>> titles;
    // A blank block yields no title but still uses up its number: with the second of three blocks
    // blank, the titles are numbered 1 and 3.
    for (qsizetype k = 0; k < blocks.size(); ++k) {
        const QString block = Text::toCR(blocks[k]);
        if (!TitleListText::isBlankBlock(block))
            titles << titleOf(block, qint32(k + 1), style, files);
    }
    return titles;
}

QList<std::shared_ptr<OneTitle>> titlesFromText(const QString &text, const std::shared_ptr<Subtitle> &style,
                                                const TitleFiles &files)
{
    return TitleSequence::ofText(text, style, files).toList();
}

QStringList sourcesOf(const QList<std::shared_ptr<OneTitle>> &titles)
{
    QStringList blocks;
    for (const auto &title : titles)
        blocks << title->source;
    return blocks;
}

// Sorts by in point, compared as text, then by the block's own text. Keys that differ only in case
// fall back to an exact comparison, so the result does not depend on the order the blocks came in.
QStringList sortBlocks(const QStringList &blocks, const std::shared_ptr<Subtitle> &style)
{
    QStringList keys;
    for (const QString &block : blocks)
        keys << timedTitle(block, style).GetInPoint() + u'\n' + block;
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    QStringList sorted;
    // Cuts at the first line feed, so those inside the block survive: "00:00:02:00", a line feed
    // and "Hello" are cut after index 11, leaving "Hello".
    for (const QString &key : keys)
        sorted << key.mid(key.indexOf(u'\n') + 1);
    return sorted;
}

QStringList trimBlocks(const QStringList &blocks, const QList<qint32> &titles, const TimeCode &offset,
                       const std::shared_ptr<Subtitle> &style)
{
    checkTitles(blocks, titles);
    QStringList result = blocks;
    // Each turn reads from result, so a number listed twice is shifted twice.
    for (const qint32 n : titles) {
        OneTitle title = timedTitle(result[n - 1], style);
        TimeCode in = timecodeOf(offset, title.GetInPoint());
        in.Plus(offset);
        TimeCode out = timecodeOf(offset, title.GetOutPoint());
        out.Plus(offset);
        title.SetInOut(in.GetText(), out.GetText());
        result[n - 1] = title.source;
    }
    return result;
}

QStringList changeFrameRateBlocks(const QStringList &blocks, const QList<qint32> &titles,
                                  const QString &sourceRate, const QString &targetRate, bool constantTime,
                                  const QString &reference, const std::shared_ptr<Subtitle> &style)
{
    checkTitles(blocks, titles);
    TimeCode sourceTimecode;
    sourceTimecode.SetFps(sourceRate, false);
    TimeCode targetTimecode;
    targetTimecode.SetFps(targetRate, false);
    const TimeCode sourceReference = timecodeOf(sourceTimecode, reference);
    const TimeCode targetReference = timecodeOf(targetTimecode, reference);

    // Only the distance from the reference is converted: with reference 01:00:00:00, the point
    // 01:00:10:00 converts ten seconds, not the hour. The reference is therefore taken off at the
    // source rate and added back at the target rate.
    const auto converted = [&](const QString &point) {
        TimeCode timecode = timecodeOf(sourceTimecode, point);
        timecode.Minus(sourceReference);
        timecode.SetFps(targetRate, constantTime);
        timecode.Plus(targetReference);
        return timecode.GetText();
    };

    QStringList result = blocks;
    for (const qint32 n : titles) {
        OneTitle title = timedTitle(result[n - 1], style);
        title.SetInOut(converted(title.GetInPoint()), converted(title.GetOutPoint()));
        result[n - 1] = title.source;
    }
    return result;
}

// Removes titles lasting one frame or less and rewrites the points of those kept. The numbers must
// be ascending, since the loop walks them backwards.
QStringList cleanFlashBlocks(const QStringList &blocks, const QList<qint32> &titles,
                             const std::shared_ptr<Subtitle> &style)
{
    checkTitles(blocks, titles);
    const TimeCode document = style->GetTimeCode();
    QStringList result = blocks;
    // From the last number down, so the numbers still to come stay valid.
    for (auto it = titles.crbegin(); it != titles.crend(); ++it) {
        const qint32 n = *it;
        // Removals shorten the list, so a number that passed the first check can now lie past its
        // end, as with 3 listed twice for three blocks.
        if (n > result.size())
            throw OutOfBoundsError("title number outside the list");
        OneTitle title = timedTitle(result[n - 1], style);
        const TimeCode in = timecodeOf(document, title.GetInPoint());
        const TimeCode out = timecodeOf(document, title.GetOutPoint());
        // Without this, a title with both points at zero would have no duration and be removed as
        // a flash.
        const bool untimed = in.GetFrames() == 0 && out.GetFrames() == 0;
        // The duration within the day: a title over midnight is as long as it
        // shows, and one that ends before it begins is no flash but a mistake
        // the preflight reports.
        TimeCode duration = out.Clone();
        duration.Minus(in);
        if (untimed || duration.GetFrames() > 1) {
            title.SetInOut(in.GetText(), out.GetText());
            result[n - 1] = title.source;
        } else {
            result.removeAt(n - 1);
        }
    }
    return result;
}

// Where block n starts in the joined text, each earlier block counting with one separator. The
// first starts at 0; an n past the end gives the position after the last block and its separator.
int blockOffset(const QStringList &blocks, int n)
{
    const int separator = int(TitleListText::GetSep().size());
    int offset = 0;
    for (int k = 0; k < n - 1 && k < blocks.size(); ++k)
        offset += Text::length(blocks[k]) + separator;
    return offset;
}

} // namespace TitleListOperations

#pragma once

#include "platform/FileRef.h"
#include "titles/TitleBlock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class OneTitle;
class Subtitle;
class TimeCode;

// Operations on a title list as a list of blocks (title k + 1 in element k).
// They return the new blocks; the editor writes them back as one text
// replacement. Title numbers count from 1 and must name existing blocks: a
// number outside the list is an OutOfBoundsError, and then nothing is changed.
namespace TitleListOperations {

// What every title handed out carries for its picture file name.
struct TitleFiles {
    QString prefix;
    QString suffix;
    FileRef exportfolder;
};

// The title numbered `number` (from 1), parsed from its block (CR line
// ends) as the editor hands it out: its default file name, the files'
// prefix, suffix and export folder, and its output style.
std::shared_ptr<OneTitle> titleOf(const QString &block, qint32 number, const std::shared_ptr<Subtitle> &style,
                                  const TitleFiles &files);
// The same for a block whose content (TitleBlock::read) is already known.
std::shared_ptr<OneTitle> titleOf(const QString &block, const TitleBlock::Content &content, qint32 number,
                                  const std::shared_ptr<Subtitle> &style, const TitleFiles &files);

// One parsed title per non-blank block, in order; a blank block keeps its
// number (the default file names count it). Line ends become CR.
QList<std::shared_ptr<OneTitle>> titlesFromBlocks(const QStringList &blocks,
                                                  const std::shared_ptr<Subtitle> &style,
                                                  const TitleFiles &files = {});
// The same for a whole title-list text, as exporters and converters read it.
QList<std::shared_ptr<OneTitle>> titlesFromText(const QString &text, const std::shared_ptr<Subtitle> &style,
                                                const TitleFiles &files = {});

// The blocks of the titles, in the given order.
QStringList sourcesOf(const QList<std::shared_ptr<OneTitle>> &titles);

// The blocks ordered by in-point text; untimed blocks first; equal in points
// ordered by block text.
QStringList sortBlocks(const QStringList &blocks, const std::shared_ptr<Subtitle> &style);

// Moves the listed titles by an offset (sums wrap at 24 hours).
QStringList trimBlocks(const QStringList &blocks, const QList<qint32> &titles, const TimeCode &offset,
                       const std::shared_ptr<Subtitle> &style);

// Converts the listed titles from one frame rate to another around a
// reference timecode, keeping either the time or the frame count.
QStringList changeFrameRateBlocks(const QStringList &blocks, const QList<qint32> &titles,
                                  const QString &sourceRate, const QString &targetRate, bool constantTime,
                                  const QString &reference, const std::shared_ptr<Subtitle> &style);

// Removes the listed titles that last no more than one frame, their length
// taken within the day (out minus in, wrapped); an untimed title stays and
// gets a zero "/tc" line.
QStringList cleanFlashBlocks(const QStringList &blocks, const QList<qint32> &titles,
                             const std::shared_ptr<Subtitle> &style);

// Offset of the first character of block n (from 1) when the blocks are
// joined; 0 for n of 1 or less.
int blockOffset(const QStringList &blocks, int n);

} // namespace TitleListOperations

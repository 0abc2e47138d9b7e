/*
 * Edits lists of titles in place: reads an offset, copies time points between titles matched by
 * file name, and numbers or clears file names. Matching and numbering both fill a dictionary from
 * a whole list before they change a title.
 */
#include "tools/BatchOperations.h"

#include "platform/Text.h"
#include "platform/Value.h"
#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/OneTitle.h"

namespace BatchOperations {

TimeCode offsetFromText(const Subtitle &style, const QString &text)
{
    TimeCode offset = style.GetTimeCode();
    offset.SetText(QString(text).remove(u' '));
    return offset;
}

void updateTimecode(Titles &targets, const Titles &reference, bool removeUnreferenced)
{
    // Name -> position in reference; a later title of a name replaces an earlier one.
    Dictionary byName;
    for (qsizetype k = 0; k < reference.size(); ++k) {
        reference[k]->parseTimeCode();
        byName.setValue(reference[k]->GetFilename(), qint32(k));
    }
    // Going from the end keeps the positions still to be visited valid when a title is removed.
    for (qsizetype k = targets.size() - 1; k >= 0; --k) {
        OneTitle &title = *targets[k];
        title.parseTimeCode();
        const QString name = title.GetFilename();
        if (byName.hasKey(name)) {
            const OneTitle &match = *reference[byName.value(name).toInt32()];
            title.SetInOut(match.GetInPoint(), match.GetOutPoint());
        } else if (removeUnreferenced) {
            targets.removeAt(k);
        }
    }
}

void addFilenames(const Titles &titles)
{
    Dictionary inUse;
    // Names are gathered from the whole list first, so a number carried by a later title is not
    // given to an earlier one. With the names none, 0001, none, the unnamed titles get 0002 and
    // 0003.
    for (const auto &title : titles)
        inUse.setValue(title->filenamedefined, true);
    qint32 counter = 1;
    for (const auto &title : titles) {
        if (!title->filenamedefined.isEmpty())
            continue;
        while (inUse.hasKey(Text::format(counter, QStringLiteral("0000"))))
            ++counter;
        title->SetItemFilename(counter, false);
        inUse.setValue(title->filenamedefined, true);
    }
}

void removeFilenames(const Titles &titles)
{
    for (const auto &title : titles)
        title->SetFilename(QString());
}

} // namespace BatchOperations

/*
 * Counts the characters an export could not write and afterwards finds the titles that hold them.
 * The set answers which characters they were, the counter how often one was reported, so the two
 * sizes differ once a character repeats. The summary searches the titles anew, as no title number
 * is stored with a character.
 */
#include "export/UncodedCharacters.h"

#include "platform/Labels.h"
#include "titles/OneTitle.h"
#include "titles/TitleSequence.h"

void UncodedCharacters::add(char32_t character)
{
    characters_.insert(character);
    ++count_;
}

void UncodedCharacters::add(const QList<char32_t> &characters)
{
    for (const char32_t c : characters)
        add(c);
}

void UncodedCharacters::clear()
{
    characters_.clear();
    count_ = 0;
}

bool UncodedCharacters::isIn(const QString &text) const
{
    if (characters_.isEmpty())
        return false;
    // Compared as whole code points, so a character outside the basic plane, two QChars in the
    // string, is matched as one.
    for (const char32_t c : text.toUcs4())
        if (characters_.contains(c))
            return true;
    return false;
}

QString UncodedCharacters::summary(const TitleSequence &titles) const
{
    if (isEmpty())
        return {};
    qint32 holding = 0;
    qint32 first = 0;
    for (qint32 index = 0; index < qint32(titles.size()); ++index) {
        if (!isIn(titles[index]->GetTextWithStyle()))
            continue;
        // The index counts from 0, titles from 1: a first hit at index 4 is told as title 5.
        if (++holding == 1)
            first = index + 1;
    }
    const QString count = QString::number(count_);
    const QString at = QString::number(first);
    if (count_ == 1)
        return holding == 0 ? Labels::text("uncodedone", "1 character")
                            : Labels::text("uncodedoneintitle", "1 character in 1 title (title ^1)", {at});
    // No title may hold a gathered character in its own text; the count is then told without a
    // place.
    if (holding == 0)
        return Labels::text("uncodedmany", "^1 characters", {count});
    if (holding == 1)
        return Labels::text("uncodedmanyintitle", "^1 characters in 1 title (title ^2)", {count, at});
    return Labels::text("uncodedmanyintitles", "^1 characters in ^2 titles (the first is title ^3)",
                        {count, QString::number(holding), at});
}

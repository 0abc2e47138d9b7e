/*
 * Gathers the numbers of titles that one warning is about and words that warning at the end. The
 * named constructors fix the pair of messages, add() fills the list during the walk, and message()
 * picks singular or plural and puts the titles in.
 */
#include "export/TitleTally.h"

#include "export/TitleNumbers.h"
#include "platform/Labels.h"

TitleTally::TitleTally(Message one, Message many) : one_(one), many_(many) {}

TitleTally TitleTally::textlessLeftOut()
{
    return {{"dcdmnotextone", "A subtitle of this format holds text, so ^1, which has none, was left out."},
            {"dcdmnotextmany", "A subtitle of this format holds text, so ^1, which have none, were left out."}};
}

TitleTally TitleTally::textCut()
{
    return {{"exportcutone", "The text of ^1 is longer than 256 characters and was cut there."},
            {"exportcutmany", "The texts of ^1 are longer than 256 characters and were cut there."}};
}

TitleTally TitleTally::textChanged()
{
    return {{"exportmarkone", "This format reads part of the text of ^1 as its own marks, so it was written otherwise: ^2."},
            {"exportmarkmany", "This format reads part of the texts of ^1 as its own marks, so they were written otherwise: ^2."}};
}

void TitleTally::add(qint32 number)
{
    // Only the last number is compared, so titles must come in order: 3, 3, 5 is kept as 3, 5.
    if (numbers_.isEmpty() || numbers_.last() != number)
        numbers_.append(number);
}

QString TitleTally::message(const QStringList &more) const
{
    if (numbers_.isEmpty())
        return {};
    const Message &words = numbers_.size() == 1 ? one_ : many_;
    // The titles go first to fill "^1"; the caller's additions follow from "^2" on.
    return Labels::text(words.key, words.english, QStringList{TitleNumbers::named(numbers_)} + more);
}

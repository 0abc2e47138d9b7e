/*
 * Maps a key text to a spotting action, with the details of a trim held as data in the table.
 */
#include "movie/SpottingKeys.h"

#include "platform/Text.h"

namespace {

using Action = SpottingKeys::Action;
using Key = SpottingKeys::Key;

struct Row {
    const char *key;
    Key effect;
};

// Values follow the order of Key's fields, and those left out keep their defaults: 6 moves both
// points later without a step back.
const Row kRows[] = {
    {"n", {Action::NewTitle}},
    {"t", {Action::MarksFromTitle}},
    {"m", {Action::UpdateTimecode}},
    {"u", {Action::Join}},
    {"y", {Action::Split}},
    {"1", {Action::Trim, true, false, -1}},
    {"2", {Action::Trim, true, false, +1}},
    {"5", {Action::Trim, true, true, -1, true}},
    {"6", {Action::Trim, true, true, +1}},
    {"8", {Action::Trim, false, true, -1}},
    {"9", {Action::Trim, false, true, +1}},
};

} // namespace

SpottingKeys::Key SpottingKeys::of(const QString &key)
{
    for (const Row &row : kRows) {
        if (Text::equalsIgnoreCase(key, QString::fromLatin1(row.key)))
            return row.effect;
    }
    return {};
}

/*
 * Looks a key text up in a fixed table and returns the player action of its row, or Other when no
 * row matches.
 */
#include "movie/ShuttleKeys.h"

#include "platform/Text.h"

namespace {

// Several rows may share an action, as i and e do, but a second row for the same key would never
// be reached.
struct Row {
    const char *key;
    ShuttleKeys::Action action;
};

// First match wins, in this order.
const Row kTable[] = {
    {"\x01", ShuttleKeys::Action::Start},
    {"\x04", ShuttleKeys::Action::End},
    {"\x1c", ShuttleKeys::Action::JogBack},
    {"\x1d", ShuttleKeys::Action::JogForward},
    {"\x1e", ShuttleKeys::Action::LouderWave},
    {"\x1f", ShuttleKeys::Action::SofterWave},
    {"a", ShuttleKeys::Action::PreviousEdit},
    {"s", ShuttleKeys::Action::NextEdit},
    {"d", ShuttleKeys::Action::ClearIn},
    {"f", ShuttleKeys::Action::ClearOut},
    {"g", ShuttleKeys::Action::ClearMarks},
    {"i", ShuttleKeys::Action::MarkIn},
    {"e", ShuttleKeys::Action::MarkIn},
    {"j", ShuttleKeys::Action::Backward},
    {"k", ShuttleKeys::Action::Stop},
    {"l", ShuttleKeys::Action::Forward},
    {"o", ShuttleKeys::Action::MarkOut},
    {"r", ShuttleKeys::Action::MarkOut},
    {"q", ShuttleKeys::Action::GoToIn},
    {"w", ShuttleKeys::Action::GoToOut},
    {" ", ShuttleKeys::Action::PlayOrStop},
};

} // namespace

ShuttleKeys::Action ShuttleKeys::action(const QString &key)
{
    for (const Row &row : kTable) {
        // Whole texts are compared, so J finds the row of j. A row's text ends at its first zero
        // byte, so character 0 cannot be a key here.
        if (Text::equalsIgnoreCase(key, QLatin1String(row.key)))
            return row.action;
    }
    return Action::Other;
}

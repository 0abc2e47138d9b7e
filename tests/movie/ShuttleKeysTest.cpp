/*
 * Checks the table from a typed key to a player action, with letters matched in either case and
 * unlisted keys falling to Other.
 */
#include "movie/ShuttleKeys.h"

#include <gtest/gtest.h>

namespace {

using Action = ShuttleKeys::Action;

TEST(ShuttleKeys, EachKeyHasItsAction)
{
    // Some actions have two letters, such as i and E for MarkIn or o and R for MarkOut. The string
    // must be exactly one character: "ab" gives Other, though a alone is PreviousEdit.
    const struct {
        const char *key;
        Action action;
    } cases[] = {
        {"\x01", Action::Start},       {"\x04", Action::End},        {"\x1c", Action::JogBack},
        {"\x1d", Action::JogForward},  {"\x1e", Action::LouderWave}, {"\x1f", Action::SofterWave},
        {"a", Action::PreviousEdit},   {"A", Action::PreviousEdit}, {"s", Action::NextEdit},
        {"d", Action::ClearIn},        {"f", Action::ClearOut},      {"g", Action::ClearMarks},
        {"i", Action::MarkIn},         {"E", Action::MarkIn},        {"j", Action::Backward},
        {"K", Action::Stop},           {"l", Action::Forward},       {"o", Action::MarkOut},
        {"R", Action::MarkOut},        {"q", Action::GoToIn},        {"W", Action::GoToOut},
        {" ", Action::PlayOrStop},     {"n", Action::Other},         {"1", Action::Other},
        {"", Action::Other},           {"ab", Action::Other},        {"\x1b", Action::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShuttleKeys::action(QString::fromLatin1(c.key)), c.action) << c.key;
}

} // namespace

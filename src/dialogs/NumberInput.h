#pragma once

#include <QString>

// What the number and timecode input dialog reads from its field in number
// mode: the number the text begins with (0 when it begins with none), and
// whether OK is offered for it.
namespace NumberInput {

double value(const QString &text);
// OK is enabled exactly for a number greater than 0.
bool acceptable(const QString &text);

} // namespace NumberInput

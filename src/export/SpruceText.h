#pragma once

#include <QString>

class StandIns;

// The text of a Spruce list (STL Text, Spruce Maestro), whose readers take
// "|" for a line break, "^B", "^I" and "^U" (any letter case) for face
// switches and a tab for the end of a field, and which has no escape.
namespace SpruceText {

// text with "|" written as "/", a tab as a blank and a blank after the "^"
// of a switch, each change noted for title (from 1); the text at one look
// when it holds none.
QString withoutMarks(const QString &text, StandIns &standIns, qint32 title);

} // namespace SpruceText

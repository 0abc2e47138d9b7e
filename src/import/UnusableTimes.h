#pragma once

#include <QString>

class TimeCodeOld;
class cTitleList;

// The titles of a conversion whose times cannot be used as they stand: a
// time the reader could not read (cTitle::unreadabletime), or an out point
// before the in point. The conversion keeps them; the user is told.
namespace UnusableTimes {

// What to tell the user about the titles of list read from the file named
// documentname, counted at tc's rate: how many titles have such times and
// which is the first, with why; "" when none has.
QString message(const cTitleList &list, TimeCodeOld &tc, const QString &documentname);

} // namespace UnusableTimes

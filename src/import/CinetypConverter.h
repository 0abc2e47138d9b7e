#pragma once

#include "import/cTitlelistConverter.h"

#include <optional>

// Cinetyp film list: reel lines ("ACT ... start frame"), title lines
// (number, in and out as frames or feet:frames) and tab-led text lines.
// Each reel is timed from its start and one hour later than the one before,
// and gets an edit list of its own.
class CinetypConverter : public cTitlelistConverter {
public:
    CinetypConverter();

    // Feet ":" frames at 16 frames a foot; a plain number is feet. 100:08
    // gives 1608, 120 gives 1920; a position that holds anything but digits
    // beside its ":" (a sign, a second ":", no digit) is none.
    std::optional<qint64> FeetToFrames(const QString &position) const;

protected:
    void DoConvert(const QString &text) override;
};

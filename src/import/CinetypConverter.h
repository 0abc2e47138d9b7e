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
    // gives 1608, 120 gives 1920, 1:09:00 gives 25: anything after a second
    // ":" is ignored, and so is text after the frames that is no part of
    // them (ConverterTime::countPart). Feet of anything but digits, no
    // frames, a sign or other digits make the position none.
    std::optional<qint64> FeetToFrames(const QString &position) const;

protected:
    void DoConvert(const QString &text) override;
};

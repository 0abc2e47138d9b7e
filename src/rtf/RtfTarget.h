#pragma once

#include "rtf/RtfState.h"

#include <QString>

// Everything that receives RTF content. A driver calls Preprocess once
// (false: nothing more), then Write and SetState in document order, then
// Postprocess once. Write hands over decoded text; a carriage return stands
// for a paragraph or line break, a tab for a tab. SetState hands over the
// state in force for the text that follows; states may repeat.
class RtfTarget {
public:
    virtual ~RtfTarget() = default;
    virtual void SetState(const RtfState &state) = 0;
    virtual void Write(const QString &s) = 0;
    virtual bool Preprocess() = 0;
    virtual bool Postprocess() = 0;
    // Replays what this target holds into another, as a driver.
    virtual void Export(RtfTarget &target) = 0;
};

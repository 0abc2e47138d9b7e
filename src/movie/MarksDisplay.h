#pragma once

#include "timecode/TimeCode.h"

#include <QString>

#include <optional>

// The texts of the movie panel's in, out and duration labels for new marks.
// The duration is always the out label less the in label, both read back
// from the labels' texts at the document rate, so an out mark before the in
// mark shows the 24-hour wrap of the difference.
class MarksDisplay {
public:
    struct Texts {
        std::optional<QString> in;  // the in label's new text, when an in mark was given
        std::optional<QString> out; // the out label's new text, when an out mark was given
        QString duration;           // empty when neither mark was given
    };

    // inLabel and outLabel: what the two labels show now.
    static Texts show(const std::optional<TimeCode> &in, const std::optional<TimeCode> &out,
                      const QString &inLabel, const QString &outLabel);
};

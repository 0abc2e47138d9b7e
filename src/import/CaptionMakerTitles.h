#pragma once

#include "import/cTitleList.h"
#include "timecode/TimeCode.h"

#include <QString>

// The titles of the CaptionMaker caption formats. Their records carry only
// an in point: each record ends the title before it at its own in point
// less the split distance, also when its caption yields no title of its own.
// Titles are numbered from 1 in the order they are kept.
class CaptionMakerTitles {
public:
    CaptionMakerTitles(cTitleList &list, double fps, qint32 splitdistance);

    // Whether text is a valid timecode at the rate (never the zero timecode).
    bool isTimecode(const QString &text) const;
    // A record at in point `in` whose caption gives text (lines at CR or LF).
    // An in point the one rule of labels refuses (TimecodeDigits::label)
    // gives a title marked as one whose time cannot be read, which the run
    // skips and names; the title before ends as the last one does.
    void add(const QString &in, const QString &text);
    // A record whose in point has a timecode's shape but is not one at the
    // rate (24 h or more, frames past the rate): its caption is a title the
    // run skips and names. It ends no title and takes no number, as it is no
    // record of the rate.
    void skip(const QString &in, const QString &text);
    // After the last record: no later record ends the last title, so it
    // keeps two seconds from its own in point.
    void finish();

private:
    // The in point less the split distance, wrapped into the day.
    QString outPoint(const QString &in) const;
    // The caption's non-empty lines as a new title at in (a label, or a
    // time the run names), numbered when asked; false for a caption without text.
    bool append(const QString &in, const QString &text, bool label, bool numbered);

    cTitleList &list_;
    TimeCode tc_;
    qint32 splitdistance_;
    qint32 count_ = 0;
    qsizetype previous_ = -1; // the index of the title the next record ends; -1 for none
};

#pragma once

#include "monitor/FullScreenDocument.h"
#include "timecode/TimeCode.h"

#include <QString>

#include <optional>

class Clock;
class KeyState;

// The full-screen player's timecode clock: a position counted afresh on
// every tick from an anchor (a timecode text and the clock reading when it
// was set) at the current speed, so late ticks never make it drift.
class FullScreenClock {
public:
    FullScreenClock(const Clock &clock, const KeyState &keys);

    std::optional<TimeCode> tc; // none until linked to a document
    double speed = 0;           // 1 real time, negative backwards, 0 stopped
    double lasttime = 0;        // clock reading of the anchor; 0: never started
    QString lasttc;             // the anchor's timecode text

    // Moves tc to the anchor plus the time since, at the speed; false (and
    // nothing changed) while unlinked or not started. Backward play stops
    // at 00:00:00:00.
    bool tick();

    // Restarts the clock from text at this moment.
    void anchor(const QString &text);

    // J, K and L; shown is the timecode text on display.
    void reverse(const QString &shown);
    void stop(const QString &shown);
    void forward(const QString &shown);
    // Home: stops at the first title's in point, or at shown without a document.
    void home(FullScreenDocument *document, const QString &shown);
    // A and S: stops at the previous or next cut searched from the anchor.
    void previousCut(FullScreenDocument &document);
    void nextCut(FullScreenDocument &document);

    // The speed as a whole percentage: 1 "100%", -0.25 "-25%", 0 "0%".
    static QString speedText(double speed);
    // The first line of the next title's clean text, a blank and its in
    // point; "" for none.
    static QString nextTitleText(const std::optional<FullScreenDocument::NextTitle> &title);

private:
    void stopAtCut(FullScreenDocument &document, bool next);

    const Clock &clock_;
    const KeyState &keys_;
};

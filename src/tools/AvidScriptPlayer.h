#pragma once

#include "platform/KeyPoster.h"
#include "tools/AvidScript.h"

#include <QString>

// The Avid helper's run: a script played one line per tick of a step timer.
// The window owns the timer and follows timerOn() and period() after every
// call; the player keeps the state, the echo text and the script position.
//
//   idle --start--> waiting --tick--> playing --tick, script done--> idle
//   waiting, playing --stop--> stopping --tick--> idle
class AvidScriptPlayer {
public:
    enum class State { Idle, Waiting, Playing, Stopping };

    // A new player is idle with its timer running at 1000 ms, so that the
    // first tick settles it.
    AvidScriptPlayer() = default;

    State state() const { return state_; }
    bool timerOn() const { return timerOn_; }
    qint32 period() const { return period_; } // milliseconds, at least 0
    QString echo() const { return echo_; }

    // Builds the script afresh and waits 2000 ms for the user to click into
    // the timeline.
    void start(const QString &numberOfTitles, const QString &pause);
    // Ends the run at the next tick; nothing while idle.
    void stop();
    // Carries out the next line; key lines go to the poster (without one
    // they are only shown).
    void tick(KeyPoster *poster);
    // One line: "period N" sets the period to N whole milliseconds, "echo
    // text" shows the text from its sixth character on, any other line is a
    // key line.
    void carryOut(const QString &line, KeyPoster *poster);

    // The keystroke of a key line: the modifier prefixes "option-", "alt-",
    // "command-", "shift-" and "control-" taken out wherever they stand, the
    // rest the key name.
    struct KeyLine {
        QString name;
        KeyStroke stroke;
    };
    static KeyLine keyLine(const QString &line);

private:
    State state_ = State::Idle;
    bool timerOn_ = true;
    qint32 period_ = 1000;
    QString echo_;
    bool askforstop_ = false;
    AvidScript printlist_;
    qint64 next_ = 0;
};

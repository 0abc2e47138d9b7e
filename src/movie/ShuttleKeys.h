#pragma once

#include <QString>

// The movie player's own keys: what each key text the window hands over
// does. Letters match without regard to case; the special keys arrive as
// control characters (Home 1, End 4, arrows 28 to 31).
class ShuttleKeys {
public:
    enum class Action {
        Start,         // Home
        End,           // End
        JogBack,       // left arrow
        JogForward,    // right arrow
        LouderWave,    // up arrow
        SofterWave,    // down arrow
        PreviousEdit,  // a
        NextEdit,      // s
        ClearIn,       // d
        ClearOut,      // f
        ClearMarks,    // g
        MarkIn,        // i, e
        Backward,      // j
        Stop,          // k
        Forward,       // l
        MarkOut,       // o, r
        GoToIn,        // q
        GoToOut,       // w
        PlayOrStop,    // space
        Other,         // handed back to the window
    };

    static Action action(const QString &key);
};

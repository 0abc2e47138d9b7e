#pragma once

#include <QString>

// The document window's spotting keys: what each key that the movie player
// hands back does. Letters match without regard to case; the trim keys move
// the in point, the out point or both of the title under the movie position
// by a step of 1 frame (10 with Option held) in their direction.
class SpottingKeys {
public:
    enum class Action {
        None,           // any other key
        NewTitle,       // n: a title from the marks
        MarksFromTitle, // t: the marks from the selected title
        UpdateTimecode, // m: the selected title retimed to the marks
        Join,           // u: join at the position
        Split,          // y: split at the position
        Trim,           // 1, 2, 5, 6, 8, 9
    };

    struct Key {
        Action action = Action::None;
        bool movein = false;   // Trim: the in point moves
        bool moveout = false;  // Trim: the out point moves
        int direction = 0;     // Trim: -1 earlier, +1 later
        bool stepBack = false; // Trim: the movie steps back a frame after (key 5 without Option)
    };

    static Key of(const QString &key);
};

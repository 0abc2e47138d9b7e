#pragma once

#include <QList>

// The title-list editor's answer to the movie player: the reading speed of
// the title at a document frame, from the editor's frame map (the 1-based
// number of the covering title, 0 or less in a gap) and its per-title
// reading speeds.
class TitleAtFrame {
public:
    // The speed in characters per second, or -1 where no title lies or the
    // frame is outside the map.
    static qint32 readingSpeed(const QList<qint32> &titlemap, const QList<qint32> &titlereadingspeed,
                               double frame);
};

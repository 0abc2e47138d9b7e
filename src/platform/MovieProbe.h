#pragma once

#include <QSize>
#include <QString>

// What a file holds as a movie, read at once with FFmpeg without decoding.
struct MovieInfo {
    bool ok = false;
    QString problem;     // why it is not a playable movie, when !ok
    QSize naturalSize;   // display size (pixel aspect applied)
    double duration = 0; // seconds, of the picture
    double frameRate = 0;
    double startTime = 0; // seconds of the first frame's time stamp
    bool hasSound = false;
};

// Loads the movie module on its first call (MovieModule); a module that
// cannot be loaded is the problem of every probe.
class MovieProbe {
public:
    // Local files only; SMIL presentations are refused.
    static MovieInfo probe(const QString &path);
};

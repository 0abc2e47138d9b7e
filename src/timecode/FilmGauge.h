#pragma once

#include <QString>

#include <optional>

// Film measures of a gauge: feet written as feet.frames (6.04 is 6 feet and
// 4 frames), metres, and key codes "PREFIX" + four-digit key number + "+" +
// two-digit frame offset (KJ23 0006+04).
struct FilmGauge {
    qint32 framesPerFoot;
    qint32 framesPerMetre;
    qint32 framesPerKey;

    // The constants of 35 mm or 16 mm film; nothing for any other gauge.
    static std::optional<FilmGauge> forMillimetres(qint32 gauge);

    double framesToFeet(qint32 frames) const;
    // Whole feet (rounded down) times frames per foot plus the two decimals
    // as frames; the frame digits may exceed one foot (1.20 at 35 mm is 36).
    qint32 feetToFrames(double feet) const;
    double framesToMetres(qint32 frames) const;
    qint32 metresToFrames(double metres) const;

    // The key code of a frame count. Empty, with `failure` set to the
    // message, for a negative count or a key number above 9999.
    QString frameKey(qint32 frames, const QString &prefix, QString &failure) const;
    // The frame count a key code names: the last two characters are the
    // offset and the four characters that start seven from the end the key
    // number (short texts count as padded in front with blanks).
    qint32 keyFrames(const QString &key) const;
    // A key code without its last seven characters ("" when it has no more).
    static QString keyPrefix(const QString &key);
};

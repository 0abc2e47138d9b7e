#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Decodes a span of a movie's sound with FFmpeg into the form of
// MovieEngine::SoundReader: signed 16-bit native-order samples, 44100 sample
// frames per second, two interleaved channels (mono is doubled, more channels
// are mixed down). Runs on any thread; each call opens the file afresh.
// The decoding is the movie module's, loaded on the first call; none
// when it cannot be loaded.
class MovieSound {
public:
    // None when the file has no sound that can be decoded; shorter than
    // asked when the sound ends sooner.
    static std::optional<QByteArray> read(const QString &absolutePath, double start, double seconds);
};

/*
 * Simulates playback as plain state: open() copies a registered movie, play() or setRate() sets
 * the rate, and advance() moves the position by rate times time until an end is reached. Halting
 * goes through stop(), which zeroes the rate, so a later play() starts again at rate 1.
 */
#include "platform/FakeMovieEngine.h"

#include <algorithm>

bool FakeMovieEngine::open(const QString &path)
{
    const auto found = movies_.constFind(path);
    // An unknown path returns before close(), so a movie already open stays open and keeps
    // playing.
    if (found == movies_.constEnd()) {
        problem_ = QStringLiteral("The file is not a movie that can be played.");
        return false;
    }
    close();
    movie_ = *found;
    problem_.clear();
    emit frameChanged();
    return true;
}

void FakeMovieEngine::close()
{
    stop();
    movie_.reset();
    position_ = 0;
}

void FakeMovieEngine::setPosition(double seconds)
{
    if (movie_)
        position_ = std::clamp(seconds, 0.0, movie_->duration);
}

void FakeMovieEngine::setRate(double rate)
{
    if (!movie_)
        return;
    if (rate == 0) {
        stop();
        return;
    }
    rate_ = rate;
    if (!playing_)
        start();
}

void FakeMovieEngine::play()
{
    if (!movie_)
        return;
    const double end = selStart() + selLength();
    // The selection's end is exclusive: standing exactly on it also restarts from the selection's
    // start.
    if (playSelection() && (position_ < selStart() || position_ >= end))
        position_ = selStart();
    if (rate_ == 0)
        rate_ = 1;
    if (!playing_)
        start();
}

void FakeMovieEngine::start()
{
    playing_ = true;
    emit started();
}

void FakeMovieEngine::stop()
{
    rate_ = 0;
    if (playing_) {
        // Cleared before the signal, so slots already see a halted engine.
        playing_ = false;
        emit stopped();
    }
}

void FakeMovieEngine::advance(double seconds)
{
    if (!playing_)
        return;
    // From position 9 at rate 2, one second gives 11; with a duration of 10 that is clamped to 10
    // and playback stops.
    double next = position_ + rate_ * seconds;
    const double end = selStart() + selLength();
    bool done = false;
    if (playSelection() && rate_ > 0 && next >= end) {
        next = end;
        done = true;
    }
    if (next >= movie_->duration || next <= 0)
        done = true;
    position_ = std::clamp(next, 0.0, movie_->duration);
    if (done)
        stop();
}

MovieEngine::SoundReader FakeMovieEngine::soundReader() const
{
    if (!movie_ || !movie_->sound)
        return {};
    const QByteArray sound = *movie_->sound;
    // The reader holds its own copy of the sound, so it still works after close().
    return [sound](double start, double seconds) -> std::optional<QByteArray> {
        // Whole sample frames of 4 bytes, so the channels stay in step.
        const qint64 from = qint64(std::max(start, 0.0) * 44100) * 4;
        const qint64 count = qint64(std::max(seconds, 0.0) * 44100) * 4;
        if (from >= sound.size())
            return QByteArray();
        return sound.mid(from, count);
    };
}

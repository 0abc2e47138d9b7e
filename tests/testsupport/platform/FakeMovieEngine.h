#pragma once

#include "platform/MovieEngine.h"

#include <QHash>

// A movie engine for tests: movies are registered by path with their facts,
// and time moves only when advance() is called.
class FakeMovieEngine : public MovieEngine {
    Q_OBJECT
public:
    struct Movie {
        double duration = 10;
        QSize naturalSize{320, 240};
        std::optional<QByteArray> sound; // the whole movie's sound, in the SoundReader form
        QImage frame;                    // what currentFrame() shows
    };

    using MovieEngine::MovieEngine;

    void addMovie(const QString &path, const Movie &movie) { movies_.insert(path, movie); }
    // Plays on for the given seconds of clock time.
    void advance(double seconds);

    bool open(const QString &path) override;
    void close() override;
    bool hasMovie() const override { return movie_.has_value(); }
    QString problem() const override { return problem_; }
    double duration() const override { return movie_ ? movie_->duration : 0; }
    QSize naturalSize() const override { return movie_ ? movie_->naturalSize : QSize(); }
    double position() const override { return position_; }
    void setPosition(double seconds) override;
    double rate() const override { return rate_; }
    void setRate(double rate) override;
    bool isPlaying() const override { return playing_; }
    void play() override;
    void stop() override;
    QImage currentFrame() const override { return movie_ ? movie_->frame : QImage(); }
    SoundReader soundReader() const override;

private:
    void start();

    QHash<QString, Movie> movies_;
    std::optional<Movie> movie_;
    QString problem_;
    double position_ = 0;
    double rate_ = 0;
    bool playing_ = false;
};

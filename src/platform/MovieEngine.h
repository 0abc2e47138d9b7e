#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// A movie and its playback: what the movie player control is built on.
//
// Positions are seconds from the movie's first frame. The engine keeps the
// position and rate it was given, so a value set is read back exactly;
// positioning shows the frame that contains the time. Setting a non-zero
// rate while stopped starts playing; a negative rate plays backward. With
// the play-selection flag set, playing covers only the selection and stops
// at its end. Every stop of playing, by stop(), by rate 0, at a selection's
// end or at either end of the movie, emits stopped(); every start emits
// started(). GUI thread only, except the SoundReader it hands out.
class MovieEngine : public QObject {
    Q_OBJECT
public:
    // The movie's sound for a span: signed 16-bit samples in native byte
    // order, 44100 sample frames per second, two interleaved channels, the
    // first byte at the span's start; shorter when the movie ends sooner.
    // None when the movie has no sound. Safe to call from any thread.
    using SoundReader = std::function<std::optional<QByteArray>(double start, double seconds)>;

    explicit MovieEngine(QObject *parent = nullptr) : QObject(parent) {}

    // Makes the file the movie. False, with problem() telling why, when it
    // is not a movie that can be played; the current movie then stays.
    virtual bool open(const QString &path) = 0;
    // Removes the movie (stopping first).
    virtual void close() = 0;
    virtual bool hasMovie() const = 0;
    virtual QString problem() const = 0;

    // Length in seconds and display size in pixels; 0 and empty without a movie.
    virtual double duration() const = 0;
    virtual QSize naturalSize() const = 0;

    // Kept within 0 to duration(); without a movie always 0.
    virtual double position() const = 0;
    virtual void setPosition(double seconds) = 0;

    // 0 while stopped.
    virtual double rate() const = 0;
    virtual void setRate(double rate) = 0;
    virtual bool isPlaying() const = 0;
    // Plays from the position at the current rate, or at 1 when stopped.
    virtual void play() = 0;
    virtual void stop() = 0;

    // The picture of the frame at the position; null when there is none (yet).
    virtual QImage currentFrame() const = 0;

    // A reader of this movie's sound; empty without a movie.
    virtual SoundReader soundReader() const = 0;

    double selStart() const { return selStart_; }
    void setSelStart(double seconds) { selStart_ = seconds; }
    double selLength() const { return selLength_; }
    void setSelLength(double seconds) { selLength_ = seconds; }
    bool playSelection() const { return playSelection_; }
    void setPlaySelection(bool on) { playSelection_ = on; }

signals:
    void started();
    void stopped();
    // A new picture is available from currentFrame().
    void frameChanged();

private:
    double selStart_ = 0;
    double selLength_ = 0;
    bool playSelection_ = false;
};

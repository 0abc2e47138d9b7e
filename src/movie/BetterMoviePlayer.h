#pragma once

#include "movie/InterestingPoints.h"
#include "platform/MovieEngine.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// The document window's movie player: plays the movie of its engine and
// adds what spotting needs: the keyboard shuttle, single-frame jogs with
// sound, the in and out marks, the interesting points (titles' in points)
// to jump between, the status text and the waveform strip picture. It knows
// nothing of titles or timecodes: everything is movie seconds.
//
// The platform player's surface: hasMovie, Position/setPositionValue,
// Duration, Rate/setRate, Play, Stop, SelStart, SelLength, PlaySelection;
// its play notification is PlayEvent, its stop notification goes to
// Event_Stop.
class BetterMoviePlayer : public QWidget {
    Q_OBJECT
public:
    // Takes the engine over (it becomes a child of the player).
    explicit BetterMoviePlayer(MovieEngine *engine, QWidget *parent = nullptr);

    MovieEngine &engine() const { return *engine_; }

    // Attaches the movie in the file; false, with movieProblem(), when it
    // is no playable movie, leaving the current one attached.
    bool openMovie(const QString &path);
    void removeMovie();
    bool hasMovie() const { return engine_->hasMovie(); }
    QString movieProblem() const { return engine_->problem(); }
    QSize naturalSize() const { return engine_->naturalSize(); }

    double Position() const { return engine_->position(); }
    void setPositionValue(double seconds) { engine_->setPosition(seconds); }
    double Duration() const { return engine_->duration(); }
    double Rate() const { return engine_->rate(); }
    void setRate(double rate) { engine_->setRate(rate); }
    void Play() { engine_->play(); }
    void Stop() { engine_->stop(); }
    double SelStart() const { return engine_->selStart(); }
    void setSelStart(double seconds) { engine_->setSelStart(seconds); }
    double SelLength() const { return engine_->selLength(); }
    void setSelLength(double seconds) { engine_->setSelLength(seconds); }
    bool PlaySelection() const { return engine_->playSelection(); }
    void setPlaySelection(bool on) { engine_->setPlaySelection(on); }

    double inpoint = 0;  // 0: no mark; written by MarkIn
    double outpoint = 0; // 0: no mark; written by MarkOut
    InterestingPoints interestingpoints;
    double framerate = 0;         // the document's frames per second
    qint32 samplespersecond = 0;  // waveform columns per second, 25 once drawn
    QByteArray soundsample;       // kept for the window; read by nothing here
    QHash<qint32, QByteArray> waveformcache; // waveform blocks by block start
    double wavevolume = 0;        // the bars' gain; 0 becomes 2^-10
    qint32 keydelay = 0;          // shuttle lock-out in movie-timer ticks
    QString moviepath;

    // The events with a result; an unset handler answers 0.
    std::function<qint32(double frame)> HasTitleEvent; // reading speed there, or -1
    std::function<qint32()> GetOffsetFrames;
    // The user's reading speed in characters a second; 12 while unset.
    std::function<double()> ReadingSpeed;

    virtual void Event_Stop();
    virtual void Keydown(const QString &key);
    virtual void AddInterestingPoint(double seconds);
    virtual QString Status() const;
    virtual void ClearInterestingPoints();
    virtual void SetPosition(double seconds);
    virtual void NextEdit();
    virtual void PreviousEdit();
    virtual Picture GetCurrentPicture() const;
    virtual void Jog(qint32 frames);
    virtual void SetWaveform();
    virtual void MarkIn(double seconds);
    virtual void MarkOut(double seconds);

    // True while a single-frame jog plays its frame; keys wait meanwhile.
    bool isJogging() const { return jogTimer_.isActive(); }
    // True while the sound of the given block start is being read.
    bool isReadingSound(qint32 blockStart) const { return reading_.contains(blockStart); }

signals:
    void KeyDownEvent(const QString &key);
    void WaveFormEvent(const Picture &picture);
    void MarkInEvent(double seconds);
    void MarkOutEvent(double seconds);
    void PositionChangedEvent();
    void PlayEvent();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void runKey(const QString &key);
    void shuttle(bool forward);
    void jog(qint32 frames, std::function<void()> then);
    void finishJog();
    void readSound(qint32 blockStart);
    void soundRead(qint32 blockStart, quint64 movie, const std::optional<QByteArray> &block, qint32 largest);
    // A movie came or went: what was read or is being read of the sound is not its.
    void forgetSound();

    MovieEngine *engine_;
    qint32 maxsound = 0; // the largest level built so far, at least 1 once drawn

    QTimer jogTimer_;
    double jogStart_ = 0;
    double jogFrame_ = 0;
    qint32 jogFrames_ = 0;
    std::function<void()> jogThen_;
    QStringList waitingKeys_;

    quint64 movie_ = 0;     // counts attachments, so late sound of an old movie is dropped
    QSet<qint32> reading_;  // block starts whose sound is being read
    QSet<qint32> silent_;   // block starts that have no sound
};

/*
 * Drives a movie engine from the keyboard and draws the waveform strip that goes with the current
 * position. Keys pass through a queue that holds them back while a single-frame jog plays, then
 * act on the engine's position and rate or on the marks. Sound is read block by block on a pool
 * thread; each result returns to the player's own thread, is cached or noted as silent, and
 * triggers another drawing of the strip. A counter of movie changes ties each read to its movie.
 */
#include "movie/BetterMoviePlayer.h"

#include "movie/PlayerStatus.h"
#include "movie/ShuttleKeys.h"
#include "movie/WaveformBlock.h"
#include "movie/WaveformStrip.h"
#include "platform/Guarded.h"
#include "platform/Interaction.h"
#include "platform/KeyState.h"
#include "platform/Numbers.h"
#include "platform/OutOfBoundsError.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace {

// How long a single-frame jog lets its frame play.
constexpr int kJogMs = 100;
// The shuttle keys' lock-out after a speed change, in movie-timer ticks.
constexpr qint32 kKeyDelay = 6;
// The controller strip below the picture.
constexpr int kControllerHeight = 16;

// What a pool thread hands back for one block: block stays unset when there was no sound to build
// from.
struct BlockResult {
    std::optional<QByteArray> block;
    qint32 largest = 0;
};

} // namespace

BetterMoviePlayer::BetterMoviePlayer(MovieEngine *engine, QWidget *parent) : QWidget(parent), engine_(engine)
{
    engine_->setParent(this);
    jogTimer_.setSingleShot(true);
    jogTimer_.setInterval(kJogMs);
    connect(&jogTimer_, &QTimer::timeout, this, &BetterMoviePlayer::finishJog);
    connect(engine_, &MovieEngine::stopped, this, &BetterMoviePlayer::Event_Stop);
    connect(engine_, &MovieEngine::started, this, &BetterMoviePlayer::PlayEvent);
    connect(engine_, &MovieEngine::frameChanged, this, qOverload<>(&QWidget::update));
}

bool BetterMoviePlayer::openMovie(const QString &path)
{
    if (!engine_->open(path))
        return false;
    // Only after a successful open, because a failed one leaves the current movie attached and its
    // sound state still applies.
    forgetSound();
    return true;
}

void BetterMoviePlayer::removeMovie()
{
    engine_->close();
    forgetSound();
}

void BetterMoviePlayer::forgetSound()
{
    // Reads still running are of the old movie: their sound is dropped when
    // it comes, and the new movie's blocks are read afresh.
    ++movie_;
    reading_.clear();
    silent_.clear();
}

void BetterMoviePlayer::Event_Stop()
{
    // After a single-frame jog the next play runs normally again.
    setPlaySelection(false);
}

void BetterMoviePlayer::Keydown(const QString &key)
{
    if (!hasMovie())
        return;
    // Keys that come while a jog plays its frame (auto-repeat) wait for it.
    if (isJogging()) {
        waitingKeys_.append(key);
        return;
    }
    runKey(key);
}

void BetterMoviePlayer::runKey(const QString &key)
{
    const KeyState &keys = KeyState::current();
    const double rate = Rate();
    // While slow play runs with both of its keys held, every key is ignored, so auto-repeat can
    // neither stop nor restart it.
    if ((rate == 0.25 && keys.isKeyDown(Qt::Key_L) && keys.isKeyDown(Qt::Key_K))
        || (rate == -0.25 && keys.isKeyDown(Qt::Key_J) && keys.isKeyDown(Qt::Key_K)))
        return;

    using Action = ShuttleKeys::Action;
    switch (ShuttleKeys::action(key)) {
    case Action::Start:
        Stop();
        SetPosition(0);
        break;
    case Action::End:
        Stop();
        SetPosition(Duration());
        break;
    case Action::JogBack:
        // Stop is passed along rather than called here, since a one-frame jog is still playing
        // when this call returns.
        jog(keys.shift() ? -10 : -1, [this] { Stop(); });
        break;
    case Action::JogForward:
        jog(keys.shift() ? 10 : 1, [this] { Stop(); });
        break;
    case Action::LouderWave:
        wavevolume *= 2;
        SetWaveform();
        break;
    case Action::SofterWave:
        wavevolume /= 2;
        SetWaveform();
        break;
    case Action::PreviousEdit:
        PreviousEdit();
        break;
    case Action::NextEdit:
        NextEdit();
        break;
    case Action::ClearIn:
        MarkIn(0);
        break;
    case Action::ClearOut:
        MarkOut(0);
        break;
    case Action::ClearMarks:
        MarkIn(0);
        MarkOut(0);
        break;
    case Action::MarkIn:
        MarkIn(Position());
        break;
    case Action::Backward:
        shuttle(false);
        break;
    case Action::Stop:
        Stop();
        break;
    case Action::Forward:
        shuttle(true);
        break;
    case Action::MarkOut:
        MarkOut(Position());
        break;
    case Action::GoToIn:
        SetPosition(inpoint);
        Stop();
        break;
    case Action::GoToOut:
        SetPosition(outpoint);
        Stop();
        break;
    case Action::PlayOrStop:
        if (Rate() == 0)
            Play();
        else
            Stop();
        break;
    case Action::Other:
        emit KeyDownEvent(key);
        break;
    }
}

void BetterMoviePlayer::shuttle(bool forward)
{
    const KeyState &keys = KeyState::current();
    // Backward play cannot start from the very end: step back a frame first.
    if (!forward && Position() == Duration())
        SetPosition(Position() - 1 / framerate);
    const double direction = forward ? 1 : -1;
    // This branch comes before the lock-out test and leaves keydelay alone, so slow play starts at
    // once.
    if (keys.isKeyDown(Qt::Key_K)) {
        // Slow play while K is held with the key; the movie timer ends it.
        Play();
        setRate(0.25 * direction);
        return;
    }
    if (keydelay != 0)
        return;
    // Multiplying by direction makes one test serve both ways: already moving that way faster than
    // slow play, the speed doubles (1, 2, 4). From rest, slow play or the opposite way it starts
    // at single speed, so forward at rate -2 gives 1.
    if (Rate() * direction > 0.5) {
        setRate(Rate() * 2);
    } else {
        Play();
        setRate(direction);
    }
    // Holds back auto-repeat, which would otherwise double the speed with each repeated key. The
    // movie timer's ticks have to bring it back to 0 before the next speed change gets through.
    keydelay = kKeyDelay;
}

void BetterMoviePlayer::AddInterestingPoint(double seconds)
{
    if (hasMovie())
        interestingpoints.add(seconds, framerate);
}

void BetterMoviePlayer::ClearInterestingPoints()
{
    if (hasMovie())
        interestingpoints.clear();
}

QString BetterMoviePlayer::Status() const
{
    return PlayerStatus::text(hasMovie(), Rate(), framerate);
}

void BetterMoviePlayer::SetPosition(double seconds)
{
    if (!hasMovie())
        return;
    Stop();
    setPositionValue(seconds);
    emit PositionChangedEvent();
}

void BetterMoviePlayer::NextEdit()
{
    // Unlike SetPosition, the jumps between edits neither call Stop nor emit PositionChangedEvent
    // here.
    if (hasMovie())
        setPositionValue(interestingpoints.next(Position(), framerate, Duration()));
}

void BetterMoviePlayer::PreviousEdit()
{
    if (hasMovie())
        setPositionValue(interestingpoints.previous(Position(), framerate));
}

Picture BetterMoviePlayer::GetCurrentPicture() const
{
    const QImage frame = hasMovie() ? engine_->currentFrame() : QImage();
    if (frame.isNull())
        return Picture();
    Picture picture(frame.width(), frame.height());
    picture.image() = frame.convertToFormat(QImage::Format_RGB32);
    return picture;
}

void BetterMoviePlayer::Jog(qint32 frames)
{
    jog(frames, {});
}

void BetterMoviePlayer::jog(qint32 frames, std::function<void()> then)
{
    if (!hasMovie())
        return;
    // A jog still playing is completed first, so its final position and follow-up take effect
    // before the new start is read.
    if (isJogging()) {
        jogTimer_.stop();
        finishJog();
    }
    const double frame = 1 / framerate;
    // The start is kept because playback moves the position; finishJog computes the target from
    // it, not from where play got to.
    jogStart_ = Position();
    jogFrame_ = frame;
    jogFrames_ = frames;
    jogThen_ = std::move(then);
    if (frames == 1 || frames == -1) {
        // A single-frame step plays its frame with sound; the step ends when
        // the timer fires, without a nested event loop.
        setPlaySelection(true);
        if (frames == -1)
            setPositionValue(Position() - frame);
        setSelStart(Position());
        // A backward step has already moved back one frame and plays 0.9 of it, a forward step
        // plays 1.1 frames. At 25 frames per second that is 0.036 s and 0.044 s.
        setSelLength(frames == -1 ? 0.9 * frame : 1.1 * frame);
        Play();
        setRate(1);
        jogTimer_.start();
        return;
    }
    // Longer jogs, and one of 0 frames, play nothing and finish within this call.
    finishJog();
}

void BetterMoviePlayer::finishJog()
{
    // From 10 s at 25 frames per second, a jog of -1 lands on 10 - 0.04 = 9.96 s, however long the
    // frame really played.
    setPositionValue(jogStart_ + jogFrames_ * jogFrame_);
    emit PositionChangedEvent();
    // The follow-up is taken out of the member before it runs, so it runs once and may itself
    // begin a jog that stores a new one.
    if (auto then = std::exchange(jogThen_, {}))
        then();
    // Waiting keys run in order until one starts another jog; the rest wait for that one. Without
    // the isJogging test Keydown would append each key again and the loop would not end.
    while (!waitingKeys_.isEmpty() && !isJogging())
        Keydown(waitingKeys_.takeFirst());
}

void BetterMoviePlayer::MarkIn(double seconds)
{
    inpoint = seconds;
    emit MarkInEvent(seconds);
}

void BetterMoviePlayer::MarkOut(double seconds)
{
    outpoint = seconds;
    emit MarkOutEvent(seconds);
}

void BetterMoviePlayer::SetWaveform()
{
    samplespersecond = WaveformBlock::kValuesPerSecond;
    maxsound = std::max(maxsound, 1);
    // Doubling or halving 0 leaves 0, so the louder key needs a non-zero gain to start from.
    if (wavevolume == 0)
        wavevolume = 1.0 / 1024;
    Picture strip = WaveformStrip::blank();
    try {
        if (hasMovie()) {
            const double p = Position();
            const qint32 start = WaveformBlock::blockStart(p);
            // The column within the block: at 12.5 s in a block that starts at 10 s, 25 * 2.5 =
            // 62.5 becomes 62.
            const int d = Numbers::toInt32(samplespersecond * (p - start));
            const auto cached = waveformcache.constFind(start);
            if (cached != waveformcache.constEnd()) {
                WaveformStrip::drawBars(strip, *cached, d, wavevolume);
            } else if (silent_.contains(start) || !engine_->soundReader()) {
                WaveformStrip::drawNoSound(strip);
            } else {
                // The bars follow when the sound has been read.
                readSound(start);
            }
            const qint32 f0 = GetOffsetFrames ? GetOffsetFrames() : 0;
            const double readingSpeed = ReadingSpeed ? ReadingSpeed() : 12;
            WaveformStrip::drawBand(strip, [&](int column) -> qint32 {
                // The middle column stands for the current position; 25 columns to its right is
                // one second later. The time then becomes a frame number, shifted by the offset,
                // for the title lookup.
                const double t = p + double(column - WaveformStrip::kWidth / 2) / samplespersecond;
                return HasTitleEvent ? HasTitleEvent(t * framerate + f0) : 0;
            }, readingSpeed);
        }
    } catch (const OutOfBoundsError &) {
        Interaction::current().message(outOfBoundsMessage(QStringLiteral("BetterMoviePlayer.SetWaveform")));
        // No strip is emitted after this error.
        return;
    }
    emit WaveFormEvent(strip);
}

void BetterMoviePlayer::readSound(qint32 blockStart)
{
    // The strip may be drawn many times while a read runs; one read per block start is enough.
    if (reading_.contains(blockStart))
        return;
    reading_.insert(blockStart);
    const MovieEngine::SoundReader reader = engine_->soundReader();
    const quint64 movie = movie_;
    // QPromise can only be moved, while the pool's std::function must be copyable, so the task
    // holds it through a shared pointer.
    auto promise = std::make_shared<QPromise<BlockResult>>();
    auto *watcher = new QFutureWatcher<BlockResult>(this);
    // Connected before setFuture, so a quick finish is not missed. With the player as context the
    // handler runs on its thread, and not at all once the player is gone.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, blockStart, movie] {
        // A cancelled future can finish without a result; an empty BlockResult then marks the
        // block as silent.
        const BlockResult result = watcher->future().resultCount() ? watcher->result() : BlockResult{};
        watcher->deleteLater();
        soundRead(blockStart, movie, result.block, result.largest);
    });
    watcher->setFuture(promise->future());
    // The task uses only its captured copies, never the player's members, which belong to the
    // other thread.
    QThreadPool::globalInstance()->start([promise, reader, blockStart] {
        promise->start();
        BlockResult result;
        const std::optional<QByteArray> raw = reader(blockStart, WaveformBlock::kBlockSeconds);
        if (raw && !raw->isEmpty())
            result.block = WaveformBlock::build(*raw, result.largest);
        promise->addResult(result);
        promise->finish();
    });
}

void BetterMoviePlayer::soundRead(qint32 blockStart, quint64 movie, const std::optional<QByteArray> &block,
                                  qint32 largest)
{
    // This must come before the removal below: the new movie may be reading the same block start,
    // and its entry has to stay.
    if (movie != movie_)
        return;
    reading_.remove(blockStart);
    if (block) {
        waveformcache.insert(blockStart, *block);
        maxsound = std::max(maxsound, largest);
    } else {
        // Remembered so that the redraw below shows the no-sound strip instead of starting the
        // same read again.
        silent_.insert(blockStart);
    }
    if (hasMovie())
        guarded(GuardMessages(seriousErrorMessage(QStringLiteral("BetterMoviePlayer.SetWaveform"))),
                [this] { SetWaveform(); });
}

void BetterMoviePlayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture is stretched to all but the controller strip; in a widget lower than the strip
    // its height is 0, not negative.
    const QRect picture(0, 0, width(), std::max(height() - kControllerHeight, 0));
    painter.fillRect(rect(), Qt::black);
    const QImage frame = hasMovie() ? engine_->currentFrame() : QImage();
    if (!frame.isNull())
        painter.drawImage(picture, frame);
    const QRect controller(0, picture.bottom() + 1, width(), kControllerHeight);
    painter.fillRect(controller, QColor(64, 64, 64));
    // Also keeps the division below from a zero duration. At 30 s of 120 s in a 400-pixel widget
    // the bar is 100 pixels long.
    if (Duration() > 0) {
        const int done = Numbers::toInt32(Position() / Duration() * width());
        painter.fillRect(QRect(0, controller.top() + 6, done, 4), QColor(200, 200, 200));
    }
}

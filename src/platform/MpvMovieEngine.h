#pragma once

#include "platform/MovieEngine.h"
#include "platform/MovieProbe.h"

#include <QTimer>

#include <optional>

struct mpv_handle;
struct mpv_render_context;
struct MovieModuleApi;

// The movie engine on libmpv, which the movie module brings in. Pictures
// come from mpv's software renderer at the movie's natural size; mpv's
// events reach the GUI thread by queued calls. Local files only, no scripts,
// no user configuration, no input bindings. Forward play is mpv's; backward play and stopping at a
// selection's end are this engine's own (timed exact seeks, and watching the
// play time).
class MpvMovieEngine : public MovieEngine {
    Q_OBJECT
public:
    struct Options {
        bool sound = true; // false: no audio output (tests, benchmarks)
    };

    explicit MpvMovieEngine(QObject *parent = nullptr);
    MpvMovieEngine(const Options &options, QObject *parent = nullptr);
    ~MpvMovieEngine() override;

    bool open(const QString &path) override;
    void close() override;
    bool hasMovie() const override { return movie_.has_value(); }
    QString problem() const override { return problem_; }
    double duration() const override { return movie_ ? movie_->duration : 0; }
    QSize naturalSize() const override { return movie_ ? movie_->naturalSize : QSize(); }
    double position() const override;
    void setPosition(double seconds) override;
    double rate() const override { return rate_; }
    void setRate(double rate) override;
    bool isPlaying() const override { return playing_; }
    void play() override;
    void stop() override;
    QImage currentFrame() const override { return frame_; }
    SoundReader soundReader() const override;

    // True from a positioning until its frame is in currentFrame().
    bool isSeeking() const { return seekInFlight_; }

private:
    // Loads the movie module and starts mpv, once; false when either fails.
    bool startPlayer();
    void handleEvents();
    void renderFrame();
    void start();
    void startForward();
    void startBackward();
    void stepBackward();
    void halt(double at);
    double clamp(double seconds) const;
    double playTime() const;
    void seekTo(double seconds);
    void issueSeek(double target);
    void setPaused(bool paused);
    void onPlayTime(double seconds);

    Options options_;
    const MovieModuleApi *api_ = nullptr;
    mpv_handle *mpv_ = nullptr;
    mpv_render_context *render_ = nullptr;
    std::optional<MovieInfo> movie_;
    QString path_;
    QString problem_;
    QImage frame_;

    double position_ = 0;
    double rate_ = 0;
    bool playing_ = false;

    bool seekInFlight_ = false;
    bool frameSinceSeek_ = false; // the sought frame already rendered as it came
    std::optional<double> queuedSeek_;
    std::optional<double> lastTarget_; // the frame start last sought

    // Backward play: the position and clock time it started from.
    QTimer backward_;
    double backwardFrom_ = 0;
    qint64 backwardSince_ = 0;
};

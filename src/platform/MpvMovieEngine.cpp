#include "platform/MpvMovieEngine.h"

#include "platform/Clock.h"
#include "platform/MovieModule.h"
#include "platform/MovieModuleApi.h"
#include "platform/MovieSound.h"

#include <QFileInfo>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <future>

namespace {

enum Observed : uint64_t { TimePos = 1, EofReached = 2 };

// Backward play shows a new position this often.
constexpr int kBackwardStepMs = 20;

} // namespace

MpvMovieEngine::MpvMovieEngine(QObject *parent) : MpvMovieEngine(Options{}, parent) {}

MpvMovieEngine::MpvMovieEngine(const Options &options, QObject *parent)
    : MovieEngine(parent)
    , options_(options)
{
    backward_.setInterval(kBackwardStepMs);
    connect(&backward_, &QTimer::timeout, this, &MpvMovieEngine::stepBackward);
    // mpv refuses to start under a locale whose decimal point is not "."; it
    // is set here, as the window is made, so that the rest of the program
    // runs under the same locale whether or not a movie is ever opened.
    std::setlocale(LC_NUMERIC, "C");
}

bool MpvMovieEngine::startPlayer()
{
    // mpv starts with the first movie: a window that never shows one never
    // loads it.
    if (render_)
        return true;
    api_ = MovieModule::api();
    if (!api_)
        return false;
    mpv_ = api_->create();
    if (!mpv_)
        return false;
    const std::pair<const char *, const char *> settings[] = {
        {"config", "no"},          {"terminal", "no"},
        {"vo", "libmpv"},          {"ao", options_.sound ? "" : "null"},
        {"idle", "yes"},           {"pause", "yes"},
        {"keep-open", "always"},   {"hr-seek", "yes"},
        {"ytdl", "no"},            {"load-scripts", "no"},
        {"osc", "no"},             {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"}, {"access-references", "no"},
        {"demuxer-lavf-o", "protocol_whitelist=file"},
        {"audio-display", "no"},   {"osd-level", "0"},
        // The program draws its own titles: no subtitle track of the movie
        // and no subtitle file beside it is drawn into the picture. Nothing
        // mpv would show needs its built-in scripts or a font scan.
        {"sid", "no"},             {"sub-auto", "no"},
        {"sub-font-provider", "none"},
        {"load-stats-overlay", "no"}, {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        // A decoder thread per core holds back the first frame until every
        // thread has a frame (twice as long for 1080p on a busy machine); two
        // threads show it as soon as one does and still share the decoding.
        {"vd-lavc-threads", "2"},
    };
    for (const auto &[name, value] : settings) {
        if (*value)
            api_->set_option_string(mpv_, name, value);
    }
    if (api_->initialize(mpv_) < 0) {
        api_->terminate_destroy(mpv_);
        mpv_ = nullptr;
        return false;
    }
    api_->observe_property(mpv_, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    api_->observe_property(mpv_, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    api_->set_wakeup_callback(mpv_, [](void *engine) {
        auto *self = static_cast<MpvMovieEngine *>(engine);
        QMetaObject::invokeMethod(self, [self] { self->handleEvents(); }, Qt::QueuedConnection);
    }, this);

    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (api_->render_context_create(&render_, mpv_, params) < 0) {
        render_ = nullptr;
        api_->set_wakeup_callback(mpv_, nullptr, nullptr);
        api_->terminate_destroy(mpv_);
        mpv_ = nullptr;
        return false;
    }
    api_->render_context_set_update_callback(render_, [](void *engine) {
        auto *self = static_cast<MpvMovieEngine *>(engine);
        QMetaObject::invokeMethod(self, [self] {
            // mpv waits for its frame to be rendered before it reports a
            // positioning as done, so every new frame is rendered at once.
            if (self->render_ && (self->api_->render_context_update(self->render_) & MPV_RENDER_UPDATE_FRAME))
                self->renderFrame();
        }, Qt::QueuedConnection);
    }, this);
    return true;
}

MpvMovieEngine::~MpvMovieEngine()
{
    // No callback may reach this object once it is gone.
    if (render_) {
        api_->render_context_set_update_callback(render_, nullptr, nullptr);
        api_->render_context_free(render_);
    }
    if (mpv_) {
        api_->set_wakeup_callback(mpv_, nullptr, nullptr);
        api_->terminate_destroy(mpv_);
    }
}

bool MpvMovieEngine::open(const QString &path)
{
    // FFmpeg reads the file's facts on a worker while mpv starts here (with
    // the first movie): one after the other they take twice as long.
    std::future<MovieInfo> probe = std::async(std::launch::async, [path] { return MovieProbe::probe(path); });
    const bool started = startPlayer();
    const MovieInfo info = probe.get();
    if (!info.ok) {
        problem_ = info.problem;
        return false;
    }
    if (!started) {
        problem_ = api_ ? QStringLiteral("The movie player could not be started.") : MovieModule::problem();
        return false;
    }
    close();
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    const char *command[] = {"loadfile", file.constData(), "replace", nullptr};
    if (api_->command(mpv_, command) < 0) {
        problem_ = QStringLiteral("The file is not a movie that can be played.");
        return false;
    }
    problem_.clear();
    movie_ = info;
    path_ = QFileInfo(path).absoluteFilePath();
    // Loading ends like a positioning, with the first frame.
    seekInFlight_ = true;
    frameSinceSeek_ = false;
    return true;
}

void MpvMovieEngine::close()
{
    if (!movie_)
        return;
    stop();
    const char *command[] = {"stop", nullptr};
    api_->command(mpv_, command);
    movie_.reset();
    path_.clear();
    frame_ = QImage();
    position_ = 0;
    seekInFlight_ = false;
    queuedSeek_.reset();
    lastTarget_.reset();
    emit frameChanged();
}

double MpvMovieEngine::clamp(double seconds) const
{
    if (!movie_ || std::isnan(seconds))
        return 0;
    return std::clamp(seconds, 0.0, movie_->duration);
}

double MpvMovieEngine::playTime() const
{
    double seconds = 0;
    if (seekInFlight_ || api_->get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0)
        return position_;
    return clamp(seconds);
}

double MpvMovieEngine::position() const
{
    return playing_ && rate_ > 0 ? playTime() : position_;
}

void MpvMovieEngine::setPosition(double seconds)
{
    if (!movie_)
        return;
    position_ = clamp(seconds);
    if (playing_ && rate_ < 0) {
        backwardFrom_ = position_;
        backwardSince_ = Clock::current().microseconds();
    }
    seekTo(position_);
}

void MpvMovieEngine::seekTo(double seconds)
{
    // The frame that contains the time; mpv's exact seek then shows the
    // first frame at or after that frame's start, which is that frame.
    const double fps = movie_->frameRate;
    const qint64 frames = std::max<qint64>(1, qint64(std::ceil(movie_->duration * fps - 1e-6)));
    const qint64 frame = std::clamp<qint64>(qint64(std::floor((seconds - movie_->startTime) * fps + 1e-6)), 0,
                                            frames - 1);
    const double target = movie_->startTime + double(frame) / fps;
    if (lastTarget_ && *lastTarget_ == target)
        return;
    lastTarget_ = target;
    issueSeek(target);
}

void MpvMovieEngine::issueSeek(double target)
{
    // One seek at a time, so that each playback restart answers ours; a newer
    // request waits and replaces any waiting one.
    if (seekInFlight_) {
        queuedSeek_ = target;
        return;
    }
    const QByteArray where = QByteArray::number(target, 'f', 6);
    const char *command[] = {"seek", where.constData(), "absolute+exact", nullptr};
    seekInFlight_ = api_->command(mpv_, command) >= 0;
    frameSinceSeek_ = false;
}

void MpvMovieEngine::setPaused(bool paused)
{
    int flag = paused ? 1 : 0;
    api_->set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvMovieEngine::play()
{
    if (!movie_)
        return;
    const double end = selStart() + selLength();
    if (playSelection() && (position() < selStart() || position() >= end)) {
        position_ = clamp(selStart());
        seekTo(position_);
    }
    if (rate_ == 0)
        rate_ = 1;
    if (!playing_)
        start();
}

void MpvMovieEngine::setRate(double rate)
{
    if (!movie_)
        return;
    if (rate == 0) {
        stop();
        return;
    }
    const bool wasForward = playing_ && rate_ > 0;
    const bool wasBackward = playing_ && rate_ < 0;
    if (wasForward)
        position_ = playTime();
    rate_ = rate;
    if (!playing_) {
        start();
    } else if (rate > 0) {
        if (wasBackward)
            backward_.stop();
        startForward();
    } else {
        if (wasForward) {
            setPaused(true);
            seekTo(position_);
        }
        startBackward();
    }
}

void MpvMovieEngine::start()
{
    playing_ = true;
    emit started();
    if (rate_ > 0)
        startForward();
    else
        startBackward();
}

void MpvMovieEngine::startForward()
{
    if (position_ >= movie_->duration) {
        halt(movie_->duration);
        return;
    }
    // mpv's own range of speeds; beyond it the movie plays at the nearest.
    double speed = std::clamp(rate_, 0.01, 100.0);
    lastTarget_.reset(); // the shown frame moves on from here
    api_->set_property(mpv_, "speed", MPV_FORMAT_DOUBLE, &speed);
    setPaused(false);
}

void MpvMovieEngine::startBackward()
{
    setPaused(true);
    backwardFrom_ = position_;
    backwardSince_ = Clock::current().microseconds();
    backward_.start();
}

void MpvMovieEngine::stepBackward()
{
    if (!playing_ || rate_ >= 0)
        return;
    const double elapsed = double(Clock::current().microseconds() - backwardSince_) / 1e6;
    const double lowest = playSelection() ? clamp(selStart()) : 0.0;
    const double next = backwardFrom_ + rate_ * elapsed;
    if (next <= lowest) {
        position_ = lowest;
        seekTo(lowest);
        halt(lowest);
        return;
    }
    position_ = clamp(next);
    seekTo(position_);
}

void MpvMovieEngine::onPlayTime(double seconds)
{
    if (playing_ && rate_ > 0 && playSelection() && !seekInFlight_ && seconds >= selStart() + selLength())
        halt(seconds);
}

void MpvMovieEngine::halt(double at)
{
    backward_.stop();
    setPaused(true);
    lastTarget_.reset();
    position_ = clamp(at);
    rate_ = 0;
    playing_ = false;
    emit stopped();
}

void MpvMovieEngine::stop()
{
    if (playing_)
        halt(position());
    rate_ = 0;
}

void MpvMovieEngine::handleEvents()
{
    if (!mpv_)
        return;
    for (;;) {
        const mpv_event *event = api_->wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        switch (event->event_id) {
        case MPV_EVENT_PLAYBACK_RESTART:
            if (!movie_)
                break;
            seekInFlight_ = false;
            if (queuedSeek_) {
                const double target = *queuedSeek_;
                queuedSeek_.reset();
                issueSeek(target);
            } else if (!frameSinceSeek_) {
                // mpv reports the positioning once its frame was rendered:
                // rendering that frame again would only hold back the
                // first frame of a movie (a 1080p frame is several ms).
                renderFrame();
            }
            break;
        case MPV_EVENT_END_FILE:
            // A file mpv could not load after all: nothing will come.
            if (static_cast<const mpv_event_end_file *>(event->data)->reason == MPV_END_FILE_REASON_ERROR)
                seekInFlight_ = false;
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<const mpv_event_property *>(event->data);
            if (!property->data)
                break;
            if (event->reply_userdata == TimePos && property->format == MPV_FORMAT_DOUBLE)
                onPlayTime(*static_cast<const double *>(property->data));
            else if (event->reply_userdata == EofReached && property->format == MPV_FORMAT_FLAG
                     && *static_cast<const int *>(property->data) && playing_ && rate_ > 0 && movie_)
                halt(movie_->duration);
            break;
        }
        default:
            break;
        }
    }
}

void MpvMovieEngine::renderFrame()
{
    if (!render_ || !movie_ || movie_->naturalSize.isEmpty())
        return;
    QImage image(movie_->naturalSize, QImage::Format_RGB32);
    int size[2] = {image.width(), image.height()};
    size_t stride = size_t(image.bytesPerLine());
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char *>("bgr0")},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (api_->render_context_render(render_, params) < 0)
        return;
    // The fourth byte of "bgr0" is undefined; RGB32 wants it opaque.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    frame_ = image;
    frameSinceSeek_ = true;
    emit frameChanged();
}

MovieEngine::SoundReader MpvMovieEngine::soundReader() const
{
    if (!movie_ || !movie_->hasSound)
        return {};
    const QString path = path_;
    return [path](double start, double seconds) { return MovieSound::read(path, start, seconds); };
}

#pragma once

#include "platform/MovieProbe.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <mpv/client.h>
#include <mpv/render.h>

// What the movie module (libcorantine_movie.so) hands the program: FFmpeg's
// probe and sound decoding, and the libmpv functions the engine calls. The
// program links neither library; MovieModule loads the module on a worker
// thread after start, or with the first movie, so no window waits for them.
struct MovieModuleApi {
    // Raised whenever the table changes, so that a stale module is refused.
    static constexpr int currentVersion = 1;
    static constexpr const char *entryPoint = "corantine_movie_module";
    using Entry = const MovieModuleApi *(*)();

    int version;

    MovieInfo (*probe)(const QString &path);
    std::optional<QByteArray> (*readSound)(const QString &absolutePath, double start, double seconds);

    decltype(&mpv_create) create;
    decltype(&mpv_set_option_string) set_option_string;
    decltype(&mpv_initialize) initialize;
    decltype(&mpv_terminate_destroy) terminate_destroy;
    decltype(&mpv_observe_property) observe_property;
    decltype(&mpv_set_wakeup_callback) set_wakeup_callback;
    decltype(&mpv_wait_event) wait_event;
    decltype(&mpv_command) command;
    decltype(&mpv_get_property) get_property;
    decltype(&mpv_set_property) set_property;
    decltype(&mpv_render_context_create) render_context_create;
    decltype(&mpv_render_context_set_update_callback) render_context_set_update_callback;
    decltype(&mpv_render_context_update) render_context_update;
    decltype(&mpv_render_context_render) render_context_render;
    decltype(&mpv_render_context_free) render_context_free;
};

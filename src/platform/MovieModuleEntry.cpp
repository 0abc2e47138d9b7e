/*
 * Exports one constant table of the probe, sound and libmpv functions.
 */
#include "platform/FfmpegProbe.h"
#include "platform/FfmpegSound.h"
#include "platform/MovieModuleApi.h"

namespace {

// Filled by position: the order must match the fields of MovieModuleApi.
const MovieModuleApi kApi = {
    MovieModuleApi::currentVersion,
    &FfmpegProbe::probe,
    &FfmpegSound::read,
    &mpv_create,
    &mpv_set_option_string,
    &mpv_initialize,
    &mpv_terminate_destroy,
    &mpv_observe_property,
    &mpv_set_wakeup_callback,
    &mpv_wait_event,
    &mpv_command,
    &mpv_get_property,
    &mpv_set_property,
    &mpv_render_context_create,
    &mpv_render_context_set_update_callback,
    &mpv_render_context_update,
    &mpv_render_context_render,
    &mpv_render_context_free,
};

} // namespace

// C linkage keeps the symbol unmangled, so that resolving entryPoint finds it.
extern "C" Q_DECL_EXPORT const MovieModuleApi *corantine_movie_module()
{
    return &kApi;
}

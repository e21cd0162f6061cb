#include "toolkit/sound/music_log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include <fluidsynth.h>

namespace tk {

// Critical and above only: nothing that the engine reports is shown unless asked for.
Q_LOGGING_CATEGORY(lcMusic, "selka.music", QtCriticalMsg)

namespace {

void LogFluidSynth(int level, const char* message, void* /*data*/)
{
    if (level <= FLUID_ERR)
        qCWarning(lcMusic, "FluidSynth: %s", message);
    else
        qCDebug(lcMusic, "FluidSynth: %s", message);
}

// ALSA, which FluidSynth's audio driver may use, prints its own errors (no sound card, for
// instance) to stderr. The library is loaded with FluidSynth's; its handler is found at run time.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void LogAlsa(const char* file, int line, const char* function, int error, const char* format, ...)
{
    if (!lcMusic().isDebugEnabled())
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    qCDebug(lcMusic, "ALSA %s:%d %s: %s (%d)", file, line, function, text, error);
}

void RouteAlsa()
{
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        setHandler(&LogAlsa);
}

}  // namespace

void RouteMusicEngineLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, &LogFluidSynth, nullptr);
        RouteAlsa();
    });
}

}  // namespace tk

#pragma once
// The music engine's log: FluidSynth's and ALSA's messages go to the category "selka.music",
// which is off by default; QT_LOGGING_RULES="selka.music.debug=true" shows them all.

#include <QLoggingCategory>

namespace tk {

Q_DECLARE_LOGGING_CATEGORY(lcMusic)

// Routes FluidSynth's and ALSA's messages to lcMusic; once per process, from any thread.
void RouteMusicEngineLog();

}  // namespace tk

#include "toolkit/sound/midi_synth_engine.h"

#include <malloc.h>

#include <algorithm>

#include <QFileInfo>

#include "toolkit/sound/music_log.h"

namespace tk {
namespace {

constexpr const char* kFallbackSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
// FluidSynth's own default gain (0.2) is very quiet next to other players.
constexpr double kGain = 0.6;
constexpr const char* kDrivers[] = {"pulseaudio", "alsa"};
// Two periods of 2048 frames (46 ms each): FluidSynth's default of 64-frame periods costs the
// PulseAudio driver some 15 % of a core in wake-ups alone; music needs no lower latency.
constexpr int kPeriodFrames = 2048;
constexpr int kPeriods = 2;

int RenderSilence(void* /*data*/, int frames, int /*nfx*/, float* /*fx*/[], int nout, float* out[])
{
    for (int channel = 0; channel < nout; ++channel)
        std::fill_n(out[channel], frames, 0.0f);
    return FLUID_OK;
}

}  // namespace

MidiSynthEngine::MidiSynthEngine(std::string soundFontPath) : soundFontPath_(std::move(soundFontPath))
{
    RouteMusicEngineLog();
}

MidiSynthEngine::~MidiSynthEngine() { Unload(); }

bool MidiSynthEngine::TryClaim()
{
    if (claimed_)
        return false;
    claimed_ = true;
    return true;
}

void MidiSynthEngine::Release() { claimed_ = false; }

bool MidiSynthEngine::Load()
{
    if (synth_)
        return true;
    settings_ = new_fluid_settings();
    if (!settings_)
        return false;
    // The player advances with the samples the synthesizer renders, whoever renders them.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setnum(settings_, "synth.gain", kGain);
    // Only the samples of the instruments in use are read: the same sound in a fraction of the
    // memory and the time.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings_, "audio.period-size", kPeriodFrames);
    fluid_settings_setint(settings_, "audio.periods", kPeriods);

    std::string path = soundFontPath_;
    if (path.empty()) {
        char* preset = nullptr;
        if (fluid_settings_dupstr(settings_, "synth.default-soundfont", &preset) == FLUID_OK && preset) {
            path = preset;
            fluid_free(preset);
        }
        if (path.empty() || !QFileInfo::exists(QString::fromStdString(path)))
            path = kFallbackSoundFont;
    }

    synth_ = new_fluid_synth(settings_);
    if (!synth_ || fluid_synth_sfload(synth_, path.c_str(), 1) == FLUID_FAILED) {
        qCWarning(lcMusic, "no synthesizer with the soundfont %s", path.c_str());
        Unload();
        return false;
    }
    return true;
}

void MidiSynthEngine::Unload()
{
    if (synth_)
        delete_fluid_synth(synth_);
    synth_ = nullptr;
    if (settings_)
        delete_fluid_settings(settings_);
    settings_ = nullptr;
    malloc_trim(0);   // the soundfont's many small blocks go back to the system, not only to the heap
}

fluid_audio_driver_t* MidiSynthEngine::NewAudioDriver(fluid_audio_func_t render, void* data)
{
    for (const char* driver : kDrivers) {
        fluid_settings_setstr(settings_, "audio.driver", driver);
        fluid_audio_driver_t* made = render ? new_fluid_audio_driver2(settings_, render, data)
                                            : new_fluid_audio_driver(settings_, synth_);
        if (made) {
            qCDebug(lcMusic, "audio driver %s", driver);
            return made;
        }
    }
    return nullptr;
}

bool MidiSynthEngine::HasSoundOutput()
{
    fluid_audio_driver_t* driver = settings_ ? NewAudioDriver(&RenderSilence, nullptr) : nullptr;
    if (driver)
        delete_fluid_audio_driver(driver);
    return driver != nullptr;
}

}  // namespace tk

#include "toolkit/sound/midi_synth_engine.h"

#include <dlfcn.h>

#include <QFileInfo>

namespace tk {
namespace {

constexpr const char* kFallbackSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
// FluidSynth's own default gain (0.2) is very quiet next to other players.
constexpr double kGain = 0.6;

// ALSA, which FluidSynth's audio driver may use, prints its own errors (no sound card, for
// instance) to stderr. The library is loaded with FluidSynth's; its handler is found at run time.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa()
{
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        setHandler(&IgnoreAlsaError);
}

}  // namespace

MidiSynthEngine::MidiSynthEngine(std::string soundFontPath) : soundFontPath_(std::move(soundFontPath))
{
    SilenceLogging();
}

MidiSynthEngine::~MidiSynthEngine()
{
    if (loaded_.valid())
        loaded_.wait();
    if (synth_)
        delete_fluid_synth(synth_);
    if (settings_)
        delete_fluid_settings(settings_);
}

void MidiSynthEngine::SilenceLogging()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        SilenceAlsa();
    });
}

void MidiSynthEngine::StartLoading()
{
    std::lock_guard lock(startMutex_);
    if (!loaded_.valid())
        loaded_ = std::async(std::launch::async, [this] { return Load(); }).share();
}

bool MidiSynthEngine::WaitUntilLoaded()
{
    StartLoading();
    return loaded_.get();
}

bool MidiSynthEngine::TryClaim()
{
    bool expected = false;
    return claimed_.compare_exchange_strong(expected, true);
}

void MidiSynthEngine::Release() { claimed_ = false; }

bool MidiSynthEngine::Load()
{
    settings_ = new_fluid_settings();
    if (!settings_)
        return false;
    // The player advances with the samples the synthesizer renders, whoever renders them.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setnum(settings_, "synth.gain", kGain);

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
    if (!synth_)
        return false;
    return fluid_synth_sfload(synth_, path.c_str(), 1) != FLUID_FAILED;
}

}  // namespace tk

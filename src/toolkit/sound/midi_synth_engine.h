#pragma once
// The FluidSynth synthesizer with its General MIDI soundfont, shared by the sequencer devices.
// Loading the soundfont takes a while, so it runs on a worker thread from the first StartLoading;
// WaitUntilLoaded waits only for what is left. The synthesizer serves one sequencer at a time.

#include <atomic>
#include <future>
#include <mutex>
#include <string>

#include <fluidsynth.h>

namespace tk {

class MidiSynthEngine {
public:
    // An empty path takes FluidSynth's default soundfont (the one Debian installs).
    explicit MidiSynthEngine(std::string soundFontPath = {});
    ~MidiSynthEngine();
    MidiSynthEngine(const MidiSynthEngine&) = delete;
    MidiSynthEngine& operator=(const MidiSynthEngine&) = delete;

    void StartLoading();
    // True when the synthesizer stands with its soundfont loaded.
    bool WaitUntilLoaded();

    // One sequencer device at a time drives the synthesizer.
    bool TryClaim();
    void Release();

    fluid_settings_t* Settings() const { return settings_; }
    fluid_synth_t* Synth() const { return synth_; }

private:
    // FluidSynth and ALSA report to stderr by default; the device reports through error codes only.
    static void SilenceLogging();
    bool Load();

    std::string soundFontPath_;
    std::mutex startMutex_;
    std::shared_future<bool> loaded_;
    std::atomic<bool> claimed_ = false;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

}  // namespace tk

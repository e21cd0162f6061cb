#pragma once
// The FluidSynth synthesizer with its General MIDI soundfont, shared by the sequencer devices.
// Not thread-safe: one thread (the music command thread, or a test) loads and uses it. The
// soundfont's samples load on demand, for the instruments a song selects.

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

    // Loads the synthesizer and its soundfont unless they stand already; true when they stand.
    bool Load();
    // Gives the soundfont's memory back; the next Load reads it again.
    void Unload();

    // One sequencer device at a time drives the synthesizer.
    bool TryClaim();
    void Release();

    fluid_settings_t* Settings() const { return settings_; }
    fluid_synth_t* Synth() const { return synth_; }

    // An audio driver for the synthesizer on the desktop's sound server, rendering through
    // `render` (FluidSynth's own rendering when null): PulseAudio (or PipeWire's PulseAudio
    // service) where one answers, ALSA otherwise. Null without a sound output.
    fluid_audio_driver_t* NewAudioDriver(fluid_audio_func_t render, void* data);
    // Whether an audio driver can start (one is started and closed again). Needs Load.
    bool HasSoundOutput();

private:
    std::string soundFontPath_;
    bool claimed_ = false;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

}  // namespace tk

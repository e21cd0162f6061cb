#pragma once
// The MIDI sequencer behind one alias: a FluidSynth player on the shared synthesizer, heard
// through an audio driver, or rendered on demand (the offline clock, for tests and tools).
// Handles are created in Open and destroyed in a fixed order: the player is stopped and joined,
// then the audio driver, then the player are deleted; the synthesizer belongs to the engine.

#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

#include <QByteArray>

#include <fluidsynth.h>

#include "toolkit/sound/midi_synth_engine.h"

namespace tk {

class MidiSequencerDevice {
public:
    enum class Output { AudioDriver, OfflineRender };

    MidiSequencerDevice(std::shared_ptr<MidiSynthEngine> engine, Output output);
    ~MidiSequencerDevice();
    MidiSequencerDevice(const MidiSequencerDevice&) = delete;
    MidiSequencerDevice& operator=(const MidiSequencerDevice&) = delete;

    // Takes the synthesizer, queues the standard MIDI file and starts the output. 0 or an MCI code;
    // on failure the device holds nothing.
    uint32_t Open(const QByteArray& standardMidiFile);

    uint32_t Play();
    // Stops where the song is; Play goes on from there.
    uint32_t Stop();
    // Stops and goes back to the beginning.
    uint32_t SeekToStart();
    // "playing" while the song plays; "stopped" before the first play, after a stop and once the
    // song has played its last event (the last notes may still be dying away).
    std::string_view Mode() const;

    // Offline output only: advances the song by `frames` sample frames. Returns the peak level of
    // what was rendered (0 when silent).
    float Render(int frames);

private:
    void Shutdown();
    static int OnTick(void* device, int tick);

    std::shared_ptr<MidiSynthEngine> engine_;
    Output output_ = Output::AudioDriver;
    bool claimed_ = false;
    fluid_player_t* player_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    // Set from the player's thread. The player itself goes on until every voice has died away,
    // which for some instruments takes most of a minute of silence.
    std::atomic<bool> pastLastEvent_ = false;
    std::vector<float> scratch_;
};

}  // namespace tk

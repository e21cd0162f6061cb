#pragma once
// The MIDI sequencer behind one alias: a FluidSynth player on the shared synthesizer, heard
// through an audio driver, or rendered on demand (the offline clock, for tests and tools).
//
// The first whole pass of the song, from its start until it is rewound after its end, is recorded
// as it plays; every later pass plays that recording, so that the synthesizer (a few per cent of a
// core) runs only once, and the soundfont's memory is given back. A pass that is stopped halfway
// is not recorded.
//
// Handles are created in Open and destroyed in a fixed order: the player is stopped and joined,
// then the audio driver, then the player are deleted; the synthesizer belongs to the engine. One
// thread sends the commands; the audio driver's thread renders. They share the player and the
// recording under renderMutex_.

#include <atomic>
#include <memory>
#include <mutex>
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
    // on failure the device holds nothing, and without a sound output nor does the engine.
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

    // True once later passes play from the recording.
    bool PlaysRecording() const;

private:
    // The audio driver's callback: fills `out[0]` and `out[1]` with `frames` frames.
    static int OnAudio(void* device, int frames, int nfx, float* fx[], int nout, float* out[]);
    static int OnTick(void* device, int tick);
    void RenderBlock(int frames, float* left, float* right);
    void SynthesizeBlock(int frames, float* left, float* right);
    void ReplayBlock(int frames, float* left, float* right);
    void FinishRecording();
    void Shutdown();
    void DeletePlayer();

    std::shared_ptr<MidiSynthEngine> engine_;
    Output output_ = Output::AudioDriver;
    bool claimed_ = false;
    fluid_audio_driver_t* driver_ = nullptr;

    mutable std::mutex renderMutex_;
    fluid_player_t* player_ = nullptr;
    // Set from the rendering thread. The player itself goes on until every voice has died away,
    // which for some instruments takes most of a minute of silence.
    std::atomic<bool> pastLastEvent_ = false;
    int totalTicks_ = -1;                // of the song, once the player has read it
    bool atStart_ = true;                // the next Play starts a pass from the beginning
    bool playing_ = false;
    bool recording_ = false;
    std::vector<int16_t> recorded_;      // interleaved stereo
    size_t lastEventFrame_ = 0;          // where the song's last event lies in the recording
    bool replaying_ = false;
    size_t replayFrame_ = 0;
    std::vector<float> scratch_;
};

}  // namespace tk

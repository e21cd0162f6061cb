// Arbitrary bytes as a song file: the RIFF MIDI unwrap and the header check, then whatever passes
// is played on the sequencer with the offline clock for a few render steps, rewound and played a
// little again.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArrayView>

#include "toolkit/sound/midi_sequencer_device.h"
#include "toolkit/sound/midi_song_file.h"
#include "toolkit/sound/midi_synth_engine.h"

namespace {

constexpr int kFramesFirstPass = 512 * 24;
constexpr int kFramesSecondPass = 512 * 4;

std::shared_ptr<tk::MidiSynthEngine> Engine()
{
    static const auto engine = [] {
        auto loaded = std::make_shared<tk::MidiSynthEngine>();
        loaded->WaitUntilLoaded();
        return loaded;
    }();
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QByteArrayView> song =
        tk::MidiSongFile::Extract(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!song)
        return 0;
    tk::MidiSequencerDevice device(Engine(), tk::MidiSequencerDevice::Output::OfflineRender);
    if (device.Open(song->toByteArray()) != 0)
        return 0;
    device.Play();
    device.Render(kFramesFirstPass);
    device.SeekToStart();
    device.Play();
    device.Render(kFramesSecondPass);
    device.Stop();
    return 0;
}

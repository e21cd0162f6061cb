// Arbitrary bytes as a song file. What must hold for every input:
// - the song extracted from it is a sub-range of the bytes that starts with "MThd";
// - the same bytes wrapped in a RIFF MIDI (.rmi) file give the same song, or none alike;
// - the structure check's verdict holds: FluidSynth reads an accepted song to the end of every
//   track, to the same length in ticks;
// - opening, playing, rewinding, playing again and closing the sequencer device with an accepted
//   song finishes under a watchdog (FluidSynth renders offline, without an audio driver).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <fluidsynth.h>

#include "toolkit/sound/midi_sequencer_device.h"
#include "toolkit/sound/midi_song_file.h"
#include "toolkit/sound/midi_structure.h"
#include "toolkit/sound/midi_synth_engine.h"

namespace {

constexpr int kFramesFirstPass = 512 * 24;
constexpr int kFramesSecondPass = 512 * 4;
constexpr int kFramesToLoad = 64;   // one synthesizer block: the player loads the song in its first
constexpr auto kTimeLimit = std::chrono::seconds(5);

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Aborts the process when a step takes longer than the time limit.
class Watchdog {
public:
    Watchdog() { std::thread([this] { Watch(); }).detach(); }

    void Arm(const char* step)
    {
        std::lock_guard lock(mutex_);
        step_ = step;
        deadline_ = std::chrono::steady_clock::now() + kTimeLimit;
        armed_ = true;
        changed_.notify_one();
    }

    void Disarm()
    {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        while (true) {
            if (!armed_) {
                changed_.wait(lock);
            } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                       std::chrono::steady_clock::now() >= deadline_) {
                std::fprintf(stderr, "%s did not finish within %lld s\n", step_,
                             static_cast<long long>(kTimeLimit.count()));
                std::abort();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const char* step_ = "";
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
};

Watchdog& TheWatchdog()
{
    static Watchdog& watchdog = *new Watchdog;   // its thread runs to the end of the process
    return watchdog;
}

std::shared_ptr<tk::MidiSynthEngine> Engine()
{
    static const auto engine = [] {
        auto loaded = std::make_shared<tk::MidiSynthEngine>();
        loaded->Load();
        return loaded;
    }();
    return engine;
}

// A synthesizer without a soundfont: the player reads and plays songs on it, silently and fast.
fluid_synth_t* BareSynth()
{
    static fluid_synth_t* const synth = [] {
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        return new_fluid_synth(settings);
    }();
    return synth;
}

QByteArray AsRmi(QByteArrayView midi)
{
    const auto littleEndian = [](qsizetype value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian<quint32>(quint32(value), bytes.data());
        return bytes;
    };
    QByteArray chunks = "data" + littleEndian(midi.size()) + midi.toByteArray();
    if (midi.size() % 2)
        chunks.append('\0');
    return "RIFF" + littleEndian(4 + chunks.size()) + "RMID" + chunks;
}

// The song's length in ticks as FluidSynth reads it.
int64_t TicksFluidSynthReads(QByteArrayView song)
{
    fluid_player_t* player = new_fluid_player(BareSynth());
    if (!player)
        Fail("no FluidSynth player");
    fluid_player_add_mem(player, song.data(), size_t(song.size()));
    fluid_player_play(player);
    float left[kFramesToLoad];
    float right[kFramesToLoad];
    fluid_synth_write_float(BareSynth(), kFramesToLoad, left, 0, 1, right, 0, 1);
    const int64_t ticks = fluid_player_get_total_ticks(player);
    fluid_player_stop(player);
    delete_fluid_player(player);
    return ticks;
}

void PlayOnTheDevice(QByteArrayView song)
{
    tk::MidiSequencerDevice device(Engine(), tk::MidiSequencerDevice::Output::OfflineRender);
    if (device.Open(song.toByteArray()) != 0)
        return;
    device.Play();
    device.Render(kFramesFirstPass);
    device.SeekToStart();
    device.Play();
    device.Render(kFramesSecondPass);
    device.Stop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine();   // first: it also quiets FluidSynth's logging
    const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QByteArrayView> song = tk::MidiSongFile::Extract(file);
    if (song && (song->data() < file.data() || song->data() + song->size() > file.data() + file.size() ||
                 !song->startsWith("MThd")))
        Fail("the song is not a part of the file that starts with MThd");

    if (!file.startsWith("RIFF")) {
        const QByteArray wrapped = AsRmi(file);
        const std::optional<QByteArrayView> unwrapped = tk::MidiSongFile::Extract(wrapped);
        if (unwrapped.has_value() != song.has_value() || (song && *unwrapped != *song))
            Fail("the song wrapped as .rmi differs from the plain song");
    }
    if (!song)
        return 0;

    TheWatchdog().Arm("FluidSynth reading the song");
    const int64_t ticks = TicksFluidSynthReads(*song);
    TheWatchdog().Disarm();
    if (ticks != tk::MidiStructure::Check(*song).lengthInTicks)
        Fail("FluidSynth reads another length than the structure check");

    TheWatchdog().Arm("opening, playing and closing the device");
    PlayOnTheDevice(*song);
    TheWatchdog().Disarm();
    return 0;
}

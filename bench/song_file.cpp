// Reading a song file: the structure check, and the load from disk that holds the song once.
//   StructureCheck: the check alone over a song in memory (bytes per second)
//   Load:           the whole load from a file of the given size: read, check, cut to the song;
//                   counters: heap allocations per load, and the heap bytes that the loaded song
//                   holds per byte of song (1 when it is held once)

#include <malloc.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "support/malloc_counter.h"
#include "toolkit/sound/midi_song_file.h"
#include "toolkit/sound/midi_structure.h"

namespace {

// A format 0 song of about `bytes` bytes: notes on and off under running status.
QByteArray SongOfSize(qsizetype bytes)
{
    QByteArray events = QByteArray::fromHex("00c000" "00903c64");
    const QByteArray noteOffAndOn = QByteArray::fromHex("603c00" "00" "3c64");
    while (events.size() + noteOffAndOn.size() + 4 < bytes - 22)
        events += noteOffAndOn;
    events += QByteArray::fromHex("603c00" "00ff2f00");
    QByteArray song = QByteArray::fromHex("4d546864" "00000006" "0000" "0001" "01e0" "4d54726b");
    for (int shift = 24; shift >= 0; shift -= 8)
        song.append(char(events.size() >> shift));
    return song + events;
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void StructureCheck(benchmark::State& state)
{
    const QByteArray song = SongOfSize(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tk::MidiStructure::Check(song));
    state.SetBytesProcessed(state.iterations() * song.size());
}
BENCHMARK(StructureCheck)->Arg(6 << 10)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);

void Load(benchmark::State& state)
{
    QTemporaryDir folder;
    const QByteArray song = SongOfSize(state.range(0));
    QFile file(folder.filePath(QStringLiteral("song.mid")));
    if (!file.open(QIODevice::WriteOnly) || file.write(song) != song.size()) {
        state.SkipWithError("could not write the song");
        return;
    }
    file.close();
    double heldPerByte = 0;
    {
        const bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) {
            const size_t before = HeapInUse();
            const tk::MidiSongFile::Loaded loaded = tk::MidiSongFile::Load(file.fileName());
            heldPerByte = double(HeapInUse() - before) / double(song.size());
            if (loaded.error != 0 || loaded.song.size() != song.size())
                state.SkipWithError("the song did not load");
        }
    }
    state.counters["held_per_song_byte"] = heldPerByte;
    state.SetBytesProcessed(state.iterations() * song.size());
}
BENCHMARK(Load)->Arg(6 << 10)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// How long "open" of the default song takes to return, and how fast the song plays offline.
//   ColdOpen:     open and play on a fresh synthesizer (the soundfont loads inside the open)
//   PreloadedOpen: open and play once the soundfont has loaded in the background
//   AudioOpen:    open through the audio driver (fails fast where there is no sound device)
//   WholeSong:    rendering the whole song offline, play to "stopped"
//   PassFromMemory: a later pass of the song, played from the recording of the first

#include <iterator>
#include <memory>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "toolkit/sound/mci_interpreter.h"

namespace {

using Output = tk::MciInterpreter::Output;

QString OpenCommand()
{
    const QByteArray source = qgetenv("SELKA_SOURCE_DIR");
    // The build puts the song beside the executables.
    const QString path = source.isEmpty()
                             ? QCoreApplication::applicationDirPath() + QStringLiteral("/セルカのテーマ.mid")
                             : QString::fromLocal8Bit(source) + QStringLiteral("/resources/song/セルカのテーマ.mid");
    return QStringLiteral("Open \"") + path + QStringLiteral("\" alias Midi");
}

std::shared_ptr<tk::MidiSynthEngine> LoadedEngine()
{
    static const auto engine = [] {
        auto loaded = std::make_shared<tk::MidiSynthEngine>();
        loaded->Load();
        return loaded;
    }();
    return engine;
}

void OpenAndPlay(benchmark::State& state, tk::MciInterpreter& interpreter)
{
    if (interpreter.Send(OpenCommand(), nullptr, 0, 0) != 0 || interpreter.Send(u"Play Midi", nullptr, 0, 0) != 0)
        state.SkipWithError("the default song did not open");
}

void ColdOpen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto interpreter = std::make_unique<tk::MciInterpreter>(std::make_shared<tk::MidiSynthEngine>(),
                                                                Output::OfflineRender);
        state.ResumeTiming();
        OpenAndPlay(state, *interpreter);
        state.PauseTiming();
        interpreter.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ColdOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void PreloadedOpen(benchmark::State& state)
{
    tk::MciInterpreter interpreter(LoadedEngine(), Output::OfflineRender);
    for (auto _ : state) {
        OpenAndPlay(state, interpreter);
        state.PauseTiming();
        interpreter.Send(u"Close Midi", nullptr, 0, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(PreloadedOpen)->Unit(benchmark::kMicrosecond);

void AudioOpen(benchmark::State& state)
{
    tk::MciInterpreter interpreter(LoadedEngine(), Output::AudioDriver);
    const QString open = OpenCommand();
    uint32_t result = 0;
    for (auto _ : state) {
        result = interpreter.Send(open, nullptr, 0, 0);
        interpreter.Send(u"Play Midi", nullptr, 0, 0);
        state.PauseTiming();
        interpreter.Send(u"Close Midi", nullptr, 0, 0);
        state.ResumeTiming();
    }
    state.counters["open_result"] = result;
}
BENCHMARK(AudioOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int kSecond = 44100;

// Renders the open song to "stopped"; returns the seconds it took.
int PlayToStopped(tk::MciInterpreter& interpreter)
{
    char16_t mode[16] = {};
    for (int seconds = 1; seconds <= 600; ++seconds) {
        interpreter.RenderOffline(u"Midi", kSecond);
        interpreter.Send(u"status Midi mode", mode, std::size(mode), 0);
        if (QStringView(mode, 7) == u"stopped")
            return seconds;
    }
    return 600;
}

void WholeSong(benchmark::State& state)
{
    tk::MciInterpreter interpreter(LoadedEngine(), Output::OfflineRender);
    int seconds = 0;
    for (auto _ : state) {
        OpenAndPlay(state, interpreter);
        seconds = PlayToStopped(interpreter);
        interpreter.Send(u"Close Midi", nullptr, 0, 0);
    }
    state.counters["song_seconds"] = seconds;
}
BENCHMARK(WholeSong)->Unit(benchmark::kMillisecond)->Iterations(3);

void PassFromMemory(benchmark::State& state)
{
    tk::MciInterpreter interpreter(LoadedEngine(), Output::OfflineRender);
    OpenAndPlay(state, interpreter);
    PlayToStopped(interpreter);
    int seconds = 0;
    for (auto _ : state) {
        interpreter.Send(u"Seek Midi to Start", nullptr, 0, 0);
        interpreter.Send(u"Play Midi", nullptr, 0, 0);
        seconds = PlayToStopped(interpreter);
    }
    interpreter.Send(u"Close Midi", nullptr, 0, 0);
    state.counters["song_seconds"] = seconds;
}
BENCHMARK(PassFromMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

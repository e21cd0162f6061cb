// The main window's animation: one tick and its heap allocations, the tick against three plain image
// copies, the CPU share of the running window, and the time from process start to the first
// animated frame.
//
//   bench_main_animation                       all benchmarks
//   bench_main_animation --first-frame-child   (internal) one start-up, prints "frame" at the first tick

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "info_windows/frmsplas.h"
#include "main_window/frmmain.h"
#include "support/malloc_counter.h"
#include "windows/window_registry.h"
#include "shared/modselka.h"
#include "toolkit/drawing/masked_blitter.h"
#include "toolkit/sound/mci_send_string.h"
#include "toolkit/runtime/run_time.h"

namespace {

// The music device's commands go nowhere, so that the measurement is the picture's.
class SilentMci : public tk::MciBackend {
public:
    uint32_t Send(QStringView, char16_t* returnString, uint32_t returnLength, uintptr_t) override
    {
        if (returnString && returnLength > 0)
            returnString[0] = u'\0';
        return 0;
    }
};

SilentMci silentMci;

// A shown main window in a temporary program folder.
struct ShownMainWindow {
    ShownMainWindow()
    {
        tk::testing::SetAppPath(folder.path());
        tk::testing::SetMciBackend(&silentMci);
        modSelka::testing::全変数初期化();
        window.Show();
    }
    ~ShownMainWindow() { tk::testing::SetMciBackend(nullptr); }

    QTemporaryDir folder;
    frmMain window;
};

void BM_AnimationTick(benchmark::State& state)
{
    ShownMainWindow main;
    main.window.timSpace->SetEnabled(false);
    // The first ticks set up what the later ones reuse: the painter opens at the first twinkle, the
    // pens come with the first shooting star.
    for (int tick = 0; tick < 100; ++tick)
        main.window.timSpace_Timer();
    bench::AllocationsPerIteration allocations(state);
    for (auto _ : state)
        main.window.timSpace_Timer();   // compose + refresh
}
BENCHMARK(BM_AnimationTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The window as it runs, through the event loop: the animation timer's dispatch, the tick and the
// idle passes between ticks, over 5 s. "allocations" counts the heap allocations per tick once the
// first ticks have set up what the later ones reuse; the music poll is off.
void BM_RunningAnimationAllocations(benchmark::State& state)
{
    ShownMainWindow main;
    main.window.timBGM->SetEnabled(false);
    int ticks = 0;
    main.window.Surface().SetScreenObserver([&ticks](const QImage&) { ++ticks; });
    const auto run = [](int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    };
    for (auto _ : state) {
        run(1000);
        QEventLoop loop;
        uint64_t after = 0;
        // Counted before the loop ends: waking the loop to end it allocates in the window system's
        // event plumbing (libX11 taking the X connection back).
        QTimer::singleShot(5000, &loop, [&] {
            after = bench::AllocationCount();
            loop.quit();
        });
        QCoreApplication::processEvents();   // what ending the first loop left to do
        const int ticksBefore = ticks;
        const uint64_t before = bench::AllocationCount();
        loop.exec();
        state.counters["ticks"] = ticks - ticksBefore;
        state.counters["allocations"] = double(after - before) / std::max(ticks - ticksBefore, 1);
    }
}
BENCHMARK(BM_RunningAnimationAllocations)->Iterations(1)->Unit(benchmark::kSecond);

// The composition alone, without showing it.
void BM_AnimationCompose(benchmark::State& state)
{
    ShownMainWindow main;
    main.window.timSpace->SetEnabled(false);
    frmMain& window = main.window;
    const SpaceAnimation::Canvas canvas{window.Surface().hDC(), window.picSelka->hDC(), window.picSpace->hDC(),
                                        &window.Surface()};
    SpaceAnimation animation;
    animation.Compose(canvas, 1);
    bench::AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        animation.Compose(canvas, 1);
        animation.Advance(1);
    }
}
BENCHMARK(BM_AnimationCompose)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The character over the canvas, from the real sheet: the mask with SRCAND and the frame with
// SRCINVERT (passes:2), against both in one pass over the spans that can change (passes:1).
void BM_Character(benchmark::State& state)
{
    ShownMainWindow main;
    main.window.timSpace->SetEnabled(false);
    tk::HDC canvas = main.window.Surface().hDC();
    tk::HDC sheet = main.window.picSelka->hDC();
    const bool twoPasses = state.range(0) == 2;
    tk::MaskedBlitter blitter;
    int frame = 0;
    for (auto _ : state) {
        const int sheetX = frame * SpaceAnimation::kCanvasWidth;
        if (twoPasses) {
            tk::BitBlt(canvas, 0, 0, 616, 400, sheet, sheetX, 400, tk::SRCAND);
            tk::BitBlt(canvas, 0, 0, 616, 400, sheet, sheetX, 0, tk::SRCINVERT);
        } else {
            blitter.Blit(canvas, 0, 0, 616, 400, sheet, sheetX, 0, sheet, sheetX, 400);
        }
        frame = (frame + 1) % 4;
    }
}
BENCHMARK(BM_Character)->ArgName("passes")->Arg(2)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Three copies of a 616 x 400 picture, row by row: the yardstick of a tick.
class ThreeImageCopies {
public:
    ThreeImageCopies() { source_.fill(0x336699); }
    void Run()
    {
        for (int copy = 0; copy < 3; ++copy) {
            for (int y = 0; y < 400; ++y)
                std::memcpy(destination_.scanLine(y), source_.constScanLine(y), 616 * 4);
            benchmark::DoNotOptimize(destination_.constBits());
        }
        benchmark::ClobberMemory();
    }

private:
    QImage source_{616, 400, QImage::Format_RGB32};
    QImage destination_{616, 400, QImage::Format_RGB32};
};

void BM_ThreeImageCopies(benchmark::State& state)
{
    ThreeImageCopies copies;
    for (auto _ : state)
        copies.Run();
}
BENCHMARK(BM_ThreeImageCopies)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Seconds per call of `work`, over a batch of calls.
template <typename Work>
double SecondsPerCall(Work&& work, int calls)
{
    QElapsedTimer timer;
    timer.start();
    for (int call = 0; call < calls; ++call)
        work();
    return double(timer.nsecsElapsed()) / 1e9 / calls;
}

// One tick against three image copies, in alternating batches: the counter "ratio" is the median of
// the batches' tick time over copy time.
void BM_TickOverThreeImageCopies(benchmark::State& state)
{
    ShownMainWindow main;
    main.window.timSpace->SetEnabled(false);
    ThreeImageCopies copies;
    constexpr int kBatches = 21;
    constexpr int kCallsPerBatch = 100;
    for (auto _ : state) {
        std::vector<double> ratios;
        for (int batch = 0; batch < kBatches; ++batch) {
            const double tick = SecondsPerCall([&] { main.window.timSpace_Timer(); }, kCallsPerBatch);
            const double copy = SecondsPerCall([&] { copies.Run(); }, kCallsPerBatch);
            ratios.push_back(tick / copy);
        }
        std::nth_element(ratios.begin(), ratios.begin() + kBatches / 2, ratios.end());
        state.counters["ratio"] = ratios[kBatches / 2];
    }
}
BENCHMARK(BM_TickOverThreeImageCopies)->Iterations(1)->Unit(benchmark::kMillisecond);

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The window as it runs: the animation timer and the music poll over 10 s of the event loop.
void BM_RunningWindowCpuShare(benchmark::State& state)
{
    ShownMainWindow main;
    for (auto _ : state) {
        const double cpuBefore = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_RunningWindowCpuShare)->Iterations(1)->Unit(benchmark::kSecond);

// Process start to the first animated frame of the main window, through the splash, with the real
// music device and the song in a fresh program folder.
void BM_StartToFirstFrame(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString song = QCoreApplication::applicationDirPath() + QStringLiteral("/セルカのテーマ.mid");
    QFile::copy(song, folder.path() + QStringLiteral("/セルカのテーマ.mid"));
    for (auto _ : state) {
        QFile::remove(folder.path() + QStringLiteral("/Selka.ini"));
        QProcess child;
        QStringList environment = QProcess::systemEnvironment();
        environment << QStringLiteral("SELKA_BENCH_FOLDER=") + folder.path();
        child.setEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-frame-child")});
        bool seen = false;
        while (!seen && child.waitForReadyRead(10000))
            seen = child.readAll().contains("frame");
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        child.waitForFinished(5000);
        if (!seen)
            state.SkipWithError("the child showed no frame");
    }
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

[[noreturn]] void FirstFrameChild()
{
    tk::testing::SetAppPath(qEnvironmentVariable("SELKA_BENCH_FOLDER"));
    FrmSplas().Load();   // the program's start: splash, main window, hidden splash
    // The window shows its first composed frame at the next refresh: the first animation tick.
    FrmMain().Surface().SetScreenObserver([](const QImage&) {
        std::fputs("frame\n", stdout);
        std::fflush(stdout);
        _exit(0);
    });
    QApplication::exec();
    _exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");   // tools/on_display.sh runs it on a real display
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Selka"));   // as the program sets it
    if (argc > 1 && std::strcmp(argv[1], "--first-frame-child") == 0)
        FirstFrameChild();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

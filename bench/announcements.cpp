// The duration of each announcement at speeds 1 to 3, from the showing until its result waits for
// the user, against the sum of its pauses (the least it can take); the painting comes on top.

#include <chrono>
#include <functional>
#include <type_traits>

#include <QApplication>
#include <QTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include "results/frmbest.h"
#include "results/frmworst.h"
#include "shared/modselka.h"
#include "toolkit/forms/form.h"
#include "toolkit/sound/snd_play_sound.h"
#include "toolkit/sound/sound_player.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/runtime/vb_date.h"

namespace {

using namespace modSelka;

// No sound device here: the effects go to a player that only takes them.
class SilentPlayer final : public tk::SoundPlayer {
public:
    bool Play(const char*, qsizetype, uint32_t) override { return true; }
};

class Owner final : public tk::Form {
public:
    Owner() : tk::Form(Style()) {}

protected:
    void BuildControls() override {}

private:
    static tk::FormStyle Style()
    {
        tk::FormStyle style;
        style.showInTaskbar = true;
        style.startPosition = tk::StartPosition::CenterScreen;
        style.clientWidth = 9240;
        style.clientHeight = 6000;
        return style;
    }
};

void PrepareResult()
{
    modSelka::testing::全変数初期化();
    設定既定値();
    gTwipsPerPixel = 15;
    g占う日 = *tk::DateSerial(2008, 1, 13);
    for (size_t r = 1; r <= 12; ++r) {
        g順位星座[r] = int32_t(r);
        g前日順位[r] = int32_t(13 - r);
        for (size_t c = 1; c <= 4; ++c)
            g運勢点[r][c] = int32_t(1000 * c);
    }
}

uint32_t Pauses(bool best, int32_t speed)
{
    const uint32_t hold = 250 + 250 * uint32_t(speed);
    return best ? 20 * speed * 16 + 100 + hold : (18 * speed + 1) * 16 + hold;
}

template <typename Window>
void BM_Announcement(benchmark::State& state)
{
    constexpr bool best = std::is_same_v<Window, frmBest>;
    PrepareResult();
    gスピード = int32_t(state.range(0));
    SilentPlayer player;
    tk::testing::SetSoundPlayer(&player);
    Owner owner;
    owner.Show();
    Window window;
    double totalMs = 0;
    // Each pause really sleeps; what it oversleeps is told apart from the work between pauses.
    double overMs = 0;
    tk::testing::SetSleepHandler([&overMs](uint32_t ms) {
        const auto before = std::chrono::steady_clock::now();
        QThread::msleep(ms);
        overMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count() - ms;
    });
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Runs in the modal loop, once the activation has shown the result.
        std::function<void()> whenShown = [&] {
            if (!window.cmdCancel->Visible()) {
                QTimer::singleShot(0, whenShown);
                return;
            }
            const auto end = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(end - start).count();
            state.SetIterationTime(ms / 1000);
            totalMs += ms;
            window.cmdOK_Click();
        };
        QTimer::singleShot(0, whenShown);
        window.Show(owner);
    }
    const double meanMs = totalMs / double(state.iterations());
    const double pauses = Pauses(best, gスピード);
    state.counters["duration_ms"] = meanMs;
    state.counters["pauses_ms"] = pauses;
    state.counters["above_pauses_pct"] = 100.0 * (meanMs - pauses) / pauses;
    state.counters["oversleep_ms"] = overMs / double(state.iterations());
    tk::testing::SetSleepHandler({});
    owner.Unload();
    tk::testing::SetSoundPlayer(nullptr);
}

BENCHMARK_TEMPLATE(BM_Announcement, frmBest)->DenseRange(1, 3)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Announcement, frmWorst)->DenseRange(1, 3)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

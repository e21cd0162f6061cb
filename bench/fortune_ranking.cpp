// One whole fortune ranking: 96 scores, two exchange sorts and the result tables.

#include <benchmark/benchmark.h>

#include "main_window/fortune_ranking.h"
#include "shared/modselka.h"
#include "toolkit/runtime/vb_date.h"

namespace {

void BM_FortuneRanking(benchmark::State& state)
{
    const double date = *tk::DateSerial(2008, 1, 13);
    for (auto _ : state) {
        FortuneRanking::順位計算(date);
        benchmark::DoNotOptimize(modSelka::g順位星座);
        benchmark::DoNotOptimize(modSelka::g前日順位);
        benchmark::DoNotOptimize(modSelka::g運勢点);
    }
}
BENCHMARK(BM_FortuneRanking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

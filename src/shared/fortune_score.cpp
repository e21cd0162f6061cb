#include "shared/fortune_score.h"

#include "toolkit/runtime/vb_date.h"
#include "toolkit/runtime/vb_math.h"
#include "toolkit/runtime/vb_random.h"

namespace modSelka {
namespace {

constexpr int32_t kSeedModulus = 6083;

}  // namespace

int32_t DaySeed(double date)
{
    const tk::CivilDate civil = tk::ToCivil(date);
    const int32_t dayNumber = civil.year * 10000 + civil.month * 100 + civil.day;   // 2008-01-13: 20080113
    return dayNumber % kSeedModulus;
}

int32_t ScoreOfSeed(int32_t seed, int32_t sign, int32_t category)
{
    tk::Rnd(-static_cast<float>(seed));   // -0.0f for seed 0 reseeds as well

    // A position of its own for each of the 48 pairs: k + 1 values dropped, the next one scores.
    const int32_t skip = 13 * sign + 2 * category;
    const float x = tk::RndNth(static_cast<uint32_t>(skip + 2));
    return tk::RoundHalfEven(1.0 + 5000.0 * static_cast<double>(x));
}

int32_t 運勢点計算(double date, int32_t sign, int32_t category)
{
    return ScoreOfSeed(DaySeed(date), sign, category);
}

}  // namespace modSelka

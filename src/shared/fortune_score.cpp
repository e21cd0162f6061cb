#include "shared/fortune_score.h"

#include "toolkit/runtime/vb_date.h"
#include "toolkit/runtime/vb_math.h"
#include "toolkit/runtime/vb_random.h"

namespace modSelka {
namespace {

constexpr int32_t kSeedModulus = 6083;

}  // namespace

int32_t 運勢点計算(double date, int32_t sign, int32_t category)
{
    const int32_t dayNumber = tk::FormatDate(date, u"yyyymmdd").toInt();   // 2008-01-13: 20080113
    const int32_t remainder = dayNumber % kSeedModulus;
    tk::Rnd(-static_cast<float>(remainder));   // -0.0f for remainder 0 reseeds as well

    const int32_t skip = 13 * sign + 2 * category;   // a position of its own for each of the 48 pairs
    for (int32_t draw = 0; draw <= skip; ++draw)
        tk::Rnd();
    const float x = tk::Rnd();
    return tk::RoundHalfEven(1.0 + 5000.0 * static_cast<double>(x));
}

}  // namespace modSelka

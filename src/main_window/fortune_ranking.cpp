/*
 * Turns a date into ranked results. 順位計算 scores every sign for the day and the day before, keeping
 * single scores only for the day itself. 順位表作成 sorts both days' sums with 降順の順位 and pairs each
 * rank with the sign's previous one, which 順位計算 then copies into the modSelka tables.
 */
#include "main_window/fortune_ranking.h"

#include <utility>

#include "shared/fortune_score.h"
#include "shared/modselka.h"
#include "toolkit/runtime/vb_date.h"

namespace FortuneRanking {

星座表 降順の順位(const 星座表& sums)
{
    星座表 order{};
    for (int rank = 1; rank <= modSelka::kSignCount; ++rank)
        order[rank] = rank;
    // With sums 5, 5, 9 for signs 1 to 3 and lower ones after, rank 1 exchanges sign 1 with sign
    // 3, giving 3, 2, 1: sign 2 now precedes sign 1 despite equal sums.
    for (int a = 1; a < modSelka::kSignCount; ++a) {
        for (int b = a + 1; b <= modSelka::kSignCount; ++b) {
            if (sums[order[a]] < sums[order[b]])
                std::swap(order[a], order[b]);
        }
    }
    return order;
}

順位表 順位表作成(const 星座表& sums, const 星座表& previousSums)
{
    順位表 result;
    result.順位星座 = 降順の順位(sums);
    const 星座表 previousOrder = 降順の順位(previousSums);
    星座表 previousRankOfSign{};
    // Inverts the order: if sign 7 stood at rank 2, previousRankOfSign[7] becomes 2.
    for (int rank = 1; rank <= modSelka::kSignCount; ++rank)
        previousRankOfSign[previousOrder[rank]] = rank;
    for (int rank = 1; rank <= modSelka::kSignCount; ++rank)
        result.前日順位[rank] = previousRankOfSign[result.順位星座[rank]];
    return result;
}

void 順位計算(double 占う日)
{
    // 運勢点計算 of both days in the order of the run, with each day's seed taken once.
    const double day = tk::CalendarDay(占う日);
    const int32_t seed = modSelka::DaySeed(day);
    const int32_t seedOfDayBefore = modSelka::DaySeed(day - 1);

    std::array<std::array<int32_t, modSelka::kCategoryCount + 1>, modSelka::kSignCount + 1> scores{};
    星座表 sums{};
    星座表 previousSums{};
    for (int sign = 1; sign <= modSelka::kSignCount; ++sign) {
        for (int category = 1; category <= modSelka::kCategoryCount; ++category) {
            scores[sign][category] = modSelka::ScoreOfSeed(seed, sign, category);
            sums[sign] += scores[sign][category];
            previousSums[sign] += modSelka::ScoreOfSeed(seedOfDayBefore, sign, category);
        }
    }

    const 順位表 ranks = 順位表作成(sums, previousSums);
    for (int rank = 1; rank <= modSelka::kSignCount; ++rank) {
        const int32_t sign = ranks.順位星座[rank];
        modSelka::g順位星座[rank] = sign;
        modSelka::g前日順位[rank] = ranks.前日順位[rank];
        // g運勢点 is indexed by rank, not by sign, so the scores can be copied only once the order is
        // known.
        for (int category = 1; category <= modSelka::kCategoryCount; ++category)
            modSelka::g運勢点[rank][category] = scores[sign][category];
    }
}

}  // namespace FortuneRanking

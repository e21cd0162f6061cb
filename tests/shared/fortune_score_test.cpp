/*
 * Checks 運勢点計算, which derives a score from a date, a sign and a category by reseeding the shared
 * random generator and skipping ahead in its sequence. Most tests compare whole days through a
 * table of 48 scores, built by ScoresOf. Others follow the generator's state draw by draw, or
 * measure how scores vary over a year. Since the generator is global, some tests set or disturb
 * its state on purpose before asking for scores.
 */
#include "shared/fortune_score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "shared/star_icons.h"
#include "toolkit/runtime/vb_date.h"
#include "toolkit/runtime/vb_math.h"
#include "toolkit/runtime/vb_random.h"

using modSelka::運勢点計算;

namespace {

using DayScores = std::array<int32_t, 48>;

// Lays the scores out by sign, then category: sign 1, category 1 lands at index 0, sign 2,
// category 1 at 4, and sign 12, category 4 at 47.
DayScores ScoresOf(double date)
{
    DayScores scores{};
    for (int sign = 1; sign <= 12; ++sign)
        for (int category = 1; category <= 4; ++category)
            scores[(sign - 1) * 4 + category - 1] = 運勢点計算(date, sign, category);
    return scores;
}

double Day(int year, int month, int day)
{
    return *tk::DateSerial(year, month, day);
}

// The correlation of each value with the next one.
double LagOneCorrelation(const std::vector<double>& values)
{
    const size_t pairs = values.size() - 1;
    double meanOfFirst = 0, meanOfSecond = 0;
    for (size_t i = 0; i < pairs; ++i) {
        meanOfFirst += values[i] / double(pairs);
        meanOfSecond += values[i + 1] / double(pairs);
    }
    double covariance = 0, varianceOfFirst = 0, varianceOfSecond = 0;
    for (size_t i = 0; i < pairs; ++i) {
        covariance += (values[i] - meanOfFirst) * (values[i + 1] - meanOfSecond);
        varianceOfFirst += (values[i] - meanOfFirst) * (values[i] - meanOfFirst);
        varianceOfSecond += (values[i + 1] - meanOfSecond) * (values[i + 1] - meanOfSecond);
    }
    return covariance / std::sqrt(varianceOfFirst * varianceOfSecond);
}

// Generator states that other callers may leave behind, including the state a seed of 0 gives.
void DisturbGenerator(int how)
{
    switch (how) {
    case 0: tk::testing::SetRndState(0); break;
    case 1: tk::testing::SetRndState(0xABCDEF); break;
    case 2: for (int i = 0; i < 37; ++i) tk::Rnd(); break;
    case 3: tk::Rnd(-0.0f); tk::Rnd(); break;
    default: tk::Rnd(-4711.0f); break;
    }
}

}  // namespace

TEST(FortuneScore, ScoresDependOnTheArgumentsAloneAlsoForRemainderZero)
{
    // 20250307 and 20000904 leave the remainder 0 by 6083; 20080113 leaves 130.
    for (const double date : {Day(2025, 3, 7), Day(2000, 9, 4), Day(2008, 1, 13)}) {
        // A fixed state makes the reference scores start from a known place; the disturbances then
        // show whether anything left in the generator leaks into them.
        tk::testing::SetRndState(0x123456);
        const DayScores first = ScoresOf(date);
        for (int how = 0; how < 5; ++how) {
            DisturbGenerator(how);
            EXPECT_EQ(ScoresOf(date), first) << date << " after disturbance " << how;
        }
    }
}

TEST(FortuneScore, DatesOfOneRemainderShareTheirScores)
{
    EXPECT_EQ(ScoresOf(Day(2025, 3, 7)), ScoresOf(Day(2000, 9, 4)));     // remainder 0
    EXPECT_EQ(ScoresOf(Day(2008, 1, 13)), ScoresOf(Day(2011, 5, 28)));   // remainder 130
    EXPECT_NE(ScoresOf(Day(2008, 1, 13)), ScoresOf(Day(2008, 1, 14)));
    EXPECT_NE(ScoresOf(Day(2025, 3, 7)), ScoresOf(Day(2025, 3, 8)));
}

// Records the sequence once from the reseed with -130, the remainder of 20080113, then looks up
// the expected draw by position. Sign 1, category 1 reads value 18; sign 12, category 4 reads
// value 167, the last index of the 168-element arrays. Index 0 stays unused.
TEST(FortuneScore, ScoreIsTheValueAfterTheSkipOfItsPair)
{
    // Counting the reseed's own value as the first, the score comes from value 13s + 2c + 3, and
    // the generator is left where that value was drawn.
    std::array<float, 168> sequence{};
    std::array<uint32_t, 168> states{};
    sequence[1] = tk::Rnd(-130.0f);
    // The state must be read before the next draw moves it on.
    states[1] = tk::testing::RndState();
    for (size_t i = 2; i < sequence.size(); ++i) {
        sequence[i] = tk::Rnd();
        states[i] = tk::testing::RndState();
    }
    for (const auto& [sign, category] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{7, 3}, std::pair{12, 4}}) {
        const size_t position = 13 * sign + 2 * category + 3;
        const int32_t expected = tk::RoundHalfEven(1.0 + 5000.0 * double(sequence[position]));
        EXPECT_EQ(運勢点計算(Day(2008, 1, 13), sign, category), expected) << sign << "/" << category;
        EXPECT_EQ(tk::testing::RndState(), states[position]) << sign << "/" << category;
    }
}

// A reader of the daily fortune sees new stars from day to day: over a year no sign keeps one star
// class in a category for long, and a day's score tells nothing of the next day's.
TEST(FortuneScore, NeighbouringDaysLookIndependent)
{
    const double first = Day(2026, 1, 1);
    const double last = Day(2026, 12, 31);
    double sumOfCorrelations = 0;
    for (int sign = 1; sign <= 12; ++sign) {
        for (int category = 1; category <= 4; ++category) {
            std::vector<double> scores;
            int run = 0;
            int longestRun = 0;
            for (double day = first; day <= last; ++day) {
                const int32_t score = 運勢点計算(day, sign, category);
                // Compares star classes, not scores, because a reader sees only the stars. The
                // first day has no predecessor and starts a run of 1.
                const bool sameStar = !scores.empty() && modSelka::星区分(score) == modSelka::星区分(int32_t(scores.back()));
                run = sameStar ? run + 1 : 1;
                longestRun = std::max(longestRun, run);
                scores.push_back(score);
            }
            const double correlation = LagOneCorrelation(scores);
            EXPECT_LE(longestRun, 12) << sign << "/" << category;
            // A year gives 364 pairs, for which independent values would scatter by about 1 /
            // sqrt(364) = 0.05. One series may stray up to 0.25, while the mean over all 48 is
            // held to the tighter 0.08.
            EXPECT_LT(std::abs(correlation), 0.25) << sign << "/" << category;
            // Absolute values keep positive and negative correlations from cancelling out in the
            // mean.
            sumOfCorrelations += std::abs(correlation);
        }
    }
    EXPECT_LT(sumOfCorrelations / 48, 0.08);
}

TEST(FortuneScore, TimeOfDayDoesNotCount)
{
    const double day = Day(2008, 1, 13);
    EXPECT_EQ(ScoresOf(day + 0.75), ScoresOf(day));
    EXPECT_EQ(ScoresOf(day + 0.999988), ScoresOf(day));
    // Before day 0 the fraction still counts forward as time of day, so -1.25 is 06:00 on day -1.
    // Rounding down would give day -2 instead.
    EXPECT_EQ(ScoresOf(-1.25), ScoresOf(Day(1899, 12, 29)));
    EXPECT_EQ(ScoresOf(-0.5), ScoresOf(Day(1899, 12, 30)));
}

TEST(FortuneScore, ScoresStayWithinOneTo5001OverTheWholeRange)
{
    // The last date is listed explicitly because steps of 997 days need not land on it.
    std::vector<double> dates{tk::kFirstDate, tk::kLastDate};
    for (double date = tk::kFirstDate; date <= tk::kLastDate; date += 997)
        dates.push_back(date);
    for (const double date : dates) {
        for (const int32_t score : ScoresOf(date)) {
            ASSERT_GE(score, 1) << date;
            // The top is 5001, not 5000: a draw just below 1 makes 1 + 5000 * draw exceed 5000.5,
            // which rounds up.
            ASSERT_LE(score, 5001) << date;
        }
    }
}

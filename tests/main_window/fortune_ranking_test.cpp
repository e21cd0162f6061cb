/*
 * Checks the ranking of the twelve signs for a date, together with the rank that each sign held
 * the day before. The first tests give made-up sums straight to 降順の順位 and 順位表作成. The later ones
 * call 順位計算, which leaves its results in modSelka globals, and compare these with scores
 * recomputed through 運勢点計算 or with tables of known values. Since the globals outlive a call,
 * 全変数初期化 has to run before 順位計算 each time.
 */
#include "main_window/fortune_ranking.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "shared/fortune_score.h"
#include "shared/modselka.h"
#include "toolkit/runtime/vb_date.h"
#include "toolkit/runtime/vb_random.h"

using namespace FortuneRanking;

namespace {

// Signs and ranks count from 1, so the values go in from index 1 and entry 0 stays 0. Pass no more
// than twelve values; with fewer, the rest of the table stays 0.
星座表 Table(std::initializer_list<int32_t> values)
{
    星座表 table{};
    std::copy(values.begin(), values.end(), table.begin() + 1);
    return table;
}

const 星座表 kSignOrder = Table({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

// True when the entries from 1 on hold each of 1 to 12 once, in whatever order, and the unused
// entry 0 is still 0.
bool IsPermutation(const 星座表& table)
{
    return table[0] == 0 && std::is_permutation(table.begin() + 1, table.end(), kSignOrder.begin() + 1);
}

// Adds up the four category scores of each sign for one day, indexed by sign. This is the sum by
// which the signs are ranked.
星座表 SumsOf(double day)
{
    星座表 sums{};
    for (int sign = 1; sign <= 12; ++sign)
        for (int category = 1; category <= 4; ++category)
            sums[sign] += modSelka::運勢点計算(day, sign, category);
    return sums;
}

}  // namespace

TEST(FortuneRanking, ExchangeSortOrders)
{
    // The expected orders are those of an exchange sort that compares place i with each later
    // place and swaps when the later sum is strictly greater. In the first case the signs go 1 2 3
    // 4, 2 1 3 4, 4 1 3 2, 4 3 1 2, 4 3 2 1, so signs 2 and 3 change places although both have
    // 12000. A stable sort would give 4 2 3 1 and fail. Twelve equal sums cause no swap.
    const struct {
        const char* name;
        星座表 sums;
        星座表 order;
    } cases[] = {
        {"equal sums of two signs pass each other",
         Table({10000, 12000, 12000, 15000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000}),
         Table({4, 3, 2, 1, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"day before of the example",
         Table({9000, 9500, 12000, 8000, 15000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}),
         Table({5, 3, 2, 1, 4, 6, 7, 8, 9, 10, 11, 12})},
        {"twelve equal sums", Table({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), kSignOrder},
        {"falling sums", Table({20004, 20000, 19000, 18000, 17000, 16000, 15000, 14000, 13000, 12000, 11000, 4}),
         kSignOrder},
        {"rising sums", Table({4, 11000, 12000, 13000, 14000, 15000, 16000, 17000, 18000, 19000, 20000, 20004}),
         Table({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(降順の順位(c.sums), c.order) << c.name;
}

TEST(FortuneRanking, PreviousRanksOfTheWorkedExample)
{
    const 順位表 ranks =
        順位表作成(Table({10000, 12000, 12000, 15000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000}),
                   Table({9000, 9500, 12000, 8000, 15000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}));
    EXPECT_EQ(ranks.順位星座, Table({4, 3, 2, 1, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Indexed by today's rank, not by sign. Sign 4 leads today but had 8000 the day before, which
    // was rank 5 in the order 5 3 2 1 4, so entry 1 is 5. Sign 5, now in rank 5, led the day
    // before, so entry 5 is 1.
    EXPECT_EQ(ranks.前日順位, Table({5, 2, 3, 4, 1, 6, 7, 8, 9, 10, 11, 12}));

    const 星座表 rising = Table({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // With the same sums on both days no sign moves, so rank n was rank n before, even though the
    // signs themselves stand in reverse order.
    EXPECT_EQ(順位表作成(rising, rising).前日順位, kSignOrder);
}

TEST(FortuneRanking, FillsTheResultTablesFromBothDays)
{
    // A date is a day number whose fraction is the time of day. Below zero the fraction still
    // counts forward from midnight: -1.25 is day -1 at 06:00, so the calendar day is -1 and not
    // the -2 that rounding down would give. The cases also take a leap day as the day before, a
    // change of year and both ends of the date range.
    const struct {
        const char* name;
        double date;
        double calendarDay;
        double dayBefore;
    } cases[] = {
        {"2008-03-01", *tk::DateSerial(2008, 3, 1), *tk::DateSerial(2008, 3, 1), *tk::DateSerial(2008, 2, 29)},
        {"2008-01-01 18:00", *tk::DateSerial(2008, 1, 1) + 0.75, *tk::DateSerial(2008, 1, 1),
         *tk::DateSerial(2007, 12, 31)},
        {"100-01-02", tk::kFirstDate + 1, tk::kFirstDate + 1, tk::kFirstDate},
        {"9999-12-31", tk::kLastDate, tk::kLastDate, tk::kLastDate - 1},
        {"1899-12-30", 0, 0, -1},
        {"1899-12-30 12:00", 0.5, 0, -1},
        {"1899-12-31 06:00", 1.25, 1, 0},
        {"1899-12-29 06:00", -1.25, -1, -2},
    };
    for (const auto& c : cases) {
        modSelka::testing::全変数初期化();
        // Marks the columns from 5 on with a value to be found again below, which shows that 順位計算
        // writes to columns 1 to 4 and leaves the others alone.
        for (auto& row : modSelka::g運勢点)
            std::fill(row.begin() + 5, row.end(), 77);

        順位計算(c.date);

        const 星座表 sums = SumsOf(c.calendarDay);
        const 星座表 previousOrder = 降順の順位(SumsOf(c.dayBefore));
        // Asserted before the loop because the entries serve as indexes there; a value outside 1
        // to 12 would read from the wrong place.
        ASSERT_TRUE(IsPermutation(modSelka::g順位星座)) << c.name;
        ASSERT_TRUE(IsPermutation(modSelka::g前日順位)) << c.name;
        EXPECT_EQ(modSelka::g順位星座, 降順の順位(sums)) << c.name;
        for (int rank = 1; rank <= 12; ++rank) {
            const int32_t sign = modSelka::g順位星座[rank];
            // Looks up the day before's order at the rank reported for this sign and must find the
            // same sign there, which ties the two tables together.
            EXPECT_EQ(previousOrder[modSelka::g前日順位[rank]], sign) << c.name << " rank " << rank;
            for (int category = 1; category <= 4; ++category)
                EXPECT_EQ(modSelka::g運勢点[rank][category], modSelka::運勢点計算(c.calendarDay, sign, category))
                    << c.name << " rank " << rank;
            for (int category = 5; category <= 8; ++category)
                EXPECT_EQ(modSelka::g運勢点[rank][category], 77) << c.name;
            if (rank > 1) {
                EXPECT_GE(sums[modSelka::g順位星座[rank - 1]], sums[sign]) << c.name;
            }
        }
    }
}

TEST(FortuneRanking, DatesOfOneCalendarDayRankAlike)
{
    const double day = *tk::DateSerial(2011, 5, 28);
    modSelka::testing::全変数初期化();
    順位計算(day);
    const auto order = modSelka::g順位星座;
    const auto previous = modSelka::g前日順位;
    const auto scores = modSelka::g運勢点;
    // 0.25 is 06:00 and 0.999 is within two minutes of midnight, so both stay on the same calendar
    // day.
    for (const double withTime : {day + 0.25, day + 0.999}) {
        modSelka::testing::全変数初期化();
        順位計算(withTime);
        EXPECT_EQ(modSelka::g順位星座, order);
        EXPECT_EQ(modSelka::g前日順位, previous);
        EXPECT_EQ(modSelka::g運勢点, scores);
    }
}

// Rankings worked out apart from this code, by stepping the generator by hand from each day's seed:
// the first day with a day before, a day of seed 0 whose day before has the last seed, 6082, and
// the last day. The generator stays where the day before's last score left it.
TEST(FortuneRanking, RanksKnownDates)
{
    using Scores = std::array<std::array<int32_t, 4>, 12>;
    const struct {
        const char* name;
        double date;
        星座表 order;
        星座表 previousRanks;
        // One row per rank, best first, with the four categories across. In the first case rank 1
        // adds up to 3448 + 2794 + 4919 + 3619 = 14780 and rank 2 to 13144.
        Scores scores;
        uint32_t generatorState;
    } cases[] = {
        {"100-01-02", tk::kFirstDate + 1, Table({6, 9, 7, 11, 12, 4, 5, 3, 10, 2, 8, 1}),
         Table({6, 4, 10, 5, 7, 8, 9, 3, 1, 11, 2, 12}),
         {{{3448, 2794, 4919, 3619}, {269, 3422, 4945, 4508}, {1379, 4626, 4259, 2117}, {2257, 1860, 3326, 4332},
           {1921, 4807, 2380, 2377}, {2560, 3215, 1909, 2899}, {4552, 1716, 2374, 1393}, {1528, 4023, 1315, 3006},
           {4328, 1810, 928, 1499}, {858, 1554, 2368, 3158}, {4824, 1148, 1357, 367}, {910, 770, 271, 197}}},
         0x10BC31},
        {"2025-03-07", *tk::DateSerial(2025, 3, 7), Table({4, 12, 7, 1, 9, 10, 5, 6, 3, 11, 8, 2}),
         Table({2, 7, 12, 1, 5, 4, 9, 3, 10, 11, 8, 6}),
         {{{1784, 4818, 2362, 4919}, {4689, 2901, 2557, 3693}, {2784, 4702, 569, 3320}, {139, 4804, 4153, 2080},
           {506, 3388, 3918, 2508}, {1982, 3333, 2083, 2720}, {13, 2227, 2978, 4627}, {1004, 2070, 3634, 2936},
           {4933, 856, 2288, 717}, {1899, 2149, 1312, 3421}, {1438, 71, 4987, 1645}, {862, 724, 882, 2433}}},
         0x002A0C},
        {"9999-12-31", tk::kLastDate, Table({4, 8, 3, 12, 5, 1, 10, 6, 7, 9, 2, 11}),
         Table({7, 3, 9, 11, 1, 5, 10, 6, 8, 2, 4, 12}),
         {{{3919, 4929, 1449, 4481}, {4711, 4805, 52, 4379}, {3560, 1744, 4458, 2870}, {4038, 1686, 3458, 3325},
           {1858, 4266, 200, 4433}, {2343, 3201, 1720, 3112}, {874, 2073, 4142, 1830}, {4209, 252, 1300, 3135},
           {4047, 1192, 40, 3044}, {1089, 940, 2627, 2568}, {2731, 2504, 1552, 297}, {1575, 1230, 967, 1687}}},
         0x2F3B69},
    };
    for (const auto& c : cases) {
        modSelka::testing::全変数初期化();
        // Starts the generator from a state unrelated to the date. The expected tables and end
        // state must come out all the same, so nothing may depend on what was drawn earlier.
        tk::testing::SetRndState(0x123456);
        順位計算(c.date);
        EXPECT_EQ(modSelka::g順位星座, c.order) << c.name;
        EXPECT_EQ(modSelka::g前日順位, c.previousRanks) << c.name;
        Scores scores{};
        // The globals count ranks and categories from 1, Scores from 0, hence the shift by one on
        // both sides.
        for (int rank = 1; rank <= 12; ++rank)
            std::copy_n(modSelka::g運勢点[rank].begin() + 1, 4, scores[rank - 1].begin());
        EXPECT_EQ(scores, c.scores) << c.name;
        EXPECT_EQ(tk::testing::RndState(), c.generatorState) << c.name;
    }
}

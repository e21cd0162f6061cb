#pragma once
// The computing core of a fortune run: every sign scored in every category on the fortune date and
// on the day before, the signs of each day ordered by the sum of their four scores, highest first,
// and the result tables of modSelka filled.

#include <array>
#include <cstdint>

namespace FortuneRanking {

// Index 1..12 (sign or rank); element 0 is unused and stays 0.
using 星座表 = std::array<int32_t, 13>;

struct 順位表 {
    星座表 順位星座{};   // sign at each rank of the fortune date
    星座表 前日順位{};   // rank that the sign at each rank held on the day before
};

// The signs by falling sum: an exchange sort over ranks 1..12 starting from sign order. A sign is
// only exchanged with one of a strictly higher sum, yet an exchange with a third sign can still
// move one of two equal sums past the other.
星座表 降順の順位(const 星座表& sums);

// The ranks of both days from the sums of both days.
順位表 順位表作成(const 星座表& sums, const 星座表& previousSums);

// Fills g順位星座, g前日順位 and columns 1..4 of g運勢点 for the calendar day of 占う日 (a day from
// 100-01-02 to 9999-12-31) and the calendar day before it. Columns 5..8 of g運勢点 are not touched.
void 順位計算(double 占う日);

}  // namespace FortuneRanking

#pragma once
// The score generator: a date, a sign and a category give a score from 1 to 5001.

#include <cstdint>

namespace modSelka {

// The score of sign 1..12 in category 1..4 on the calendar day of date (its time of day does not
// count). The process-wide generator is reseeded from the date on every call, so the score depends
// on the three arguments alone.
int32_t 運勢点計算(double date, int32_t sign, int32_t category);

// The two halves of 運勢点計算, for a caller that scores one day many times: the day's seed
// (its yyyymmdd number mod 6083, 0..6082), and the score of a seed, reseeding the generator.
int32_t DaySeed(double date);
int32_t ScoreOfSeed(int32_t seed, int32_t sign, int32_t category);

}  // namespace modSelka

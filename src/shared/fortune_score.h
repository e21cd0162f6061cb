#pragma once
// The score generator: a date, a sign and a category give a score from 1 to 5001.

#include <cstdint>

namespace modSelka {

// The score of sign 1..12 in category 1..4 on the calendar day of date (its time of day does not
// count). The process-wide generator is reseeded from the date on every call, so the score depends
// on the three arguments alone.
int32_t 運勢点計算(double date, int32_t sign, int32_t category);

}  // namespace modSelka

#pragma once
// Number conversions of the run time: rounding half to even, integer division truncating toward zero.

#include <cmath>
#include <cstdint>

namespace tk {

// Nearest integer, a tie going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline int32_t RoundHalfEven(double value)
{
    return static_cast<int32_t>(std::nearbyint(value));  // default rounding mode: to nearest, ties to even
}

// The "\" operator: both operands rounded half-even to integers, the quotient truncated toward zero.
inline int32_t IntDiv(double dividend, double divisor)
{
    return RoundHalfEven(dividend) / RoundHalfEven(divisor);
}

}  // namespace tk

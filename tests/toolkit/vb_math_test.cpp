/*
 * Pins how fractions become whole numbers in tables of worked cases: rounding sends ties to the
 * even neighbour, and integer division rounds both operands that way before it cuts the quotient
 * towards zero.
 */
#include "toolkit/runtime/vb_math.h"

#include <gtest/gtest.h>

TEST(VbMath, RoundsHalfToEven)
{
    const struct {
        double value;
        int32_t rounded;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {5000.5, 5000}, {5001.5, 5002}, {1.0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tk::RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(VbMath, IntegerDivisionRoundsOperandsAndTruncates)
{
    // The last case is -833.33 before the cut: truncation gives -833, where flooring would give
    // -834.
    const struct {
        double dividend;
        double divisor;
        int32_t quotient;
    } cases[] = {
        {7, 2, 3}, {-7, 2, -3}, {7, -2, -3}, {-7, -2, 3}, {-1, 15, 0},
        {7.5, 2, 4},      // 8 \ 2
        {6.5, 2, 3},      // 6 \ 2
        {9, 2.5, 4},      // 9 \ 2
        {10000, 15, 666}, {-10000, 12, -833},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tk::IntDiv(c.dividend, c.divisor), c.quotient) << c.dividend << " \\ " << c.divisor;
}

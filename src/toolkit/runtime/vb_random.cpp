#include "toolkit/runtime/vb_random.h"

#include <array>
#include <bit>
#include <cmath>

namespace tk {
namespace {

constexpr uint32_t kMask = 0xFFFFFF;
constexpr uint32_t kInitialState = 0x50000;

// Any number of steps of the 24-bit linear congruential generator, state -> state * multiplier +
// increment mod 2^24, is itself one such step.
struct Jump {
    uint32_t multiplier = 1;
    uint32_t increment = 0;

    constexpr uint32_t Apply(uint32_t state) const { return (state * multiplier + increment) & kMask; }
    constexpr Jump Then(Jump next) const
    {
        return {(multiplier * next.multiplier) & kMask, next.Apply(increment)};
    }
};

constexpr Jump kStep{0x43FD43FDu & kMask, 0xC39EC3u};

// The jumps of 0..255 steps, for the short runs the callers skip.
constexpr auto kShortJumps = [] {
    std::array<Jump, 256> jumps{};
    for (size_t steps = 1; steps < jumps.size(); ++steps)
        jumps[steps] = jumps[steps - 1].Then(kStep);
    return jumps;
}();

// The jumps of 2^i steps; 2^24 steps are the whole period.
constexpr auto kPowerJumps = [] {
    std::array<Jump, 24> jumps{};
    jumps[0] = kStep;
    for (size_t i = 1; i < jumps.size(); ++i)
        jumps[i] = jumps[i - 1].Then(jumps[i - 1]);
    return jumps;
}();

Jump JumpOf(uint32_t steps)
{
    if (steps < kShortJumps.size())
        return kShortJumps[steps];
    Jump jump;
    for (size_t i = 0; i < kPowerJumps.size(); ++i) {
        if (steps & (1u << i))
            jump = jump.Then(kPowerJumps[i]);
    }
    return jump;
}

uint32_t gState = kInitialState;

// Every state / 2^24 is exact in single precision.
float Value()
{
    return static_cast<float>(gState) / 16777216.0f;
}

// A bijection of the 24-bit numbers that spreads every input bit over the whole output
// (xorshift-multiply rounds), so that neighbouring seeds start unrelated sequences.
constexpr uint32_t Mix24(uint32_t x)
{
    x ^= x >> 11;
    x = (x * 0xC17335u) & kMask;
    x ^= x >> 11;
    x = (x * 0x8B7D33u) & kMask;
    x ^= x >> 13;
    return x;
}

// A seed's state depends on the seed alone: its single-precision bits folded into 24 bits, which
// keeps the seeds -6082..0 apart, then mixed.
uint32_t StateForSeed(float seed)
{
    const auto bits = std::bit_cast<uint32_t>(seed);
    return Mix24((bits + (bits >> 24)) & kMask);
}

}  // namespace

float Rnd(float number)
{
    if (std::signbit(number)) {   // negative zero reseeds too: -r with r = 0 is a seed like any other
        gState = kStep.Apply(StateForSeed(number));
        return Value();
    }
    if (number == 0)
        return Value();
    gState = kStep.Apply(gState);
    return Value();
}

float RndNth(uint32_t count)
{
    gState = JumpOf(count).Apply(gState);
    return Value();
}

namespace testing {

uint32_t RndState()
{
    return gState;
}

void SetRndState(uint32_t state)
{
    gState = state & kMask;
}

}  // namespace testing

}  // namespace tk

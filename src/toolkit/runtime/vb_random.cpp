#include "toolkit/runtime/vb_random.h"

#include <cmath>
#include <cstring>

namespace tk {
namespace {

constexpr uint32_t kMask = 0xFFFFFF;
constexpr uint32_t kInitialState = 0x50000;

uint32_t gState = kInitialState;

// A 24-bit linear congruential step; every state / 2^24 is exact in single precision.
float Step()
{
    gState = (gState * 0x43FD43FDu + 0xC39EC3u) & kMask;
    return static_cast<float>(gState) / 16777216.0f;
}

float Last()
{
    return static_cast<float>(gState) / 16777216.0f;
}

// A seed's state depends on the seed alone: its single-precision bits folded into 24 bits.
uint32_t StateForSeed(float seed)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    return (bits + (bits >> 24)) & kMask;
}

}  // namespace

float Rnd(float number)
{
    if (std::signbit(number)) {   // negative zero reseeds too: -r with r = 0 is a seed like any other
        gState = StateForSeed(number);
        return Step();
    }
    if (number == 0)
        return Last();
    return Step();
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

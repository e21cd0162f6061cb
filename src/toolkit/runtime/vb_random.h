#pragma once
// The process-wide pseudo-random generator: one state shared by every caller on the UI thread.

#include <cstdint>

namespace tk {

// Rnd(): the next value of the sequence, 0 <= value < 1 in single precision.
// Rnd(negative): reseeds from the argument alone and returns the first value of that sequence;
// -0.0f counts as negative, so the seed -r reseeds for r = 0 as well.
// Rnd(+0.0f): the value returned last.
float Rnd(float number = 1.0f);

// count draws of Rnd() in one step: the state they would leave and the last of their values
// (count 0: the value returned last).
float RndNth(uint32_t count);

namespace testing {

// The generator's raw 24-bit state, for tests that need a known sequence.
uint32_t RndState();
void SetRndState(uint32_t state);

}  // namespace testing

}  // namespace tk

#pragma once
// 効果音再生: the built-in sound effects.

#include <cstdint>

namespace modSelka {

// Plays the sound effect `id` (効果音番号) from memory in the background, cutting off the one still
// playing. Its data stay in g効果音データ until the next effect has replaced them.
void 効果音再生(int16_t id);

}  // namespace modSelka

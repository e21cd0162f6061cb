#pragma once
// The stars of the result windows: a score's first icon and the twinkle step of each timer tick.

#include <cstdint>

namespace modSelka {

// The first 星アイコン of a score 1..5001: 121 up to 1413, 111 up to 3300, 101 above.
int32_t 星区分(int32_t score);

// The next icon of a star at this frame (0..31) of its window's cycle, or 0 when it keeps its icon.
// Draws one value from the generator for icons 121 and 123, none otherwise.
int32_t アニメ星更新(int32_t frame, int32_t icon);

}  // namespace modSelka

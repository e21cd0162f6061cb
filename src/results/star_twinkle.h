#pragma once
// One tick of a result window's star timer: every star takes its next icon at the window's frame
// counter, then the counter moves on (0..31, never reset).

#include <cstdint>
#include <functional>
#include <span>

namespace StarTwinkle {

// icons: the 星アイコン id of each star, in index order; show(k, icon) puts the new icon on star k.
// Only stars whose icon changes are shown again.
void 星アニメ(int32_t& frame, std::span<int32_t> icons, const std::function<void(size_t, int32_t)>& show);

}  // namespace StarTwinkle

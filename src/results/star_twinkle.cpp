/*
 * Asks アニメ星更新 for each star's next icon, takes 0 as no change, and wraps the caller's frame
 * counter from 31 to 0.
 */
#include "results/star_twinkle.h"

#include "shared/star_icons.h"

namespace StarTwinkle {

void 星アニメ(int32_t& frame, std::span<int32_t> icons, const std::function<void(size_t, int32_t)>& show)
{
    for (size_t k = 0; k < icons.size(); ++k) {
        const int32_t next = modSelka::アニメ星更新(frame, icons[k]);
        if (next != 0) {
            show(k, next);
            icons[k] = next;
        }
    }
    frame = (frame + 1) & 31;
}

}  // namespace StarTwinkle

#include "shared/star_icons.h"

#include "toolkit/runtime/vb_math.h"
#include "toolkit/runtime/vb_random.h"

namespace modSelka {
namespace {

struct FixedChange {
    int32_t frame;
    int32_t from;
    int32_t to;
};

// The cycles of 高星 (bobbing twice) and 中星 (rocking once) over the 32 frames.
constexpr FixedChange kFixedChanges[] = {
    {3, 101, 102},  {4, 102, 103},  {9, 115, 114},  {10, 114, 111}, {11, 103, 102}, {11, 111, 112},
    {12, 102, 101}, {12, 112, 113}, {19, 101, 102}, {20, 102, 103}, {25, 113, 112}, {26, 112, 111},
    {27, 103, 102}, {27, 111, 114}, {28, 102, 101}, {28, 114, 115},
};

// A 低星 twitches at random: 121 -> 122 with a chance of 1/32, 122 -> 123 at once, 123 -> 121 with 1/4.
int32_t LowStarChange(int32_t icon)
{
    switch (icon) {
    case 121:
        return tk::RoundHalfEven(16.0 * tk::Rnd()) == 0 ? 122 : 0;
    case 122:
        return 123;
    case 123:
        return tk::RoundHalfEven(2.0 * tk::Rnd()) == 0 ? 121 : 0;
    default:
        return 0;
    }
}

}  // namespace

int32_t 星区分(int32_t score)
{
    if (score <= 1413)
        return 121;
    if (score <= 3300)
        return 111;
    return 101;
}

int32_t アニメ星更新(int32_t frame, int32_t icon)
{
    for (const FixedChange& change : kFixedChanges) {
        if (change.frame == frame && change.from == icon)
            return change.to;
    }
    return LowStarChange(icon);
}

}  // namespace modSelka

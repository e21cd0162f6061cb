/*
 * Reduces a picture to palette indices plus a transparency mask. Both conversions choose a palette
 * and pass it to the same nearest-colour mapping: one builds it from the picture's own colours by
 * repeatedly splitting groups of them, the other uses a fixed list. Either palette starts with
 * black, because clear pixels are given index 0. Pictures must be square, since only the width is
 * kept as the size.
 */
#include "icon_palette.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <limits>

namespace {

struct Weighted {
    QRgb colour;
    int count;
};

int Channel(QRgb colour, int channel)
{
    return channel == 0 ? qRed(colour) : channel == 1 ? qGreen(colour) : qBlue(colour);
}

// Splits the colour boxes at the median of their widest channel until there are `wanted` boxes,
// then gives each box its weighted mean colour.
QList<QRgb> MedianCut(std::vector<Weighted> colours, int wanted)
{
    std::vector<std::vector<Weighted>> boxes{std::move(colours)};
    auto spread = [](const std::vector<Weighted>& box, int channel) {
        const auto [low, high] = std::minmax_element(box.begin(), box.end(), [channel](const Weighted& a, const Weighted& b) {
            return Channel(a.colour, channel) < Channel(b.colour, channel);
        });
        return Channel(high->colour, channel) - Channel(low->colour, channel);
    };
    while (static_cast<int>(boxes.size()) < wanted) {
        int widest = -1;
        int widestChannel = 0;
        int widestSpread = 0;
        // Ties go to the earlier box, and within a box to red, then green, then blue. A box whose
        // colours do not differ is not chosen.
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].size() < 2)
                continue;
            for (int channel = 0; channel < 3; ++channel) {
                if (const int s = spread(boxes[b], channel); s > widestSpread) {
                    widest = static_cast<int>(b);
                    widestChannel = channel;
                    widestSpread = s;
                }
            }
        }
        // With no more distinct colours than wanted, each ends up alone in its box and keeps its
        // exact value, and the palette may stay shorter than asked.
        if (widest < 0)
            break;
        std::vector<Weighted>& box = boxes[widest];
        std::stable_sort(box.begin(), box.end(), [widestChannel](const Weighted& a, const Weighted& b) {
            return Channel(a.colour, widestChannel) < Channel(b.colour, widestChannel);
        });
        long total = 0;
        for (const Weighted& w : box)
            total += w.count;
        long running = 0;
        // The split stays between 1 and size - 1, so neither half is empty. Counts 5, 1, 1, 1
        // split after the first colour, since 5 * 2 >= 8; counts 1, 1, 1, 5 run to the limit and
        // split before the last.
        size_t split = 1;
        for (; split < box.size() - 1; ++split) {
            running += box[split - 1].count;
            if (running * 2 >= total)
                break;
        }
        // The box is cut before push_back, which may move the boxes in memory and leave the
        // reference dangling.
        std::vector<Weighted> upper(box.begin() + static_cast<long>(split), box.end());
        box.resize(split);
        boxes.push_back(std::move(upper));
    }
    QList<QRgb> palette;
    for (const auto& box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (const Weighted& w : box) {
            r += qRed(w.colour) * w.count;
            g += qGreen(w.colour) * w.count;
            b += qBlue(w.colour) * w.count;
            n += w.count;
        }
        // Adding 0.5 rounds to the nearest: three pixels of 100 and one of 110 average 102.5 and
        // give 103.
        palette << qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
    }
    return palette;
}

// Squared distance with weights: a difference of 10 costs 400 in green, 300 in red and 200 in
// blue.
int Distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

IndexedIcon IconPalette::Mapped(const QImage& picture, const QList<QRgb>& palette, int bitsPerPixel)
{
    IndexedIcon icon;
    icon.size = picture.width();
    icon.bitsPerPixel = bitsPerPixel;
    icon.palette = palette;
    // Pads with black to the full table, while the search below uses the unpadded list.
    icon.palette.resize(1 << bitsPerPixel, qRgb(0, 0, 0));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const bool clear = qAlpha(pixel) == 0;
            int best = 0;
            if (!clear) {
                int bestDistance = std::numeric_limits<int>::max();
                for (int i = 0; i < palette.size(); ++i) {
                    // On a tie the lower index wins, so opaque black takes entry 0 as well and
                    // only the mask tells it from a clear pixel.
                    if (const int d = Distance(pixel, palette[i]); d < bestDistance) {
                        best = i;
                        bestDistance = d;
                    }
                }
            }
            icon.indices.push_back(static_cast<uint8_t>(best));
            icon.transparent.push_back(clear);
        }
    }
    return icon;
}

IndexedIcon IconPalette::Adaptive256(const QImage& picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) != 0)
                ++counts[pixel | 0xFF000000u];
        }
    }
    std::vector<Weighted> colours;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    // The hash's order changes from run to run; the palette must not.
    std::sort(colours.begin(), colours.end(), [](const Weighted& a, const Weighted& b) { return a.colour < b.colour; });
    // Index 0 stays black: the colour of transparent pixels.
    QList<QRgb> palette{qRgb(0, 0, 0)};
    // One black and up to 255 others make at most 256 entries, the range of an 8-bit index.
    palette << MedianCut(std::move(colours), 255);
    return Mapped(picture, palette, 8);
}

IndexedIcon IconPalette::Standard16(const QImage& picture)
{
    // The position in this list is the index stored for a pixel, so black must stay first.
    const QList<QRgb> standard = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return Mapped(picture, standard, 4);
}

QImage IconPalette::ToImage(const IndexedIcon& icon)
{
    QImage image(icon.size, icon.size, QImage::Format_ARGB32);
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            const size_t i = static_cast<size_t>(y * icon.size + x);
            image.setPixel(x, y, icon.transparent[i] ? 0u : icon.palette[icon.indices[i]]);
        }
    }
    return image;
}

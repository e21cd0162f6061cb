#pragma once
// The parts of a RIFF WAVE file image that playback needs, read without copying.

#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace tk {

struct WaveImage {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;   // 8 (unsigned) or 16 (signed)
    const char* samples = nullptr;
    qsizetype sampleBytes = 0;

    // Parses a PCM WAVE image of `size` bytes. Every chunk must lie inside the image; an image that
    // is not plain PCM (mono or stereo, 8 or 16 bits) or has no fmt or data chunk gives nothing.
    static std::optional<WaveImage> Parse(const char* image, qsizetype size);
};

}  // namespace tk

// Arbitrary bytes as a sound image: the WAVE reader must stay inside the bytes it is given, and
// the samples it finds must lie inside them too.

#include <cstddef>
#include <cstdint>

#include "toolkit/sound/wave_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* image = reinterpret_cast<const char*>(data);
    const auto wave = tk::WaveImage::Parse(image, qsizetype(size));
    if (!wave)
        return 0;
    if (wave->samples < image || wave->samples + wave->sampleBytes > image + size)
        __builtin_trap();
    volatile unsigned sum = 0;
    for (qsizetype i = 0; i < wave->sampleBytes; ++i)
        sum = sum + static_cast<unsigned char>(wave->samples[i]);
    return 0;
}

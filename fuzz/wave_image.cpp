// Arbitrary bytes as a sound effect, played the way the program plays one: sndPlaySound hands the
// image to the player, which parses it with the size it was handed. Whatever the RIFF header
// declares, the player must get no more than the bytes, and the samples it finds must lie inside
// them and be readable.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArrayView>

#include "toolkit/sound/snd_play_sound.h"
#include "toolkit/sound/sound_player.h"
#include "toolkit/sound/wave_image.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Stands where the audio output would: checks what it is handed and parses it as the output does.
class CheckingPlayer final : public tk::SoundPlayer {
public:
    bool Play(const char* image, qsizetype size, uint32_t /*flags*/) override
    {
        if (image == nullptr)
            return true;
        if (image < begin || size < 0 || size > end - image)
            Fail("the player was handed more than the image's bytes");
        return Parse(image, size);
    }

    static bool Parse(const char* image, qsizetype size)
    {
        const auto wave = tk::WaveImage::Parse(image, size);
        if (!wave)
            return false;
        if (wave->samples < image || wave->sampleBytes < 0 || wave->sampleBytes > image + size - wave->samples)
            Fail("the samples lie outside the image");
        volatile unsigned sum = 0;
        for (qsizetype i = 0; i < wave->sampleBytes; ++i)
            sum = sum + static_cast<unsigned char>(wave->samples[i]);
        return true;
    }

    const char* begin = nullptr;
    const char* end = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CheckingPlayer player;
    static const bool installed = (tk::testing::SetSoundPlayer(&player), true);
    (void)installed;

    // The fuzzer's buffer has exactly the input's size, so that a read past it is caught.
    const QByteArrayView image(reinterpret_cast<const char*>(data), qsizetype(size));
    player.begin = image.data();
    player.end = image.data() + image.size();
    const bool played = tk::sndPlaySound(image, tk::SND_ASYNC | tk::SND_NODEFAULT | tk::SND_MEMORY);
    if (played != CheckingPlayer::Parse(image.data(), image.size()))
        Fail("the player and the reader disagree about the image");
    return 0;
}

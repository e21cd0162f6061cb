#pragma once
// What sndPlaySound hands a sound to: the system's audio output, or a fake in tests.

#include <QtGlobal>

#include <cstdint>

namespace tk {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Stops the sound still playing, then starts the WAVE image of `size` bytes in the background
    // (a null image only stops). False when nothing could be started.
    virtual bool Play(const char* image, qsizetype size, uint32_t flags) = 0;
};

}  // namespace tk

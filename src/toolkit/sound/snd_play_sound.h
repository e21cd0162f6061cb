#pragma once
// sndPlaySoundA: plays a sound effect from a WAVE file image in memory.

#include <cstdint>

namespace tk {

class SoundPlayer;

inline constexpr uint32_t SND_ASYNC = 1;      // return as soon as the sound has started
inline constexpr uint32_t SND_NODEFAULT = 2;  // no default sound when this one cannot play
inline constexpr uint32_t SND_MEMORY = 4;     // soundImage points to a WAVE file image

// Stops the sound that an earlier call started and still plays, then starts the WAVE image at
// `soundImage` in the background; a null image only stops. Only images in memory (SND_MEMORY) are
// played. The image's size comes from its RIFF header; the caller keeps the bytes alive until the
// next call has returned. False, at once and silently, without an output device or for a bad image.
bool sndPlaySoundA(const char* soundImage, uint32_t flags);

namespace testing {
// Puts a player in place of the system's audio output (nullptr puts the system's back); returns the
// player used before.
SoundPlayer* SetSoundPlayer(SoundPlayer* player);
}  // namespace testing

}  // namespace tk

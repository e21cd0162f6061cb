#pragma once
// sndPlaySound: plays a sound effect from a WAVE file image in memory.

#include <cstdint>

#include <QByteArrayView>

namespace tk {

class SoundPlayer;

inline constexpr uint32_t SND_ASYNC = 1;      // return as soon as the sound has started
inline constexpr uint32_t SND_NODEFAULT = 2;  // no default sound when this one cannot play
inline constexpr uint32_t SND_MEMORY = 4;     // soundImage holds a WAVE file image

// Stops the sound that an earlier call started and still plays, then starts the WAVE image in
// `soundImage` in the background; a null image only stops. Only images in memory (SND_MEMORY) are
// played. The call takes the bytes with their size, so that a RIFF header that declares more than
// them is never read past their end; the caller keeps them alive until the next call has returned.
// False, at once and silently, without an output device or for a bad image.
bool sndPlaySound(QByteArrayView soundImage, uint32_t flags);

namespace testing {
// Puts a player in place of the system's audio output (nullptr puts the system's back); returns the
// player used before.
SoundPlayer* SetSoundPlayer(SoundPlayer* player);
}  // namespace testing

}  // namespace tk

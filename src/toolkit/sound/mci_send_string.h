#pragma once
// mciSendStringA: the music device's command strings (open, play, stop, seek to start, close,
// status mode), carried out by this process's interpreter.

#include <cstdint>

#include "toolkit/sound/mci_backend.h"

namespace tk {

// Command in the ANSI code page (CP932 bytes). Returns 0 on success or an MCI-style error code;
// never shows anything. returnString may be null (returnLength 0).
uint32_t mciSendStringA(const char* command, char* returnString, uint32_t returnLength,
                        uintptr_t hwndCallback);

// Starts loading the MIDI synthesizer in the background, so that a later "open" waits only for
// what is left. Returns at once; calling it is optional.
void PreloadMusicDevice();

namespace testing {
// Routes mciSendStringA to `backend` (nullptr: back to the process's interpreter). Returns the
// backend used before.
MciBackend* SetMciBackend(MciBackend* backend);
}  // namespace testing

}  // namespace tk

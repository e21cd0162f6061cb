#pragma once
// mciSendStringW: the music device's command strings (open, play, stop, seek to start, close,
// status mode), carried out by this process's interpreter on the music device's own thread, so
// that no command holds the caller longer than a bounded wait, whatever the synthesizer does.
// The wide form of the call: a path in the command may hold any character a file name here can,
// where the ANSI code page holds few.

#include <cstdint>

#include <QStringView>

#include "toolkit/sound/mci_backend.h"

namespace tk {

// Returns 0 on success or an MCI-style error code (276, device not ready, when the command did not
// finish in time); never shows anything. returnString (returnLength characters) may be null with
// returnLength 0.
uint32_t mciSendStringW(QStringView command, char16_t* returnString, uint32_t returnLength,
                        uintptr_t hwndCallback);

// Starts the music device's thread, which loads the MIDI synthesizer, so that a later "open" waits
// only for what is left. Returns at once; the first command starts it otherwise.
void PreloadMusicDevice();

namespace testing {
// Routes mciSendStringW to `backend` (nullptr: back to the process's interpreter). Returns the
// backend used before.
MciBackend* SetMciBackend(MciBackend* backend);
}  // namespace testing

}  // namespace tk

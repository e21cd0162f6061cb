#pragma once
// Error codes of the music command interpreter. The values follow the numbering of the classic
// MCI codes, so that a caller written against those reads them the same way; 0 is success.

#include <cstdint>

namespace tk::mci {

inline constexpr uint32_t kOk = 0;
inline constexpr uint32_t kUnrecognizedKeyword = 259;
inline constexpr uint32_t kUnrecognizedCommand = 261;
inline constexpr uint32_t kInvalidDeviceName = 263;    // no device is open under that alias
inline constexpr uint32_t kCannotLoadDriver = 266;
inline constexpr uint32_t kMissingCommandString = 267;
inline constexpr uint32_t kParamOverflow = 268;        // the answer was cut to the return buffer
inline constexpr uint32_t kMissingParameter = 273;
inline constexpr uint32_t kFileNotFound = 275;
inline constexpr uint32_t kDeviceNotReady = 276;       // the device did not answer in time
inline constexpr uint32_t kExtensionNotFound = 281;    // no device type plays files of that extension
inline constexpr uint32_t kDuplicateAlias = 289;
inline constexpr uint32_t kNoClosingQuote = 294;
inline constexpr uint32_t kInvalidFile = 296;          // the file is not a song the device can play
inline constexpr uint32_t kExtraCharacters = 305;
inline constexpr uint32_t kSequencerInUse = 593;       // another alias holds the one MIDI sequencer
inline constexpr uint32_t kNoSoundOutput = 599;        // no audio output or no soundfont

}  // namespace tk::mci

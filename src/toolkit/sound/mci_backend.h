#pragma once
// Whatever carries out the music command strings: the interpreter, or a fake in tests.

#include <cstdint>

namespace tk {

class MciBackend {
public:
    virtual ~MciBackend() = default;
    // A command in the ANSI code page. Returns 0 or an MCI error code; an answer goes into
    // returnString (NUL terminated, at most returnLength bytes) when it is not null.
    virtual uint32_t Send(const char* command, char* returnString, uint32_t returnLength,
                          uintptr_t hwndCallback) = 0;
};

}  // namespace tk

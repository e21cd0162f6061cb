#pragma once
// Whatever carries out the music command strings: the interpreter, or a fake in tests.

#include <cstdint>

#include <QStringView>

namespace tk {

class MciBackend {
public:
    virtual ~MciBackend() = default;
    // A command in UTF-16. Returns 0 or an MCI error code; an answer goes into returnString (NUL
    // terminated, at most returnLength characters) when it is not null.
    virtual uint32_t Send(QStringView command, char16_t* returnString, uint32_t returnLength,
                          uintptr_t hwndCallback) = 0;
};

}  // namespace tk

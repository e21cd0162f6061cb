#include "toolkit/sound/mci_send_string.h"

#include "toolkit/sound/mci_interpreter.h"

namespace tk {
namespace {

MciInterpreter& ProcessInterpreter()
{
    static MciInterpreter interpreter;
    return interpreter;
}

MciBackend* replacement = nullptr;

}  // namespace

uint32_t mciSendStringW(QStringView command, char16_t* returnString, uint32_t returnLength,
                        uintptr_t hwndCallback)
{
    MciBackend& backend = replacement ? *replacement : ProcessInterpreter();
    return backend.Send(command, returnString, returnLength, hwndCallback);
}

void PreloadMusicDevice() { ProcessInterpreter().Prepare(); }

MciBackend* testing::SetMciBackend(MciBackend* backend)
{
    MciBackend* previous = replacement;
    replacement = backend;
    return previous;
}

}  // namespace tk

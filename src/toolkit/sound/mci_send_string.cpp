#include "toolkit/sound/mci_send_string.h"

#include "toolkit/sound/mci_command_thread.h"
#include "toolkit/sound/mci_interpreter.h"

namespace tk {
namespace {

// The soundfont is loaded as the device's thread starts, and kept only where a sound output
// exists; an open then waits only for what is left.
std::unique_ptr<MciBackend> NewProcessInterpreter()
{
    auto engine = std::make_shared<MidiSynthEngine>();
    if (engine->Load() && !engine->HasSoundOutput())
        engine->Unload();
    return std::make_unique<MciInterpreter>(std::move(engine));
}

MciCommandThread& ProcessMusicDevice()
{
    static MciCommandThread device(&NewProcessInterpreter, MciCommandThread::Bounds{});
    return device;
}

MciBackend* replacement = nullptr;

}  // namespace

uint32_t mciSendStringW(QStringView command, char16_t* returnString, uint32_t returnLength,
                        uintptr_t hwndCallback)
{
    MciBackend& backend = replacement ? *replacement : ProcessMusicDevice();
    return backend.Send(command, returnString, returnLength, hwndCallback);
}

void PreloadMusicDevice() { ProcessMusicDevice().Start(); }

MciBackend* testing::SetMciBackend(MciBackend* backend)
{
    MciBackend* previous = replacement;
    replacement = backend;
    return previous;
}

}  // namespace tk

#pragma once
// Carries out the music command strings: one device per alias, the device type chosen by the
// file's extension (.mid and .rmi play on the MIDI sequencer; nothing else plays). Errors come
// back as codes and are never shown.

#include <map>
#include <memory>

#include <QString>
#include <QStringView>

#include "toolkit/sound/mci_backend.h"
#include "toolkit/sound/mci_command.h"
#include "toolkit/sound/midi_sequencer_device.h"
#include "toolkit/sound/midi_synth_engine.h"

namespace tk {

class MciInterpreter : public MciBackend {
public:
    using Output = MidiSequencerDevice::Output;

    explicit MciInterpreter(std::shared_ptr<MidiSynthEngine> engine = std::make_shared<MidiSynthEngine>(),
                            Output output = Output::AudioDriver);
    ~MciInterpreter() override;

    uint32_t Send(QStringView command, char16_t* returnString, uint32_t returnLength,
                  uintptr_t hwndCallback) override;

    // Offline output: advances the song open under `alias` by `frames` sample frames and returns
    // the peak level rendered; 0 when no such device is open.
    float RenderOffline(QStringView alias, int frames);

private:
    uint32_t Open(const MciCommand& command);
    MidiSequencerDevice* Find(QStringView alias) const;
    // Aliases compare without regard to letter case.
    static QString Key(QStringView alias);

    std::shared_ptr<MidiSynthEngine> engine_;
    Output output_ = Output::AudioDriver;
    std::map<QString, std::unique_ptr<MidiSequencerDevice>> devices_;
};

}  // namespace tk

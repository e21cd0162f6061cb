#include "toolkit/sound/midi_sequencer_device.h"

#include <algorithm>
#include <cmath>

#include "toolkit/sound/mci_error.h"

namespace tk {
namespace {

constexpr int kRenderBlock = 512;

}  // namespace

MidiSequencerDevice::MidiSequencerDevice(std::shared_ptr<MidiSynthEngine> engine, Output output)
    : engine_(std::move(engine)), output_(output)
{
}

MidiSequencerDevice::~MidiSequencerDevice() { Shutdown(); }

uint32_t MidiSequencerDevice::Open(const QByteArray& standardMidiFile)
{
    if (player_)
        return mci::kOk;
    if (!engine_->WaitUntilLoaded())
        return mci::kNoSoundOutput;
    if (!engine_->TryClaim())
        return mci::kSequencerInUse;
    claimed_ = true;

    fluid_synth_t* synth = engine_->Synth();
    player_ = new_fluid_player(synth);
    if (!player_) {
        Shutdown();
        return mci::kCannotLoadDriver;
    }
    // One pass: at its end the song stops and says so; the caller rewinds it.
    fluid_player_set_loop(player_, 1);
    fluid_player_set_tick_callback(player_, &MidiSequencerDevice::OnTick, this);
    if (fluid_player_add_mem(player_, standardMidiFile.constData(), size_t(standardMidiFile.size())) != FLUID_OK) {
        Shutdown();
        return mci::kInvalidFile;
    }
    if (output_ == Output::AudioDriver) {
        driver_ = new_fluid_audio_driver(engine_->Settings(), synth);
        if (!driver_) {
            Shutdown();
            return mci::kNoSoundOutput;
        }
    }
    return mci::kOk;
}

uint32_t MidiSequencerDevice::Play()
{
    return fluid_player_play(player_) == FLUID_OK ? mci::kOk : mci::kInvalidFile;
}

uint32_t MidiSequencerDevice::Stop()
{
    if (fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING) {
        fluid_player_stop(player_);
        fluid_synth_all_notes_off(engine_->Synth(), -1);
    }
    return mci::kOk;
}

uint32_t MidiSequencerDevice::SeekToStart()
{
    Stop();
    pastLastEvent_ = false;
    return fluid_player_seek(player_, 0) == FLUID_OK ? mci::kOk : mci::kInvalidFile;
}

std::string_view MidiSequencerDevice::Mode() const
{
    const bool playing = fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING && !pastLastEvent_;
    return playing ? "playing" : "stopped";
}

// Runs on the player's (the audio driver's) thread. player_ is set before the driver starts and
// cleared only after the driver has been deleted.
int MidiSequencerDevice::OnTick(void* device, int tick)
{
    auto* self = static_cast<MidiSequencerDevice*>(device);
    self->pastLastEvent_ = tick > fluid_player_get_total_ticks(self->player_);
    return FLUID_OK;
}

float MidiSequencerDevice::Render(int frames)
{
    if (output_ != Output::OfflineRender || !player_)
        return 0.0f;
    scratch_.resize(size_t(kRenderBlock) * 2);
    float peak = 0.0f;
    for (int done = 0; done < frames; done += kRenderBlock) {
        const int block = std::min(kRenderBlock, frames - done);
        fluid_synth_write_float(engine_->Synth(), block, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
        for (int i = 0; i < block * 2; ++i)
            peak = std::max(peak, std::fabs(scratch_[size_t(i)]));
    }
    return peak;
}

void MidiSequencerDevice::Shutdown()
{
    if (player_) {
        fluid_player_stop(player_);
        fluid_player_join(player_);
    }
    if (driver_) {
        delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }
    if (player_) {
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    if (claimed_) {
        // The next song starts from a silent synthesizer with its controllers reset.
        fluid_synth_system_reset(engine_->Synth());
        engine_->Release();
        claimed_ = false;
    }
}

}  // namespace tk

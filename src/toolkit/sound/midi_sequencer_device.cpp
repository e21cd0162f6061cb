/*
 * Plays one song in two modes: at first a FluidSynth player renders it while the samples are
 * captured, and after a rewind past its end the captured samples are played instead. Sound is
 * pulled through RenderBlock, by the audio driver or by Render, and replaying_ picks the source
 * for each block. Commands only change flags and the player's state under renderMutex_. Open must
 * succeed before the playback commands, since they pass player_ on unchecked.
 */
#include "toolkit/sound/midi_sequencer_device.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "toolkit/sound/mci_error.h"
#include "toolkit/sound/music_log.h"

namespace tk {
namespace {

constexpr int kRenderBlock = 512;
constexpr int kPrimeFrames = 64;
constexpr int kSampleRate = 44100;
// Longer passes are not recorded: they go on being synthesized.
constexpr size_t kMaxRecordedFrames = size_t(kSampleRate) * 150;
// Reserved up front, about 12 MB at four bytes a frame, so that recording a song of up to 70
// seconds does not reallocate while rendering.
constexpr size_t kReservedFrames = size_t(kSampleRate) * 70;

int16_t ToSample(float value)
{
    // Clamping comes first because a loud mix can leave the range, and the cast would not fit: 1.5
    // becomes 32767. ReplayBlock divides by the same 32767.
    return int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

MidiSequencerDevice::MidiSequencerDevice(std::shared_ptr<MidiSynthEngine> engine, Output output)
    : engine_(std::move(engine)), output_(output)
{
}

MidiSequencerDevice::~MidiSequencerDevice() { Shutdown(); }

uint32_t MidiSequencerDevice::Open(const QByteArray& standardMidiFile)
{
    // A device that already has a song keeps it; the new bytes are ignored.
    if (player_ || replaying_)
        return mci::kOk;
    if (!engine_->Load())
        return mci::kNoSoundOutput;
    if (!engine_->TryClaim())
        return mci::kSequencerInUse;
    // Tells Shutdown that the engine is this device's to reset and release.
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
    // FluidSynth copies the bytes, so the caller's array need not outlive this call.
    if (fluid_player_add_mem(player_, standardMidiFile.constData(), size_t(standardMidiFile.size())) != FLUID_OK) {
        Shutdown();
        return mci::kInvalidFile;
    }
    if (output_ == Output::AudioDriver) {
        // Created last: the driver's thread may call OnAudio at once, and from then on the player
        // is shared.
        driver_ = engine_->NewAudioDriver(&MidiSequencerDevice::OnAudio, this);
        if (!driver_) {
            Shutdown();
            engine_->Unload();   // nothing will play: keep no soundfont
            return mci::kNoSoundOutput;
        }
    }
    return mci::kOk;
}

uint32_t MidiSequencerDevice::Play()
{
    std::lock_guard lock(renderMutex_);
    // The player is gone by now; ReplayBlock goes on from replayFrame_.
    if (replaying_) {
        playing_ = true;
        return mci::kOk;
    }
    if (fluid_player_play(player_) != FLUID_OK)
        return mci::kInvalidFile;
    playing_ = true;
    // A Play that resumes after a halfway stop finds atStart_ false and records nothing, as the
    // beginning would be missing.
    if (atStart_ && !recording_) {
        recorded_.clear();
        recorded_.reserve(kReservedFrames * 2);
        recording_ = true;
        // The instruments' samples load as the first events are rendered (some milliseconds):
        // here rather than on the audio thread, where they would cut a gap into the sound.
        std::array<float, kPrimeFrames * 2> block{};
        // These 64 frames, about 1.5 ms, go into the recording but not to the output. The player
        // must already be playing, or no event would be rendered.
        SynthesizeBlock(kPrimeFrames, block.data(), block.data() + kPrimeFrames);
    }
    atStart_ = false;
    return mci::kOk;
}

uint32_t MidiSequencerDevice::Stop()
{
    std::lock_guard lock(renderMutex_);
    playing_ = false;
    if (replaying_)
        return mci::kOk;
    if (fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING) {
        fluid_player_stop(player_);
        fluid_synth_all_notes_off(engine_->Synth(), -1);
    }
    // Past the last event the recording is kept, for SeekToStart to finish.
    if (!pastLastEvent_) {   // halfway: the recording would have a gap
        recording_ = false;
        recorded_ = {};
    }
    return mci::kOk;
}

uint32_t MidiSequencerDevice::SeekToStart()
{
    // Stop locks renderMutex_ itself, so it must run before the lock here. It also reads
    // pastLastEvent_, which must not be cleared earlier.
    Stop();
    std::lock_guard lock(renderMutex_);
    pastLastEvent_ = false;
    if (replaying_) {
        replayFrame_ = 0;
        return mci::kOk;
    }
    // Still recording after Stop means that the pass got past its last event.
    if (recording_)
        FinishRecording();
    // FinishRecording has deleted the player, so there is nothing left to seek.
    if (replaying_)
        return mci::kOk;
    atStart_ = true;
    return fluid_player_seek(player_, 0) == FLUID_OK ? mci::kOk : mci::kInvalidFile;
}

std::string_view MidiSequencerDevice::Mode() const
{
    std::lock_guard lock(renderMutex_);
    // replaying_ is tested first because player_ is null while replaying.
    const bool sounding = replaying_ || fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
    return playing_ && sounding && !pastLastEvent_ ? "playing" : "stopped";
}

bool MidiSequencerDevice::PlaysRecording() const
{
    std::lock_guard lock(renderMutex_);
    return replaying_;
}

// The whole pass and the notes dying away after it lie in the recording: later passes play it,
// and neither the player nor the soundfont is needed any more.
void MidiSequencerDevice::FinishRecording()
{
    // Needs renderMutex_ held by the caller, so that no block is rendered while the source
    // changes. The audio driver stays and gets its next block from the recording.
    recording_ = false;
    if (recorded_.empty())
        return;
    recorded_.shrink_to_fit();
    DeletePlayer();
    // The reset must precede Release, while the synthesizer is still this device's. Clearing
    // claimed_ keeps Shutdown from releasing it a second time.
    fluid_synth_system_reset(engine_->Synth());
    engine_->Release();
    claimed_ = false;
    engine_->Unload();
    replaying_ = true;
    replayFrame_ = 0;
    qCDebug(lcMusic, "recorded %zu frames; the song plays from memory", recorded_.size() / 2);
}

// Runs on the rendering thread, inside the synthesizer's rendering.
int MidiSequencerDevice::OnTick(void* device, int tick)
{
    auto* self = static_cast<MidiSequencerDevice*>(device);
    if (self->totalTicks_ < 0)   // walks every event of every track: once per song
        self->totalTicks_ = fluid_player_get_total_ticks(self->player_);
    // Strictly greater, so events on the final tick still count as playing: with 960 ticks the
    // song is over at 961.
    self->pastLastEvent_ = tick > self->totalTicks_;
    return FLUID_OK;
}

int MidiSequencerDevice::OnAudio(void* device, int frames, int /*nfx*/, float* /*fx*/[], int nout, float* out[])
{
    if (nout < 2)
        return FLUID_FAILED;
    static_cast<MidiSequencerDevice*>(device)->RenderBlock(frames, out[0], out[1]);
    return FLUID_OK;
}

void MidiSequencerDevice::RenderBlock(int frames, float* left, float* right)
{
    // Held for the whole block; a command waits until the block is done.
    std::lock_guard lock(renderMutex_);
    if (replaying_)
        ReplayBlock(frames, left, right);
    else
        SynthesizeBlock(frames, left, right);
}

void MidiSequencerDevice::SynthesizeBlock(int frames, float* left, float* right)
{
    // fluid_synth_process adds to the buffers, so old contents would be heard again.
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
    // Reverb and chorus mixed into the same two channels.
    float* effects[] = {left, right, left, right};
    float* dry[] = {left, right};
    fluid_synth_process(engine_->Synth(), frames, 4, effects, 2, dry);
    if (!recording_)
        return;
    // Tested before appending, so a block that would cross the limit ends the recording. The song
    // is then synthesized on later passes too.
    if (recorded_.size() / 2 + size_t(frames) > kMaxRecordedFrames) {
        recording_ = false;
        recorded_ = {};
        return;
    }
    for (int i = 0; i < frames; ++i) {
        recorded_.push_back(ToSample(left[i]));
        recorded_.push_back(ToSample(right[i]));
    }
    // OnTick ran inside the rendering above, so the mark stops moving at the block in which the
    // song passes its last event.
    if (!pastLastEvent_)
        lastEventFrame_ = recorded_.size() / 2;
}

void MidiSequencerDevice::ReplayBlock(int frames, float* left, float* right)
{
    const size_t length = recorded_.size() / 2;
    for (int i = 0; i < frames; ++i) {
        // While stopped, or past the end, the block is silence and the position stays. With 1000
        // frames recorded, a second block of 512 plays 488 and pads 24.
        const bool sounding = playing_ && replayFrame_ < length;
        left[i] = sounding ? recorded_[replayFrame_ * 2] / 32767.0f : 0.0f;
        right[i] = sounding ? recorded_[replayFrame_ * 2 + 1] / 32767.0f : 0.0f;
        if (sounding)
            ++replayFrame_;
    }
    // Does for the recording what OnTick does for the player: Mode says "stopped" while the last
    // notes still fade.
    if (playing_ && replayFrame_ >= lastEventFrame_)
        pastLastEvent_ = true;
}

float MidiSequencerDevice::Render(int frames)
{
    // With an audio driver, rendering here would advance the song behind the driver's back.
    if (output_ != Output::OfflineRender || (!player_ && !replaying_))
        return 0.0f;
    scratch_.resize(size_t(kRenderBlock) * 2);
    float* left = scratch_.data();
    float* right = scratch_.data() + kRenderBlock;
    float peak = 0.0f;
    // 1200 frames are rendered as 512, 512 and 176; the scratch buffer holds one block per
    // channel.
    for (int done = 0; done < frames; done += kRenderBlock) {
        const int block = std::min(kRenderBlock, frames - done);
        RenderBlock(block, left, right);
        for (int i = 0; i < block; ++i)
            peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    }
    return peak;
}

void MidiSequencerDevice::DeletePlayer()
{
    if (!player_)
        return;
    // Stopped first, because the join waits for the player to finish.
    fluid_player_stop(player_);
    fluid_player_join(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
}

void MidiSequencerDevice::Shutdown()
{
    {
        // The lock ends before the driver is deleted: that deletion waits for the audio thread,
        // which may itself be waiting for this mutex in RenderBlock.
        std::lock_guard lock(renderMutex_);
        playing_ = false;
        if (player_)
            fluid_player_stop(player_);
    }
    if (driver_) {
        delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }
    // With the driver gone no audio thread renders, so the player can be deleted without the lock.
    DeletePlayer();
    // After FinishRecording the claim is gone and another device may hold the synthesizer; a reset
    // would cut off its song.
    if (claimed_) {
        // The next song starts from a silent synthesizer with its controllers reset.
        fluid_synth_system_reset(engine_->Synth());
        engine_->Release();
        claimed_ = false;
    }
}

}  // namespace tk

#pragma once
// Plays WAVE images on the default audio output through Qt Multimedia, one sound at a time, from
// a thread of its own: a sound goes on while the calling thread sleeps or works.

#include "toolkit/sound/sound_player.h"

#include <QThread>

namespace tk {

class EffectOutput;

class AudioSinkPlayer final : public SoundPlayer {
public:
    AudioSinkPlayer();
    ~AudioSinkPlayer() override;
    AudioSinkPlayer(const AudioSinkPlayer&) = delete;
    AudioSinkPlayer& operator=(const AudioSinkPlayer&) = delete;

    // Returns once the sound has started, with the samples copied, so the image may go away then.
    // Without an output device, or for an image that is not plain PCM, stops the old sound and
    // returns false.
    bool Play(const char* image, qsizetype size, uint32_t flags) override;

    // Stops the sound and the thread. Later calls play nothing.
    void Shutdown();

private:
    QThread thread_;
    EffectOutput* output_ = nullptr;   // lives on thread_, deleted there when it finishes
};

}  // namespace tk

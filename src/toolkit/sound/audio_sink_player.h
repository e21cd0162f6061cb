#pragma once
// Plays WAVE images on the default audio output through Qt Multimedia, one sound at a time.

#include "toolkit/sound/sound_player.h"

#include <QPointer>

class QAudioSink;

namespace tk {

class AudioSinkPlayer final : public SoundPlayer {
public:
    ~AudioSinkPlayer() override;

    // Copies the samples, so the image may go away once this returns. Without an output device, or
    // for an image that is not plain PCM, stops the old sound and returns false at once.
    bool Play(const char* image, qsizetype size, uint32_t flags) override;

private:
    void Stop();

    // The sink and the buffer it reads (its child) belong to the application object, so that they
    // go with it at exit; only the UI thread touches them.
    QPointer<QAudioSink> sink_;
};

}  // namespace tk

/*
 * Parses each image on the calling thread, then has an output object on a second thread start it
 * and waits for the result; Shutdown, which the destructor also runs, ends that thread and leaves
 * Play returning false.
 */
#include "toolkit/sound/audio_sink_player.h"

#include "toolkit/sound/effect_output.h"
#include "toolkit/sound/wave_image.h"

namespace tk {

AudioSinkPlayer::AudioSinkPlayer()
{
    thread_.setObjectName(QStringLiteral("sound effects"));
    output_ = new EffectOutput;
    // Made without a parent, since Qt does not move an object that has one to another thread.
    output_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, output_, &QObject::deleteLater);
    thread_.start();
}

AudioSinkPlayer::~AudioSinkPlayer()
{
    Shutdown();
}

void AudioSinkPlayer::Shutdown()
{
    if (!thread_.isRunning())
        return;
    // The end of the event loop emits finished, which deletes the output before wait() returns, so
    // the pointer is cleared only after that.
    thread_.quit();
    thread_.wait();
    output_ = nullptr;
}

bool AudioSinkPlayer::Play(const char* image, qsizetype size, uint32_t /*flags*/)
{
    if (output_ == nullptr)
        return false;
    const std::optional<WaveImage> wave = WaveImage::Parse(image, size);
    bool started = false;
    // Blocking: the image stays valid until the output has copied it.
    QMetaObject::invokeMethod(
        output_,
        [this, &wave] {
            if (!wave) {
                output_->Stop();
                return false;
            }
            return output_->Start(*wave);
        },
        Qt::BlockingQueuedConnection, &started);
    return started;
}

}  // namespace tk

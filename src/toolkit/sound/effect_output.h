#pragma once
// One sound at a time on the default audio output: a Qt Multimedia sink pulling from a buffer.
// Qt feeds a sink from timers of the thread it lives on, so this object lives on a thread whose
// event loop nothing else holds (see AudioSinkPlayer).

#include <QObject>
#include <QPointer>

class QAudioSink;

namespace tk {

struct WaveImage;

class EffectOutput final : public QObject {
public:
    using QObject::QObject;
    ~EffectOutput() override;

    // Stops the sound still playing, then starts a copy of the wave's samples. False, and silence,
    // when there is no output device or it takes no such format.
    bool Start(const WaveImage& wave);
    void Stop();

private:
    QPointer<QAudioSink> sink_;   // with its buffer as its child
};

}  // namespace tk

/*
 * Plays one wave at a time by letting a sink pull from a buffer in memory. Start stops the
 * previous sound, settles on a format the device takes and keeps the new sink in sink_, which Stop
 * clears again. State changes of the sink lead back to Stop later, after a failure or a while
 * after the samples run out, so sink_ also tells the current sound from an old one.
 */
#include "toolkit/sound/effect_output.h"

#include "toolkit/sound/wave_image.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

namespace tk {
namespace {

constexpr int kReleaseDelayMs = 1000;

QAudioFormat FormatOf(const WaveImage& wave, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

// 8-bit unsigned samples widened to 16-bit signed, for outputs that take no 8-bit data.
QByteArray WidenedSamples(const WaveImage& wave)
{
    QByteArray wide(wave.sampleBytes * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<qint16*>(wide.data());
    const auto* in = reinterpret_cast<const uchar*>(wave.samples);
    // The middle value 128 becomes 0, 0 becomes -32768 and 255 becomes 32512.
    for (qsizetype i = 0; i < wave.sampleBytes; ++i)
        out[i] = static_cast<qint16>((in[i] - 128) * 256);
    return wide;
}

}  // namespace

EffectOutput::~EffectOutput()
{
    Stop();
}

void EffectOutput::Stop()
{
    if (sink_.isNull())
        return;
    // Disconnected first, so that the state change from stop() does not come back in here.
    // Deletion is deferred because Stop can run inside a signal of this same sink.
    sink_->disconnect();
    sink_->stop();
    sink_->deleteLater();
    sink_.clear();
}

bool EffectOutput::Start(const WaveImage& wave)
{
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    const auto nativeFormat = wave.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16;
    QAudioFormat format = FormatOf(wave, nativeFormat);
    QByteArray samples(wave.samples, wave.sampleBytes);
    if (!device.isFormatSupported(format) && nativeFormat == QAudioFormat::UInt8) {
        format = FormatOf(wave, QAudioFormat::Int16);
        samples = WidenedSamples(wave);
    }
    if (!device.isFormatSupported(format))
        return false;

    auto* sink = new QAudioSink(device, format, this);
    auto* buffer = new QBuffer(sink);
    buffer->setData(samples);
    buffer->open(QIODevice::ReadOnly);
    connect(sink, &QAudioSink::stateChanged, sink, [this, sink](QAudio::State state) {
        if (state == QAudio::StoppedState && sink->error() != QAudio::NoError && sink_ == sink)
            Stop();  // the output failed
        else if (state == QAudio::IdleState)
            // All samples handed over: release the sink once the output's own buffer has played.
            QTimer::singleShot(kReleaseDelayMs, sink, [this, sink] {
                if (sink_ == sink)
                    Stop();
            });
    });
    // Set before start(), so that a state change during the start already finds this sink as the
    // current one.
    sink_ = sink;
    sink->start(buffer);
    // The pointer is still good if the handler has already called Stop, which only defers the
    // deletion; a second Stop then returns at once.
    if (sink->error() != QAudio::NoError) {
        Stop();
        return false;
    }
    return true;
}

}  // namespace tk

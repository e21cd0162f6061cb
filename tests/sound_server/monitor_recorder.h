#pragma once
// Records a PulseAudio source (a sink's monitor) with parec on a thread of its own, and keeps the
// clock: each recorded sample gets the steady-clock time at which it was captured, estimated from
// when the data arrived, so that what a sink played can be compared with when it was asked for.

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <QProcessEnvironment>
#include <QString>

class MonitorRecorder {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kRate = 44100;

    MonitorRecorder(QProcessEnvironment environment, QString source);
    ~MonitorRecorder();

    // Starts recording and returns once samples arrive; false when none came.
    bool Start();
    // Stops recording; the samples and their clock stay.
    void Stop();

    const std::vector<int16_t>& Samples() const { return samples_; }
    // When sample `index` was captured. Data can only arrive after they were captured, so the
    // earliest arrival, taken back by the samples before it, bounds the start; that estimate is
    // late by at most the shortest delivery delay, so times measured against it err long.
    Clock::time_point TimeOf(size_t index) const;

private:
    void Record();

    QProcessEnvironment environment_;
    QString source_;
    std::thread thread_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> receiving_ = false;
    std::atomic<bool> failed_ = false;
    std::vector<int16_t> samples_;          // mono; written by the recording thread until Stop
    std::optional<Clock::time_point> start_;
};

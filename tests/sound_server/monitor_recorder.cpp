/*
 * Runs parec as a child process on a recording thread and turns its raw output into 16-bit samples
 * with an estimated start time. Start launches the thread and waits for one of the flags that
 * Record sets; Stop raises its own flag and joins. The samples and start time have no lock, so
 * they are to be read after Stop.
 */
#include "monitor_recorder.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace {

constexpr int kFirstDataTimeoutMs = 30000;

}  // namespace

MonitorRecorder::MonitorRecorder(QProcessEnvironment environment, QString source)
    : environment_(std::move(environment)), source_(std::move(source))
{
}

MonitorRecorder::~MonitorRecorder() { Stop(); }

bool MonitorRecorder::Start()
{
    thread_ = std::thread([this] { Record(); });
    const QDeadlineTimer deadline(kFirstDataTimeoutMs);
    while (!receiving_ && !failed_ && !deadline.hasExpired())
        QThread::msleep(5);
    return receiving_;
}

void MonitorRecorder::Stop()
{
    stopping_ = true;
    // A second call finds nothing to join, which matters because the destructor calls Stop again.
    if (thread_.joinable())
        thread_.join();
}

MonitorRecorder::Clock::time_point MonitorRecorder::TimeOf(size_t index) const
{
    return start_.value_or(Clock::time_point{}) +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(index) / kRate));
}

void MonitorRecorder::Record()
{
    QProcess parec;
    parec.setProcessEnvironment(environment_);
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                 QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--latency-msec=5"),
                 QStringLiteral("--device=") + source_});
    if (!parec.waitForStarted(kFirstDataTimeoutMs)) {
        failed_ = true;
        return;
    }
    QByteArray pending;
    while (!stopping_ && parec.state() == QProcess::Running) {
        if (!parec.waitForReadyRead(20))
            continue;
        const Clock::time_point arrival = Clock::now();
        pending += parec.readAllStandardOutput();
        // A read may end in the middle of a sample: of 5 bytes, 4 are taken and the odd one waits
        // for the next read.
        const qsizetype whole = pending.size() / 2 * 2;
        const auto* in = reinterpret_cast<const int16_t*>(pending.constData());
        samples_.insert(samples_.end(), in, in + whole / 2);
        pending.remove(0, whole);
        // The last sample that arrived was captured at the latest now.
        const auto captured = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(samples_.size()) / kRate));
        const Clock::time_point start = arrival - captured;
        if (!start_ || start < *start_)
            start_ = start;
        receiving_ = !samples_.empty();
    }
    parec.terminate();
    if (!parec.waitForFinished(5000))
        parec.kill();
    parec.waitForFinished(5000);
    // Lets Start give up at once, not after its 30 seconds, when parec ends without having sent a
    // sample.
    if (!receiving_)
        failed_ = true;
}

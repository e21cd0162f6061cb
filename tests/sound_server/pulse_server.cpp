/*
 * Runs a private pulseaudio daemon and, once it answers, a pacat process that plays zeros into its
 * null sink. Start brings them up in that order, because pacat needs a sink to play to, and each
 * failing step leaves its reason in error_. The daemon, the polling pactl and pacat share the
 * environment built by ClientEnvironment, so they agree on one socket in folder_. Whatever a
 * failed Start leaves running is stopped by the destructor.
 */
#include "pulse_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace {

// Applies to each wait on its own, so a slow Start can use it up to three times: daemon start,
// first answer, pacat start.
constexpr int kStartTimeoutMs = 30000;

}  // namespace

PulseServer::PulseServer() = default;

PulseServer::~PulseServer()
{
    // The player goes first, while its server still runs. Both end before folder_ is removed,
    // since members are destroyed after this body. Processes that never started are skipped.
    for (QProcess* process : {&silence_, &daemon_}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        // A process that ignores the polite request for 5 seconds is killed, and the second wait
        // collects it.
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

QString PulseServer::ServerAddress() const { return QStringLiteral("unix:") + folder_.filePath(QStringLiteral("native")); }

QString PulseServer::MonitorName() const { return QString::fromLatin1(kSinkName) + QStringLiteral(".monitor"); }

QProcessEnvironment PulseServer::ClientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder_.filePath(QStringLiteral("pulse")));
    environment.insert(QStringLiteral("PULSE_SERVER"), ServerAddress());
    environment.remove(QStringLiteral("DISPLAY"));   // no X11 property lookup of a desktop's server
    return environment;
}

void PulseServer::UseInThisProcess() const
{
    const QProcessEnvironment environment = ClientEnvironment();
    // Only these two variables change here; HOME and the rest of the test process's environment
    // stay as they were. Clients that read them earlier are not redirected.
    for (const char* name : {"PULSE_SERVER", "PULSE_RUNTIME_PATH"})
        qputenv(name, environment.value(QString::fromLatin1(name)).toLocal8Bit());
}

bool PulseServer::Start()
{
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    // The folder that PULSE_RUNTIME_PATH names.
    QDir(folder_.path()).mkpath(QStringLiteral("pulse"));
    daemon_.setProcessEnvironment(ClientEnvironment());
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    daemon_.setStandardOutputFile(folder_.filePath(QStringLiteral("pulseaudio.log")));
    // -n: none of the system's default modules; --system=false: a per-user server even as root,
    // which PulseAudio allows with a warning.
    daemon_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr"),
                   QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                       folder_.filePath(QStringLiteral("native")),
                   QStringLiteral("--load=module-null-sink sink_name=") + QString::fromLatin1(kSinkName)});
    if (!daemon_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("pulseaudio did not start: ") + daemon_.errorString();
        return false;
    }
    // A started process need not have opened its socket yet, so pacat has to wait for the first
    // answer.
    if (!WaitUntilAnswering())
        return false;

    silence_.setProcessEnvironment(ClientEnvironment());
    // An endless input of zero bytes, which as raw samples is silence that never runs out.
    silence_.setStandardInputFile(QStringLiteral("/dev/zero"));
    silence_.start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("--raw"),
                                             QStringLiteral("--device=") + QString::fromLatin1(kSinkName),
                                             QStringLiteral("--stream-name=silence")});
    if (!silence_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("pacat did not start: ") + silence_.errorString();
        return false;
    }
    return true;
}

bool PulseServer::WaitUntilAnswering()
{
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        if (daemon_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("pulseaudio ended at start");
            return false;
        }
        QProcess info;
        info.setProcessEnvironment(ClientEnvironment());
        info.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
        // An answer alone is not enough: the sink must be listed too, or pacat could be started
        // before its device exists.
        if (info.waitForFinished(5000) && info.exitCode() == 0 && info.readAllStandardOutput().contains(kSinkName))
            return true;
        QThread::msleep(50);
    }
    error_ = QStringLiteral("pulseaudio did not answer");
    return false;
}

#pragma once
// A PulseAudio server of the test's own, in a temporary folder, with one null sink: no system
// daemon, no sound card. Clients reach it through PULSE_SERVER. A silent stream keeps the sink
// running, so that its monitor records in real time without skipping.

#include <memory>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class PulseServer {
public:
    static constexpr const char* kSinkName = "selka_test";

    PulseServer();
    ~PulseServer();

    // False, with the reason in Error(), when the server did not come up.
    bool Start();
    QString Error() const { return error_; }

    QString ServerAddress() const;
    QString MonitorName() const;
    // The environment for clients: this server only, never a desktop's or an autospawned one.
    QProcessEnvironment ClientEnvironment() const;
    // Points this process's own sound clients (Qt Multimedia, FluidSynth) at the server.
    void UseInThisProcess() const;

private:
    bool WaitUntilAnswering();

    QTemporaryDir folder_;
    QProcess daemon_;
    QProcess silence_;
    QString error_;
};

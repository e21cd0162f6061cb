#pragma once
// Carries out music commands on a thread of its own, so that a caller waits a bounded time
// whatever the backend does (a synthesizer that never returns, an audio driver that never closes).
// The backend is made on that thread when the first command comes, or at Start (loading the
// soundfont, for instance). A command that does not finish in time answers kDeviceNotReady; that
// thread is given up, left to finish or hang on its own, and the next command goes to a new
// thread with a new backend.

#include <chrono>
#include <functional>
#include <memory>

#include "toolkit/sound/mci_backend.h"

namespace tk {

class MciCommandThread final : public MciBackend {
public:
    using BackendFactory = std::function<std::unique_ptr<MciBackend>()>;

    struct Bounds {
        std::chrono::milliseconds open{10000};   // "open" may wait for the soundfont to load
        std::chrono::milliseconds other{2000};
    };

    MciCommandThread(BackendFactory makeBackend, Bounds bounds);
    // Waits at most `bounds.other` for the thread to end.
    ~MciCommandThread() override;
    MciCommandThread(const MciCommandThread&) = delete;
    MciCommandThread& operator=(const MciCommandThread&) = delete;

    // Starts the thread and the backend unless they run; returns at once.
    void Start();

    uint32_t Send(QStringView command, char16_t* returnString, uint32_t returnLength,
                  uintptr_t hwndCallback) override;

private:
    struct Worker;
    struct Job;
    static void Run(std::shared_ptr<Worker> worker, BackendFactory makeBackend);
    void GiveUp();

    BackendFactory makeBackend_;
    Bounds bounds_;
    std::shared_ptr<Worker> worker_;
};

}  // namespace tk

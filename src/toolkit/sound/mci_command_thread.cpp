/*
 * Runs each command as a job on a worker thread and waits a bounded time for its promise. Send
 * queues the job under the worker's mutex, Run takes the jobs in order and hands them to the
 * backend it made, and an answer travels back through the job's own buffer. The mutex guards the
 * queue and the quitting flag but not worker_ itself, so Start, Send and the destructor must not
 * overlap.
 */
#include "toolkit/sound/mci_command_thread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <QString>

#include "toolkit/sound/mci_error.h"
#include "toolkit/sound/music_log.h"

namespace tk {

struct MciCommandThread::Job {
    QString command;
    std::vector<char16_t> answer;   // the return buffer, returnLength characters
    bool wantsAnswer = false;
    uintptr_t hwndCallback = 0;
    std::promise<uint32_t> done;
};

// Shared by the caller and the thread, so that a thread given up keeps what it works on.
struct MciCommandThread::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> jobs;
    bool quitting = false;
    // Set as the thread's last act: join() has no time limit, but a future of this promise can be
    // waited on with one.
    std::promise<void> ended;
    std::thread thread;
};

MciCommandThread::MciCommandThread(BackendFactory makeBackend, Bounds bounds)
    : makeBackend_(std::move(makeBackend)), bounds_(bounds)
{
}

MciCommandThread::~MciCommandThread()
{
    if (!worker_)
        return;
    std::future<void> ended = worker_->ended.get_future();
    {
        std::lock_guard lock(worker_->mutex);
        worker_->quitting = true;
    }
    worker_->wake.notify_one();
    if (ended.wait_for(bounds_.other) == std::future_status::ready) {
        worker_->thread.join();
    } else {
        qCWarning(lcMusic, "the music device did not close in time; left behind");
        worker_->thread.detach();
    }
}

void MciCommandThread::Start()
{
    if (worker_)
        return;
    worker_ = std::make_shared<Worker>();
    // The thread gets its own copies of the pointer and the factory, so it never reaches back into
    // this object.
    worker_->thread = std::thread(&MciCommandThread::Run, worker_, makeBackend_);
}

void MciCommandThread::Run(std::shared_ptr<Worker> worker, BackendFactory makeBackend)
{
    std::unique_ptr<MciBackend> backend = makeBackend();
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(worker->mutex);
            worker->wake.wait(lock, [&] { return worker->quitting || !worker->jobs.empty(); });
            // Quitting alone does not end the loop; jobs already queued are carried out first.
            if (worker->jobs.empty())
                break;
            job = std::move(worker->jobs.front());
            worker->jobs.pop_front();
        }
        const uint32_t error =
            backend ? backend->Send(job->command, job->wantsAnswer ? job->answer.data() : nullptr,
                                    uint32_t(job->answer.size()), job->hwndCallback)
                    : mci::kCannotLoadDriver;
        job->done.set_value(error);
    }
    // Destroyed on the thread that made it and before ended is set, so the destructor's wait
    // covers the closing too.
    backend.reset();   // closes whatever is still open
    worker->ended.set_value();
}

uint32_t MciCommandThread::Send(QStringView command, char16_t* returnString, uint32_t returnLength,
                                uintptr_t hwndCallback)
{
    Start();
    auto job = std::make_shared<Job>();
    job->command = command.toString();
    job->wantsAnswer = returnString != nullptr && returnLength > 0;
    if (job->wantsAnswer)   // untouched where no answer comes
        job->answer.assign(returnString, returnString + returnLength);
    job->hwndCallback = hwndCallback;
    std::future<uint32_t> done = job->done.get_future();
    {
        std::lock_guard lock(worker_->mutex);
        worker_->jobs.push_back(job);
    }
    worker_->wake.notify_one();

    const bool opens = command.trimmed().startsWith(u"open", Qt::CaseInsensitive);
    // The wait also covers jobs ahead in the queue and, for a first command, the making of the
    // backend.
    if (done.wait_for(opens ? bounds_.open : bounds_.other) != std::future_status::ready) {
        qCWarning(lcMusic) << command << "did not finish in time; the music device is given up";
        GiveUp();
        return mci::kDeviceNotReady;
    }
    // Copied only once the job is done; after a timeout the thread may still write to the job's
    // buffer, and the caller's stays untouched.
    if (job->wantsAnswer)
        std::copy(job->answer.begin(), job->answer.end(), returnString);
    return done.get();
}

void MciCommandThread::GiveUp()
{
    {
        std::lock_guard lock(worker_->mutex);
        worker_->quitting = true;
    }
    worker_->wake.notify_one();
    // Detached before the pointer is dropped, because destroying a joinable std::thread terminates
    // the program. The thread's own pointer keeps the worker alive until Run returns.
    worker_->thread.detach();
    worker_.reset();
}

}  // namespace tk

#include "toolkit/sound/mci_command_thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include <QString>

#include <gtest/gtest.h>

#include "toolkit/sound/mci_error.h"

namespace tk {
namespace {

using namespace std::chrono_literals;

// A backend whose "close" never returns until the test lets it, as FluidSynth's driver did with a
// player looping on a malformed song; it answers "status" and counts the threads it ran on.
class StuckOnClose : public MciBackend {
public:
    explicit StuckOnClose(std::shared_future<void> release) : release_(std::move(release)) {}

    uint32_t Send(QStringView command, char16_t* answer, uint32_t length, uintptr_t) override
    {
        if (command.startsWith(u"Close"))
            release_.wait();
        if (command.startsWith(u"status") && answer && length > 7)
            std::copy_n(u"stopped", 8, answer);
        return mci::kOk;
    }

private:
    std::shared_future<void> release_;
};

class MciCommandThreadTest : public ::testing::Test {
protected:
    ~MciCommandThreadTest() override { release_.set_value(); }   // the stuck threads end with the test

    std::unique_ptr<MciBackend> MakeBackend()
    {
        ++made_;
        return std::make_unique<StuckOnClose>(released_);
    }

    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::atomic<int> made_ = 0;
    MciCommandThread::Bounds bounds_{200ms, 200ms};
};

}  // namespace

TEST_F(MciCommandThreadTest, CarriesOutCommandsOnItsThreadWithTheirAnswers)
{
    MciCommandThread thread([this] { return MakeBackend(); }, bounds_);
    char16_t answer[16] = u"unchanged";
    EXPECT_EQ(thread.Send(u"Play Midi", answer, 16, 0), mci::kOk);
    EXPECT_EQ(QStringView(answer), u"unchanged");
    EXPECT_EQ(thread.Send(u"status Midi mode", answer, 16, 0), mci::kOk);
    EXPECT_EQ(QStringView(answer), u"stopped");
    EXPECT_EQ(made_, 1);
}

TEST_F(MciCommandThreadTest, AStuckCommandReturnsInTimeAndTheNextGoesToANewBackend)
{
    MciCommandThread thread([this] { return MakeBackend(); }, bounds_);
    EXPECT_EQ(thread.Send(u"Open \"song.mid\" alias Midi", nullptr, 0, 0), mci::kOk);
    EXPECT_EQ(thread.Send(u"Close Midi", nullptr, 0, 0), mci::kDeviceNotReady);   // after the bound, not never
    EXPECT_EQ(thread.Send(u"Open \"other.mid\" alias Midi", nullptr, 0, 0), mci::kOk);
    EXPECT_EQ(made_, 2);
}

TEST_F(MciCommandThreadTest, ItsEndWaitsOnlyABoundedTimeForAStuckBackend)
{
    // The backend's own end is stuck: its destructor closes the song.
    struct CloseAtEnd : StuckOnClose {
        using StuckOnClose::StuckOnClose;
        ~CloseAtEnd() override { Send(u"Close Midi", nullptr, 0, 0); }
    };
    auto thread = std::make_unique<MciCommandThread>([this] { return std::make_unique<CloseAtEnd>(released_); }, bounds_);
    EXPECT_EQ(thread->Send(u"Open \"song.mid\" alias Midi", nullptr, 0, 0), mci::kOk);
    auto ended = std::async(std::launch::async, [&thread] { thread.reset(); });
    EXPECT_EQ(ended.wait_for(5s), std::future_status::ready);
}

}  // namespace tk

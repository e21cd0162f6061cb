#include "toolkit/sound/mci_send_string.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/sound/mci_error.h"

namespace tk {
namespace {

class CountingMci : public MciBackend {
public:
    uint32_t Send(const char* command, char*, uint32_t, uintptr_t) override
    {
        commands.emplace_back(command);
        return 7;
    }
    std::vector<std::string> commands;
};

TEST(MciSendStringTest, GoesToTheReplacementWhileOneIsSetAndBackToTheInterpreter)
{
    CountingMci fake;
    MciBackend* const before = testing::SetMciBackend(&fake);
    EXPECT_EQ(mciSendStringA("Play Midi", nullptr, 0, 0), 7u);
    EXPECT_EQ(fake.commands, std::vector<std::string>{"Play Midi"});
    EXPECT_EQ(testing::SetMciBackend(before), &fake);

    // The process's own interpreter: nothing is open under the alias.
    char answer[16] = {};
    EXPECT_EQ(mciSendStringA("status Midi mode", answer, 16, 0), mci::kInvalidDeviceName);
    EXPECT_STREQ(answer, "");
    EXPECT_EQ(mciSendStringA("Play Midi", nullptr, 0, 0), mci::kInvalidDeviceName);
    EXPECT_EQ(mciSendStringA("Open \"/nonexistent/song.mid\" alias Midi", nullptr, 0, 0), mci::kFileNotFound);
    EXPECT_EQ(fake.commands.size(), 1u);
}

}  // namespace
}  // namespace tk

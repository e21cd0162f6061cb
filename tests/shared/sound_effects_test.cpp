#include "shared/sound_effects.h"

#include "shared/modselka.h"
#include "shared/resource_ids.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/sound/snd_play_sound.h"
#include "toolkit/sound/sound_player.h"

#include <gtest/gtest.h>

#include <vector>

using namespace modSelka;

namespace {

// Records each call together with what g効果音データ held while the call ran.
class RecordingPlayer final : public tk::SoundPlayer {
public:
    struct Call {
        const char* image;
        qsizetype size;
        uint32_t flags;
        QByteArray bytes;            // the image as it read during the call
        const char* heldData;        // g効果音データ during the call
        QByteArray heldBytes;
    };

    bool Play(const char* image, qsizetype size, uint32_t flags) override
    {
        calls.push_back({image, size, flags, QByteArray(image, size), g効果音データ.constData(), g効果音データ});
        return false;  // as without a device: the caller ignores the result
    }

    std::vector<Call> calls;
};

class SoundEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        g効果音データ.clear();
        tk::testing::SetSoundPlayer(&player_);
    }
    void TearDown() override
    {
        tk::testing::SetSoundPlayer(nullptr);
        g効果音データ.clear();
    }

    RecordingPlayer player_;
};

}  // namespace

TEST_F(SoundEffects, EveryEffectPlaysItsWholeEntryFromMemory)
{
    for (int16_t id : k効果音番号) {
        SCOPED_TRACE(id);
        player_.calls.clear();
        効果音再生(id);
        ASSERT_EQ(player_.calls.size(), 1u);
        const auto& call = player_.calls.front();
        const QByteArray entry = tk::LoadResData(id, kSoundType);
        EXPECT_EQ(call.flags, tk::SND_ASYNC | tk::SND_NODEFAULT | tk::SND_MEMORY);
        EXPECT_EQ(call.size, entry.size());
        EXPECT_EQ(call.bytes, entry);
        EXPECT_EQ(g効果音データ, entry);
        EXPECT_EQ(call.image, g効果音データ.constData());  // the data played are the data kept
    }
}

TEST_F(SoundEffects, OldDataStayUntilTheNextPlayCallHasReturned)
{
    効果音再生(最高音1);
    効果音再生(最高音2);
    ASSERT_EQ(player_.calls.size(), 2u);
    const auto& first = player_.calls[0];
    const auto& second = player_.calls[1];
    EXPECT_TRUE(first.heldBytes.isEmpty());                   // nothing held before the first effect
    EXPECT_EQ(second.heldData, first.image);                  // 101's buffer still alive during 102's call
    EXPECT_EQ(second.heldBytes, tk::LoadResData(最高音1, kSoundType));
    EXPECT_NE(second.image, first.image);                     // 102 was loaded afresh, into a new array
    EXPECT_EQ(g効果音データ, tk::LoadResData(最高音2, kSoundType));
}

TEST_F(SoundEffects, TheSameEffectTwiceIsLoadedAfresh)
{
    効果音再生(ページ音);
    効果音再生(ページ音);
    ASSERT_EQ(player_.calls.size(), 2u);
    EXPECT_NE(player_.calls[1].image, player_.calls[0].image);
    EXPECT_EQ(player_.calls[1].heldData, player_.calls[0].image);
    EXPECT_EQ(player_.calls[1].bytes, player_.calls[0].bytes);
}

TEST(SoundEffectsWithoutDevice, ReturnsAndStillKeepsTheData)
{
    g効果音データ.clear();
    効果音再生(最悪音2);
    EXPECT_EQ(g効果音データ, tk::LoadResData(最悪音2, kSoundType));
    g効果音データ.clear();
}

#pragma once
// What the result-window tests share: a known fortune result, an owner window, a recording sound
// player, instant sleeps, and a way to act inside a modal showing.

#include <functional>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTimer>

#include "shared/modselka.h"
#include "shared/resource_ids.h"
#include "toolkit/forms/form.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/sound/snd_play_sound.h"
#include "toolkit/sound/sound_player.h"
#include "toolkit/runtime/vb_date.h"

#include <gtest/gtest.h>

namespace results_test {

// Tells which built-in effect each call plays.
class RecordingPlayer final : public tk::SoundPlayer {
public:
    bool Play(const char* image, qsizetype size, uint32_t /*flags*/) override
    {
        ++calls;
        const QByteArray bytes(image, size);
        for (int16_t id : modSelka::k効果音番号) {
            if (tk::LoadResData(id, modSelka::kSoundType) == bytes)
                played.push_back(id);
        }
        return false;
    }
    std::vector<int16_t> played;
    int calls = 0;  // stops included
};

class OwnerForm final : public tk::Form {
public:
    OwnerForm() : tk::Form(Style()) {}

protected:
    void BuildControls() override {}

private:
    static tk::FormStyle Style()
    {
        tk::FormStyle style;
        style.caption = QStringLiteral("owner");
        style.showInTaskbar = true;
        style.startPosition = tk::StartPosition::CenterScreen;
        style.clientWidth = 9240;
        style.clientHeight = 6000;
        return style;
    }
};

// Sign at each rank, previous rank and scores chosen so that every arrow and star family shows.
inline void FillResult()
{
    using namespace modSelka;
    g占う日 = *tk::DateSerial(2008, 1, 13);
    const std::array<int32_t, 13> signs = {0, 1, 4, 2, 3, 5, 6, 7, 9, 10, 11, 8, 12};
    const std::array<int32_t, 13> previous = {0, 12, 2, 5, 4, 3, 6, 7, 8, 9, 10, 11, 1};
    for (size_t r = 1; r <= 12; ++r) {
        g順位星座[r] = signs[r];
        g前日順位[r] = previous[r];
        const std::array<int32_t, 4> scores = {1413, 1414, 3300, 3301};
        for (size_t c = 1; c <= 4; ++c)
            g運勢点[r][c] = scores[(c - 1 + r) % 4];
    }
}

class ResultWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modSelka::testing::全変数初期化();
        modSelka::設定既定値();
        UseTwipsPerPixel(15);
        FillResult();
        tk::testing::SetSoundPlayer(&player_);
        tk::testing::SetSleepHandler([this](uint32_t ms) {
            sleeps_.push_back(ms);
            if (onSleep_)
                onSleep_(ms);
        });
        owner_.Show();
    }
    void TearDown() override
    {
        owner_.Unload();
        tk::testing::SetSleepHandler({});
        tk::testing::SetSoundPlayer(nullptr);
        tk::testing::ClearScreen();
        modSelka::testing::全変数初期化();
    }

    static void UseTwipsPerPixel(int t)
    {
        modSelka::gTwipsPerPixel = t;
        tk::testing::SetScreen(t, 1920, 1200);
    }

    // Shows `window` modally and runs `inside` once `ready` holds (by default at once, in the modal
    // loop); `close` ends the showing afterwards should `inside` have left the window open.
    void ShowModal(tk::Form& window, std::function<void()> inside, std::function<bool()> ready,
                   std::function<void()> close)
    {
        struct Driver {
            static void Post(tk::Form& w, std::function<void()> inside, std::function<bool()> ready,
                             std::function<void()> close)
            {
                QTimer::singleShot(0, [&w, inside, ready, close] {
                    if (!ready()) {
                        Post(w, inside, ready, close);
                        return;
                    }
                    if (inside)
                        inside();
                    if (w.Visible())
                        close();
                });
            }
        };
        Driver::Post(window, std::move(inside), std::move(ready), std::move(close));
        window.Show(owner_);
    }

    RecordingPlayer player_;
    OwnerForm owner_;
    std::vector<uint32_t> sleeps_;
    std::function<void(uint32_t)> onSleep_;
};

inline bool SamePicture(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace results_test

// The settings dialog over a real main window: what its store does to the music and the animation.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "main_window/frmmain.h"
#include "settings_dialog/frmpref.h"
#include "settings_dialog/in_modal_loop.h"
#include "shared/modselka.h"
#include "toolkit/sound/mci_send_string.h"
#include "toolkit/runtime/run_time.h"

using namespace modSelka;

namespace {

// The music device: keeps the commands, answers nothing.
class CommandLog : public tk::MciBackend {
public:
    uint32_t Send(QStringView command, char16_t*, uint32_t, uintptr_t) override
    {
        const std::string text = command.toString().toStdString();
        // The status query is left out, so the lists compared below hold just the commands that
        // act on the music.
        if (text != "status Midi mode")
            commands.push_back(text);
        // Zero is the success code of the MCI interface.
        return 0;
    }
    std::vector<std::string> commands;
};

class ApplyToMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modSelka::testing::全変数初期化();
        ASSERT_TRUE(folder_.isValid());
        // Two empty files are enough, since the logging backend never opens them. They must exist
        // before the main window and the dialog look for songs.
        for (const QString& song : {k既定曲名, QStringLiteral("other.mid")}) {
            QFile file(QDir(folder_.path()).filePath(song));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        tk::testing::SetAppPath(folder_.path());
        tk::testing::SetScreen(15, 1024, 768);
        // Installed before the main window exists, so that its opening commands reach the log and
        // not a real device.
        previous_ = tk::testing::SetMciBackend(&mci_);
        main_ = std::make_unique<frmMain>();
        main_->Show();
        ASSERT_EQ(gBGM, 1);
        // Drops the commands of the opening, so each test sees what the settings dialog causes.
        mci_.commands.clear();
    }

    void TearDown() override
    {
        main_.reset();   // destroyed without its unload, which would end the process
        tk::testing::SetMciBackend(previous_);
        tk::testing::ClearScreen();
        modSelka::testing::全変数初期化();
    }

    // Opens a new dialog modally over the main window and runs `inside` in its modal loop.
    void OpenSettings(const std::function<void(frmPref&)>& inside)
    {
        // A local dialog: each call loads the values then in force, and it must have unloaded
        // itself by the time Show returns.
        frmPref dialog;
        dialog.設定適用先 = [this](tk::Form& shown) { main_->設定適用(shown); };
        // Queued before Show, which doesn't return until the dialog closes.
        dialog_test::InModalLoop([&dialog, &inside] { inside(dialog); });
        dialog.Show(*main_);
        EXPECT_FALSE(dialog.Loaded());
    }

    std::string Open(const QString& song) const
    {
        // gフォルダ already ends in a separator, so the name follows directly. It is read at the call,
        // after the main window has been shown.
        return (QStringLiteral("Open \"") + gフォルダ + song + QStringLiteral("\" alias Midi")).toStdString();
    }

    QTemporaryDir folder_;
    CommandLog mci_;
    tk::MciBackend* previous_ = nullptr;
    std::unique_ptr<frmMain> main_;
};

TEST_F(ApplyToMainWindowTest, OkAtOnceKeepsTheSongPlayingWithoutARestart)
{
    OpenSettings([](frmPref& d) { d.cmdOK_Click(); });
    // The same song with music still on sends no command, not even a stop. The pending flag g新BGM
    // ends at 0 once the main window has taken it over.
    EXPECT_TRUE(mci_.commands.empty());
    EXPECT_EQ(gBGM, 1);
    EXPECT_EQ(g新BGM, 0);
    EXPECT_EQ(g曲名, k既定曲名);
    EXPECT_TRUE(main_->timSpace->Enabled());
}

TEST_F(ApplyToMainWindowTest, AnotherSongRestartsTheMusicAndMusicOffStopsIt)
{
    OpenSettings([](frmPref& d) {
        d.cbo曲名->SetListIndex(d.cbo曲名->findText(QStringLiteral("other.mid")));
        // Apply leaves the dialog open, so the pointer can be checked; Cancel then closes it
        // without undoing the applied song.
        d.cmd適用_Click();
        EXPECT_EQ(d.MousePointer(), tk::vbDefault);
        d.cmdCancel_Click();
    });
    // The order matters: the alias Midi has to be closed before another file can be opened under
    // it.
    EXPECT_EQ(mci_.commands, (std::vector<std::string>{"Stop Midi", "Close Midi", Open(QStringLiteral("other.mid")),
                                                       "Play Midi"}));
    EXPECT_EQ(g曲名, QStringLiteral("other.mid"));
    EXPECT_TRUE(main_->timBGM->Enabled());

    mci_.commands.clear();
    OpenSettings([](frmPref& d) {
        d.chkBGM->SetValue(0);
        d.chkアニメセルカ->SetValue(0);
        d.cmdOK_Click();
    });
    // With music off, the old song is stopped and closed and nothing is opened. The character's
    // timer goes off with its own check box.
    EXPECT_EQ(mci_.commands, (std::vector<std::string>{"Stop Midi", "Close Midi"}));
    EXPECT_EQ(gBGM, 0);
    EXPECT_FALSE(main_->timBGM->Enabled());
    EXPECT_FALSE(main_->timSpace->Enabled());
}

}  // namespace

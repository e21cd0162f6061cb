/*
 * Exercises the settings dialog on its own: filling the controls, tracking changes, storing,
 * closing, the design preview, and moving by keys and mouse. Tests put values into the globals
 * first and then create the dialog, which copies them into its controls on loading. A recording
 * callback takes the main window's place and snapshots the globals each time the dialog hands
 * over. Simple cases just load the dialog; focus and key cases show it, and closing cases run it
 * modally over an owner.
 */
#include "settings_dialog/frmpref.h"

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "results/design_table.h"
#include "settings_dialog/in_modal_loop.h"
#include "settings_dialog/owner_form.h"
#include "shared/modselka.h"
#include "support/round_font_stand_in.h"
#include "toolkit/runtime/run_time.h"

using namespace modSelka;

namespace {

// Every value that the dialog stores, as seen when it hands over to the main window.
struct Stored {
    int32_t 新BGM = 0;
    QString 新曲名;
    int32_t BGM = 0;
    QString 曲名;
    int32_t 効果音 = 0;
    int32_t デザイン = 0;
    // Signs count from 1 to 12, so the array has one more element than there are signs and element
    // 0 belongs to none.
    std::array<int32_t, kSignCount + 1> 注目星座{};
    int32_t アニメセルカ = 0;
    int32_t アニメ星 = 0;
    int32_t 最高表示 = 0;
    int32_t 最悪表示 = 0;
    int32_t スピード = 0;
    int32_t 明日 = 0;
    int32_t 自動実行 = 0;
    int32_t 自動終了 = 0;
    // Not a global: Now leaves it false, and the callback fills it in from the dialog.
    bool dialogVisible = false;

    // Copies the globals by value, so a later change to them doesn't alter a snapshot already
    // taken.
    static Stored Now()
    {
        Stored s;
        s.新BGM = g新BGM;
        s.新曲名 = g新曲名;
        s.BGM = gBGM;
        s.曲名 = g曲名;
        s.効果音 = g効果音;
        s.デザイン = gデザイン;
        s.注目星座 = g注目星座;
        s.アニメセルカ = gアニメセルカ;
        s.アニメ星 = gアニメ星;
        s.最高表示 = g最高表示;
        s.最悪表示 = g最悪表示;
        s.スピード = gスピード;
        s.明日 = g明日;
        s.自動実行 = g自動実行;
        s.自動終了 = g自動終了;
        return s;
    }
};

// Owns at most one dialog at a time. A test that changes globals after creating it must reset
// `dialog_` to have them loaded.
class FrmPrefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modSelka::testing::全変数初期化();
        設定既定値();
        gTwipsPerPixel = 15;
        ASSERT_TRUE(folder_.isValid());
        // The slash at the end belongs to the value, as song names are joined to it directly.
        gフォルダ = folder_.path() + QLatin1Char('/');
        AddFile(k既定曲名);
        AddFile(QStringLiteral("another.rmi"));
    }

    void TearDown() override
    {
        // The dialog goes first, while the globals still hold the values of the test.
        dialog_.reset();
        modSelka::testing::全変数初期化();
    }

    void AddFile(const QString& name)
    {
        QFile file(QDir(folder_.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Creates the dialog on first use and returns the same one after that. Calling
    // `dialog_.reset()` makes the next call build a new one.
    frmPref& Dialog()
    {
        if (!dialog_) {
            dialog_ = std::make_unique<frmPref>();
            // Runs in the middle of the dialog's store, so it shows what has been written by then
            // and whether the dialog is still visible.
            dialog_->設定適用先 = [this](tk::Form& dialog) {
                EXPECT_EQ(&dialog, dialog_.get());
                Stored now = Stored::Now();
                now.dialogVisible = dialog_->Visible();
                applied_.push_back(now);
            };
        }
        return *dialog_;
    }

    // Fills the controls without showing the window, which is enough for tests that need no focus
    // or mouse.
    frmPref& Loaded()
    {
        Dialog().Load();
        return Dialog();
    }

    frmPref& Shown()
    {
        Dialog().Show();
        return Dialog();
    }

    // Reads the pointer directly, so the dialog must have been created before.
    bool ApplyEnabled() { return dialog_->cmd適用->Enabled(); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* window = dialog_->Window();
        // Sent to the focused control, as real typing would be, so the form's own key handling has
        // to work from there. Without a focus the window gets the key.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, key, modifiers);
    }

    // Shows the dialog modally over an owner and runs `inside` from within its modal loop.
    void ShowModal(std::function<void(frmPref&)> inside)
    {
        owner_.Show();
        frmPref& dialog = Dialog();
        // Queued before Show, which blocks until the dialog closes. `inside` must therefore end
        // the dialog itself.
        dialog_test::InModalLoop([&dialog, inside] { inside(dialog); });
        dialog.Show(owner_);
    }

    QTemporaryDir folder_;
    dialog_test::OwnerForm owner_;
    std::unique_ptr<frmPref> dialog_;
    std::vector<Stored> applied_;
};

// ---- load ------------------------------------------------------------------------------------------

TEST_F(FrmPrefTest, LoadFillsEveryControlFromTheValuesInForceAndLeavesApplyDisabled)
{
    // The settings that the next test shows at their defaults are given other values here, so a
    // control left unfilled stands out.
    gBGM = 0;
    g効果音 = 0;
    gデザイン = 5;
    g注目星座[1] = 1;
    g注目星座[12] = 1;
    gアニメセルカ = 0;
    gアニメ星 = 0;
    g最高表示 = 0;
    g最悪表示 = 0;
    gスピード = 3;
    g明日 = 1;
    g自動実行 = 1;
    g自動終了 = 1;
    g曲名 = QStringLiteral("another.rmi");
    frmPref& d = Loaded();

    EXPECT_EQ(d.chkBGM->Value(), 0);
    EXPECT_EQ(d.cbo曲名->Text(), QStringLiteral("another.rmi"));
    EXPECT_EQ(d.chk効果音->Value(), 0);
    for (int k = 0; k < frmPref::kDesignCount; ++k)
        EXPECT_EQ(d.optデザイン[k]->Value(), k == 5) << k;
    // Box k stands for sign k + 1: signs 1 and 12 appear as boxes 0 and 11.
    for (int k = 0; k < frmPref::kSignCount; ++k)
        EXPECT_EQ(d.chk注目星座[k]->Value(), (k == 0 || k == 11) ? 1 : 0) << k;
    EXPECT_EQ(d.chkアニメセルカ->Value(), 0);
    EXPECT_EQ(d.chkアニメ星->Value(), 0);
    EXPECT_EQ(d.chk最高表示->Value(), 0);
    EXPECT_EQ(d.chk最悪表示->Value(), 0);
    EXPECT_EQ(d.cboスピード->ListIndex(), 3);
    EXPECT_EQ(d.cboスピード->Text(), QStringLiteral("ゆっくり"));
    EXPECT_FALSE(d.opt今日->Value());
    EXPECT_TRUE(d.opt明日->Value());
    EXPECT_EQ(d.chk自動実行->Value(), 1);
    EXPECT_EQ(d.chk自動終了->Value(), 1);

    // Filling the controls changes their values, yet it must not count as a change by the user.
    EXPECT_FALSE(d.cmd適用->Enabled());
    EXPECT_FALSE(d.lblA->Enabled());
    EXPECT_EQ(d.現在ページ(), 0);
    // Colours are in blue-green-red order: the shown tab is yellow, the others white.
    EXPECT_EQ(d.lblP[0]->BackColor(), 0x00FFFFu);
    for (int k = 1; k < frmPref::kPageCount; ++k)
        EXPECT_EQ(d.lblP[k]->BackColor(), 0xFFFFFFu) << k;
    EXPECT_TRUE(applied_.empty());
}

TEST_F(FrmPrefTest, DefaultsLoadWithApplyDisabledAndTheSongListEnabled)
{
    frmPref& d = Loaded();
    EXPECT_EQ(d.chkBGM->Value(), 1);
    EXPECT_TRUE(d.cbo曲名->Enabled());
    EXPECT_TRUE(d.lbl演奏する->Enabled());
    EXPECT_EQ(d.cbo曲名->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(d.cbo曲名->Text(), k既定曲名);
    EXPECT_TRUE(d.optデザイン[0]->Value());
    EXPECT_TRUE(d.opt今日->Value());
    EXPECT_EQ(d.cboスピード->ListIndex(), 2);
    EXPECT_FALSE(d.cmd適用->Enabled());
}

TEST_F(FrmPrefTest, OpensOnTheSoundPageWithTheFocusOnTheMusicBox)
{
    frmPref& d = Shown();
    EXPECT_TRUE(d.fraP[0]->Visible());
    EXPECT_EQ(d.fraP[0]->Left(), 0);
    // Each page frame is moved to this place in twips when it is shown, below the row of tabs.
    EXPECT_EQ(d.fraP[0]->Top(), 600);
    for (int k = 1; k < frmPref::kPageCount; ++k)
        EXPECT_FALSE(d.fraP[k]->Visible()) << k;
    EXPECT_EQ(d.ActiveControl(), d.chkBGM);
    EXPECT_EQ(d.Caption(), QStringLiteral("設定"));
    EXPECT_EQ(d.ScaleWidth(), 6240);
    EXPECT_EQ(d.ScaleHeight(), 4320);
}

// ---- the song list ---------------------------------------------------------------------------------

TEST_F(FrmPrefTest, SongListHoldsTheOrdinarySongFilesSortedAndSelectsOnlyAnExactName)
{
    // Besides the two files from SetUp, only b.mid may join the list: the others fail by
    // extension, by being hidden or by being a folder.
    AddFile(QStringLiteral("b.mid"));
    AddFile(QStringLiteral("notes.txt"));
    AddFile(QStringLiteral("song.midi"));
    AddFile(QStringLiteral(".hidden.mid"));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder.mid")));

    struct Case {
        QString inForce;
        int selected;
    };
    // The sorted list is another.rmi, b.mid and the default song, so b.mid is index 1. A name that
    // isn't matched exactly gives -1, as does an empty one.
    const std::vector<Case> cases = {
        {QStringLiteral("b.mid"), 1},
        {QStringLiteral("another.rmi"), 0},
        {QStringLiteral("B.mid"), -1},      // another letter case is another name
        {QStringLiteral("missing.mid"), -1},
        {QString(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inForce.toStdString());
        g曲名 = c.inForce;
        // The selection is made on loading, so each case needs a new dialog after g曲名 changes.
        dialog_.reset();
        frmPref& d = Loaded();
        ASSERT_EQ(d.cbo曲名->ListCount(), 3);
        EXPECT_EQ(d.cbo曲名->List(0), QStringLiteral("another.rmi"));
        EXPECT_EQ(d.cbo曲名->List(1), QStringLiteral("b.mid"));
        EXPECT_EQ(d.cbo曲名->List(2), k既定曲名);
        EXPECT_EQ(d.cbo曲名->ListIndex(), c.selected);
        EXPECT_FALSE(ApplyEnabled());
    }
}

TEST_F(FrmPrefTest, SongListOffersOnlyNamesThatTheSettingsFileHolds)
{
    // Five of these names must be missing from the list: they contain a double quote, a line
    // break, a backslash or a character beyond the 16-bit range. The sixth shows that ordinary
    // Japanese names stay.
    for (const QString& name : {QStringLiteral("my \"best\" song.rmi"), QStringLiteral("say \"hi\", ok.mid"),
                                QStringLiteral("two\nlines.mid"), QStringLiteral("曲\U0001F3B5.mid"),
                                QStringLiteral("back\\slash.mid"), QStringLiteral("星.mid")})
        AddFile(name);
    g曲名 = QStringLiteral("星.mid");
    frmPref& d = Loaded();
    ASSERT_EQ(d.cbo曲名->ListCount(), 3);
    EXPECT_EQ(d.cbo曲名->List(0), QStringLiteral("another.rmi"));
    EXPECT_EQ(d.cbo曲名->List(1), k既定曲名);
    EXPECT_EQ(d.cbo曲名->List(2), QStringLiteral("星.mid"));
    EXPECT_EQ(d.cbo曲名->ListIndex(), 2);
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(FrmPrefTest, SongInAnotherLetterCaseSelectsNothingAndOkHandsOverAnEmptyName)
{
    g曲名 = QStringLiteral("ANOTHER.RMI");
    frmPref& d = Loaded();
    EXPECT_EQ(d.cbo曲名->ListIndex(), -1);
    d.cmdOK_Click();
    ASSERT_EQ(applied_.size(), 1u);
    // Without a selection the list's text is empty, and that is what gets stored. The music flag
    // is independent of it and stays 1.
    EXPECT_EQ(applied_[0].新曲名, QString());
    EXPECT_EQ(applied_[0].新BGM, 1);
}

TEST_F(FrmPrefTest, FolderWithoutSongsGivesAnEmptyEnabledListAndStoresAnEmptyName)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Replaces the folder from SetUp, which holds two songs, before the dialog reads it.
    gフォルダ = empty.path() + QLatin1Char('/');
    frmPref& d = Loaded();
    EXPECT_EQ(d.cbo曲名->ListCount(), 0);
    // The list follows the music box, not the number of songs, so it stays enabled even when
    // empty.
    EXPECT_TRUE(d.cbo曲名->Enabled());
    d.cmdOK_Click();
    ASSERT_EQ(applied_.size(), 1u);
    EXPECT_EQ(applied_[0].新曲名, QString());
}

TEST_F(FrmPrefTest, MusicBoxSwitchesTheSongListAndKeepsItsSelection)
{
    gBGM = 0;
    frmPref& d = Loaded();
    EXPECT_FALSE(d.cbo曲名->Enabled());
    EXPECT_FALSE(d.lbl演奏する->Enabled());
    // The grey-out colour at opening differs from the one after unchecking, 0xFFCCCC below. Both
    // are expected, so they can't be merged into one constant.
    EXPECT_EQ(d.cbo曲名->BackColor(), 0x02FFD0D0u);
    EXPECT_EQ(d.cbo曲名->Text(), k既定曲名);

    d.chkBGM->SetValue(1);
    EXPECT_TRUE(d.cbo曲名->Enabled());
    EXPECT_TRUE(d.lbl演奏する->Enabled());
    EXPECT_EQ(d.cbo曲名->BackColor(), 0xFFFFFFu);

    d.chkBGM->SetValue(0);
    EXPECT_FALSE(d.cbo曲名->Enabled());
    EXPECT_FALSE(d.lbl演奏する->Enabled());
    EXPECT_EQ(d.cbo曲名->BackColor(), 0xFFCCCCu);
    // Disabling the list leaves the selection in place, and the song comes back when music is
    // switched on again.
    EXPECT_EQ(d.cbo曲名->Text(), k既定曲名);
}

// The colour that a control shows where neither text nor frame is drawn.
std::string ShownBackColour(QWidget* widget)
{
    // Renders the widget itself, so the test sees the colour painted and not just the property.
    const QImage image = widget->grab().toImage();
    if (qEnvironmentVariableIsSet("SELKA_SAVE_GRABS"))
        image.save(QStringLiteral("/tmp/grab_%1.png").arg(quintptr(widget)));
    // Three quarters across and halfway down lies right of a short song name and left of the
    // drop-down arrow. The result has the form #rrggbb.
    return image.pixelColor(image.width() * 3 / 4, image.height() / 2).name().toStdString();
}

TEST_F(FrmPrefTest, SongListShowsItsBackColoursAsDesigned)
{
    gBGM = 0;
    frmPref& d = Shown();
    // The property is 0x02FFD0D0: without its top byte, blue is FF, green D0 and red D0, which
    // reads d0d0ff in red-green-blue order.
    EXPECT_EQ(ShownBackColour(d.cbo曲名), "#d0d0ff") << "music off at opening";
    d.chkBGM->SetValue(1);
    EXPECT_EQ(ShownBackColour(d.cbo曲名), "#ffffff") << "music on";
    const QImage shown = d.cbo曲名->grab().toImage();
    // One pixel of exactly the text colour is enough, and both loops stop at the first.
    bool textInItsColour = false;
    for (int y = 0; y < shown.height() && !textInItsColour; ++y) {
        for (int x = 0; x < shown.width() && !textInItsColour; ++x)
            textInItsColour = shown.pixelColor(x, y) == QColor(0x7F, 0x00, 0xFF);
    }
    EXPECT_TRUE(textInItsColour) << "the song's name in the text colour";
    d.chkBGM->SetValue(0);
    EXPECT_EQ(ShownBackColour(d.cbo曲名), "#ccccff") << "after unchecking";
}

// ---- change tracking -------------------------------------------------------------------------------

TEST_F(FrmPrefTest, EveryChangeAwayFromTheValueInForceEnablesApply)
{
    // `inForce` prepares globals for changes that need another start than the default, such as
    // unchecking a sign or going back to today.
    struct Case {
        const char* what;
        std::function<void()> inForce;  // before the dialog opens
        std::function<void(frmPref&)> change;
    };
    const auto none = [] {};
    const std::vector<Case> cases = {
        {"music", none, [](frmPref& d) { d.chkBGM->SetValue(0); }},
        {"song", none, [](frmPref& d) { d.cbo曲名->SetListIndex(0); }},
        {"effects", none, [](frmPref& d) { d.chk効果音->SetValue(0); }},
        {"design", none, [](frmPref& d) { d.optデザイン[4]->SetValue(true); }},
        {"first sign", none, [](frmPref& d) { d.chk注目星座[0]->SetValue(1); }},
        {"last sign", [] { g注目星座[12] = 1; }, [](frmPref& d) { d.chk注目星座[11]->SetValue(0); }},
        {"character", none, [](frmPref& d) { d.chkアニメセルカ->SetValue(0); }},
        {"stars", none, [](frmPref& d) { d.chkアニメ星->SetValue(0); }},
        {"best", none, [](frmPref& d) { d.chk最高表示->SetValue(0); }},
        {"worst", none, [](frmPref& d) { d.chk最悪表示->SetValue(0); }},
        {"speed", none, [](frmPref& d) { d.cboスピード->SetListIndex(0); }},
        {"tomorrow", none, [](frmPref& d) { d.opt明日->SetValue(true); }},
        {"today", [] { g明日 = 1; }, [](frmPref& d) { d.opt今日->SetValue(true); }},
        {"auto-run", none, [](frmPref& d) { d.chk自動実行->SetValue(1); }},
        {"auto-exit", none, [](frmPref& d) { d.chk自動終了->SetValue(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Defaults first, then the case's own values, then a new dialog: loading takes whatever
        // stands at that moment, and later changes are compared with it.
        設定既定値();
        c.inForce();
        dialog_.reset();
        frmPref& d = Loaded();
        // Without this check, a button enabled by the loading alone would make the case pass.
        ASSERT_FALSE(ApplyEnabled());
        c.change(d);
        EXPECT_TRUE(ApplyEnabled());
        EXPECT_TRUE(d.lblA->Enabled());
    }
}

TEST_F(FrmPrefTest, PuttingValuesBackNeverDisablesApply)
{
    g明日 = 1;
    frmPref& d = Loaded();
    d.chk効果音->SetValue(0);
    // The value equals the one in force again, but Apply stays enabled: a change switches it on
    // and a return doesn't switch it off.
    d.chk効果音->SetValue(1);
    EXPECT_TRUE(ApplyEnabled());

    dialog_.reset();
    frmPref& again = Loaded();
    // The same rule for a pair of option buttons, where choosing one clears the other.
    again.opt今日->SetValue(true);
    again.opt明日->SetValue(true);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(FrmPrefTest, TheSongListComparesWithTheSongInForceNotWithThePendingChoice)
{
    // The pending name is set to the very song chosen below. A comparison with it would find no
    // change, while one with g曲名 does.
    g新曲名 = QStringLiteral("another.rmi");
    frmPref& d = Loaded();
    d.cbo曲名->SetListIndex(0);   // another.rmi: the pending name, not the one in force
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(FrmPrefTest, ClickingTheDesignInForceNeverEnablesApply)
{
    gデザイン = 2;
    frmPref& d = Shown();
    // The options lie on page 1, which must be visible to take mouse clicks.
    d.lblP_Click(1);
    // A click on the option already chosen raises the event without changing the value, so the
    // comparison with gデザイン has to keep Apply disabled.
    QTest::mouseClick(d.optデザイン[2], Qt::LeftButton);
    EXPECT_TRUE(d.optデザイン[2]->Value());
    EXPECT_FALSE(ApplyEnabled());
    QTest::mouseClick(d.optデザイン[3], Qt::LeftButton);
    EXPECT_TRUE(d.optデザイン[3]->Value());
    EXPECT_TRUE(ApplyEnabled());
}

// ---- store and the buttons -------------------------------------------------------------------------

TEST_F(FrmPrefTest, ApplyStoresEveryControlThenHandsOverAndDisablesApply)
{
    frmPref& d = Loaded();
    // Each stored setting is moved off its default, so a control missing from the store shows up
    // below.
    d.chkBGM->SetValue(0);
    // Index 0 is another.rmi, the first name in sorted order.
    d.cbo曲名->SetListIndex(0);
    d.chk効果音->SetValue(0);
    d.optデザイン[3]->SetValue(true);
    d.chk注目星座[0]->SetValue(1);
    d.chk注目星座[6]->SetValue(1);
    d.chk注目星座[11]->SetValue(1);
    d.chkアニメセルカ->SetValue(0);
    d.chkアニメ星->SetValue(0);
    d.chk最高表示->SetValue(0);
    d.chk最悪表示->SetValue(0);
    d.cboスピード->SetListIndex(1);
    d.opt明日->SetValue(true);
    d.chk自動実行->SetValue(1);
    d.chk自動終了->SetValue(1);
    ASSERT_TRUE(ApplyEnabled());

    d.cmd適用_Click();
    ASSERT_EQ(applied_.size(), 1u);
    // The snapshot dates from the hand-over, so these checks also prove that the values were
    // written before the callback ran.
    const Stored& s = applied_[0];
    EXPECT_EQ(s.新BGM, 0);
    EXPECT_EQ(s.新曲名, QStringLiteral("another.rmi"));
    EXPECT_EQ(s.BGM, 1) << "the music pair is handed over, not written";
    EXPECT_EQ(s.曲名, k既定曲名);
    EXPECT_EQ(s.効果音, 0);
    EXPECT_EQ(s.デザイン, 3);
    // Boxes 0, 6 and 11 were checked, which are signs 1, 7 and 12.
    for (int sign = 1; sign <= kSignCount; ++sign)
        EXPECT_EQ(s.注目星座[sign], (sign == 1 || sign == 7 || sign == 12) ? 1 : 0) << sign;
    EXPECT_EQ(s.アニメセルカ, 0);
    EXPECT_EQ(s.アニメ星, 0);
    EXPECT_EQ(s.最高表示, 0);
    EXPECT_EQ(s.最悪表示, 0);
    EXPECT_EQ(s.スピード, 1);
    EXPECT_EQ(s.明日, 1);
    EXPECT_EQ(s.自動実行, 1);
    EXPECT_EQ(s.自動終了, 1);

    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(d.lblA->Enabled());
    // Apply keeps the dialog open with its controls as they were.
    EXPECT_TRUE(d.Loaded());
    EXPECT_EQ(d.optデザイン[3]->Value(), true);
}

TEST_F(FrmPrefTest, AfterApplyChangesAreComparedWithTheValuesJustApplied)
{
    frmPref& d = Loaded();
    d.optデザイン[4]->SetValue(true);
    d.cmd適用_Click();
    ASSERT_EQ(gデザイン, 4);
    ASSERT_FALSE(ApplyEnabled());
    // Design 0 was in force when the dialog opened. It counts as a change now because the
    // comparison is with the current global, not with a copy made on loading.
    d.optデザイン[0]->SetValue(true);   // the design in force before that Apply
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(FrmPrefTest, CancelAfterApplyKeepsTheAppliedValuesAndLosesTheLaterChange)
{
    frmPref& d = Loaded();
    d.chk効果音->SetValue(0);
    d.cmd適用_Click();
    d.chkアニメ星->SetValue(0);
    d.cmdCancel_Click();
    EXPECT_FALSE(d.Loaded());
    // One hand-over, from Apply: Cancel adds none, so the star setting changed afterwards keeps
    // its old value.
    EXPECT_EQ(applied_.size(), 1u);
    EXPECT_EQ(g効果音, 0);
    EXPECT_EQ(gアニメ星, 1);
}

TEST_F(FrmPrefTest, OkAtOnceHandsOverEveryValueUnchanged)
{
    // Two values off their defaults, so that storing plain defaults wouldn't pass.
    g注目星座[5] = 1;
    gスピード = 0;
    const Stored before = Stored::Now();
    frmPref& d = Loaded();
    d.cmdOK_Click();
    ASSERT_EQ(applied_.size(), 1u);
    const Stored& s = applied_[0];
    // The pending pair is compared with the music in force before, because OK copies the controls,
    // filled from gBGM and g曲名, into it.
    EXPECT_EQ(s.新BGM, before.BGM);
    EXPECT_EQ(s.新曲名, before.曲名);
    EXPECT_EQ(s.効果音, before.効果音);
    EXPECT_EQ(s.デザイン, before.デザイン);
    EXPECT_EQ(s.注目星座, before.注目星座);
    EXPECT_EQ(s.アニメセルカ, before.アニメセルカ);
    EXPECT_EQ(s.アニメ星, before.アニメ星);
    EXPECT_EQ(s.最高表示, before.最高表示);
    EXPECT_EQ(s.最悪表示, before.最悪表示);
    EXPECT_EQ(s.スピード, before.スピード);
    EXPECT_EQ(s.明日, before.明日);
    EXPECT_EQ(s.自動実行, before.自動実行);
    EXPECT_EQ(s.自動終了, before.自動終了);
    EXPECT_FALSE(d.Loaded());
}

TEST_F(FrmPrefTest, OkHidesTheDialogBeforeStoringAndUnloadsItAfterwards)
{
    ShowModal([](frmPref& d) {
        d.chk最悪表示->SetValue(0);
        // Return goes to the focused check box and has to reach OK from there.
        QTest::keyClick(d.Window()->focusWidget(), Qt::Key_Return);   // the default button
    });
    ASSERT_EQ(applied_.size(), 1u);
    // Hidden by the time of the hand-over, yet unloaded only after it: the callback still gets a
    // live form.
    EXPECT_FALSE(applied_[0].dialogVisible);
    EXPECT_EQ(g最悪表示, 0);
    EXPECT_FALSE(dialog_->Loaded());
}

TEST_F(FrmPrefTest, CancelEscAndTheCloseBoxUnloadWithoutStoring)
{
    // Three ways out with one result: each must unload the dialog and leave the globals and the
    // callback untouched.
    const std::vector<std::pair<const char*, std::function<void(frmPref&)>>> closings = {
        {"Cancel", [](frmPref& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); }},
        {"Esc", [](frmPref& d) { QTest::keyClick(d.Window()->focusWidget(), Qt::Key_Escape); }},
        {"close box", [](frmPref& d) { d.Window()->close(); }},
    };
    for (const auto& [what, close] : closings) {
        SCOPED_TRACE(what);
        // A new dialog for each way out, as the previous one still holds the changed controls.
        dialog_.reset();
        ShowModal([close](frmPref& d) {
            d.chk効果音->SetValue(0);
            d.optデザイン[5]->SetValue(true);
            close(d);
        });
        EXPECT_FALSE(dialog_->Loaded());
        EXPECT_TRUE(applied_.empty());
        EXPECT_EQ(g効果音, 1);
        EXPECT_EQ(gデザイン, 0);
    }
}

TEST_F(FrmPrefTest, NextOpeningAfterOkStartsOnPageZeroWithTheStoredValues)
{
    ShowModal([](frmPref& d) {
        // Leaves on page 1, so a page remembered across openings would show.
        d.lblP_Click(1);
        d.optデザイン[2]->SetValue(true);
        d.cmdOK_Click();
    });
    ASSERT_EQ(gデザイン, 2);
    dialog_.reset();
    frmPref& next = Loaded();
    EXPECT_EQ(next.現在ページ(), 0);
    EXPECT_TRUE(next.fraP[0]->Visible());
    EXPECT_TRUE(next.optデザイン[2]->Value());
    // The preview must match the stored design from the start, before any option is clicked.
    EXPECT_EQ(next.imgプレビュー->Picture(), tk::LoadPicture(DesignTable::デザイン表(2).sample));
    EXPECT_FALSE(ApplyEnabled());
}

// ---- the design preview ----------------------------------------------------------------------------

TEST_F(FrmPrefTest, PreviewShowsTheSampleArrowAndColoursOfTheChosenDesign)
{
    struct Case {
        uint32_t rank;
        uint32_t name;
    };
    // The rank and name colours of each design, in blue-green-red order and listed by design
    // number.
    const std::array<Case, frmPref::kDesignCount> colours = {{
        {0xD000FF, 0xFF007F},
        {0x00FFFF, 0xFFFFFF},
        {0xEECCCC, 0xFFFFFF},
        {0xFF007F, 0xBF00BF},
        {0xD00070, 0x606060},
        {0xCCCCCC, 0xFFFFFF},
    }};
    frmPref& d = Loaded();
    // The dialog opens on design 0, so the order starts elsewhere and never repeats a design: each
    // step really changes the choice, including the one back to 0.
    for (int k : {3, 1, 5, 0, 4, 2}) {
        SCOPED_TRACE(k);
        d.optデザイン[k]->SetValue(true);
        // The preview has to show the picture held for design k. The fixed sizes below rule out
        // two empty pictures that would compare equal.
        EXPECT_EQ(d.imgプレビュー->Picture(), d.imgサンプル[k]->Picture());
        EXPECT_EQ(d.imgプレビュー->Picture().size(), QSize(241, 64));
        EXPECT_EQ(d.imgArrow->Picture(), d.imgRight[k]->Picture());
        EXPECT_EQ(d.imgArrow->Picture().size(), QSize(16, 16));
        EXPECT_EQ(d.lbl順位->ForeColor(), colours[k].rank);
        EXPECT_EQ(d.lbl前日順位->ForeColor(), colours[k].rank);
        EXPECT_EQ(d.lbl星座名->ForeColor(), colours[k].name);
        EXPECT_EQ(d.lbl期間->ForeColor(), colours[k].name);
    }
    EXPECT_EQ(d.lbl順位->Caption(), QStringLiteral("１"));
    EXPECT_EQ(d.lbl前日順位->Caption(), QStringLiteral("(1)"));
    EXPECT_EQ(d.lbl星座名->Caption(), QStringLiteral("牡羊座"));
    EXPECT_EQ(d.lbl期間->Caption(), QStringLiteral("3/21 ～ 4/19"));
}

TEST_F(FrmPrefTest, RoundGothicIsUsedForThreePreviewLabelsOnlyWhenInstalled)
{
    // Supplies the two font names for this test and must live until the last check.
    const test_support::RoundFontStandIn fonts;
    const QString& plain = fonts.plain;
    const QString& round = fonts.round;
    // If both names were the same, the checks below couldn't tell whether the flag had an effect.
    ASSERT_NE(plain, round);

    for (int32_t installed : {0, 1}) {
        SCOPED_TRACE(installed);
        g丸ゴシック = installed;
        // The fonts are checked on a dialog loaded after the flag was set.
        dialog_.reset();
        frmPref& d = Loaded();
        const QString expected = installed ? round : plain;
        EXPECT_EQ(d.lbl順位->FontName(), expected);
        EXPECT_EQ(d.lbl前日順位->FontName(), expected);
        EXPECT_EQ(d.lbl星座名->FontName(), expected);
        // The period label keeps the plain font in both rounds.
        EXPECT_EQ(d.lbl期間->FontName(), plain);
        EXPECT_DOUBLE_EQ(d.lbl順位->FontSize(), 27.75);
        EXPECT_TRUE(d.lbl前日順位->FontBold());
        EXPECT_DOUBLE_EQ(d.lbl星座名->FontSize(), 24);
    }
}

// ---- pages and keys --------------------------------------------------------------------------------

TEST_F(FrmPrefTest, PageKeysStepThroughThePagesOnlyWithTheirExactShiftState)
{
    struct Case {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // Pages go round: forward from 4 leads to 0, back from 0 leads to 4. Qt reports Shift+Tab as
    // Backtab, hence that key in the Ctrl+Shift cases. An extra Shift or Alt, or a missing Ctrl,
    // leaves the page alone.
    const std::vector<Case> cases = {
        {0, Qt::Key_Tab, ctrl, 1},
        {4, Qt::Key_Tab, ctrl, 0},
        {4, Qt::Key_PageDown, ctrl, 0},
        {2, Qt::Key_PageDown, ctrl, 3},
        {0, Qt::Key_Backtab, ctrlShift, 4},
        {3, Qt::Key_Backtab, ctrlShift, 2},
        {0, Qt::Key_PageUp, ctrl, 4},
        {1, Qt::Key_PageUp, ctrl, 0},
        {2, Qt::Key_PageUp, ctrlShift, 2},
        {2, Qt::Key_PageDown, ctrlShift, 2},
        {2, Qt::Key_PageUp, ctrlAlt, 2},
        {2, Qt::Key_PageDown, ctrlAlt, 2},
        {2, Qt::Key_PageDown, Qt::NoModifier, 2},
        {2, Qt::Key_Tab, ctrlAlt, 2},
    };
    frmPref& d = Shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " key " << c.key << " modifiers " << c.modifiers.toInt());
        // Puts the dialog on the starting page, as the cases share one window and each ends on
        // another page.
        d.lblP_Click(c.from);
        ASSERT_EQ(d.現在ページ(), c.from);
        Key(c.key, c.modifiers);
        EXPECT_EQ(d.現在ページ(), c.to);
        for (int k = 0; k < frmPref::kPageCount; ++k) {
            // Exactly one page and one tab may be marked, so a page that wasn't hidden on leaving
            // is caught too.
            EXPECT_EQ(d.fraP[k]->Visible(), k == c.to) << k;
            EXPECT_EQ(d.lblP[k]->BackColor(), k == c.to ? 0x00FFFFu : 0xFFFFFFu) << k;
        }
        EXPECT_EQ(d.fraP[c.to]->Top(), 600);
        EXPECT_EQ(d.fraP[c.to]->Left(), 0);
    }
    // Turning pages isn't a change of settings.
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(FrmPrefTest, ShiftTabDoesNotChangeThePage)
{
    frmPref& d = Shown();
    d.lblP_Click(3);
    // Plain Shift+Tab moves the focus backwards; without Ctrl it must not turn the page.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(d.現在ページ(), 3);
}

TEST_F(FrmPrefTest, EachPageFocusesItsFirstControl)
{
    // Neither group starts on its first option, so the focus has to go to the chosen one.
    gデザイン = 3;
    g明日 = 1;
    frmPref& d = Shown();
    // Page 0 comes last because the dialog opens on it; by then it is a real change of page.
    const std::vector<std::pair<int, QWidget*>> cases = {
        {1, d.optデザイン[3]}, {2, d.chk注目星座[0]}, {3, d.chkアニメセルカ}, {4, d.opt明日}, {0, d.chkBGM},
    };
    for (const auto& [page, focused] : cases) {
        SCOPED_TRACE(page);
        d.lblP_Click(page);
        EXPECT_EQ(d.ActiveControl(), focused);
    }
    // Changed while page 0 is shown: the control to focus is worked out when the page is entered,
    // not remembered.
    d.opt今日->SetValue(true);
    d.lblP_Click(4);
    EXPECT_EQ(d.ActiveControl(), d.opt今日);
}

TEST_F(FrmPrefTest, AnyMouseButtonOnATabBoxOrCaptionShowsItsPage)
{
    frmPref& d = Shown();
    struct Case {
        int label;
        Qt::MouseButton button;
        int page;
    };
    // Labels 0 to 4 are the tab boxes and 5 to 9 their captions, so label 7 belongs to page 7 - 5
    // = 2.
    const std::vector<Case> cases = {
        {7, Qt::LeftButton, 2},     // caption of tab 2
        {2, Qt::LeftButton, 2},     // top band of box 2: the same page, nothing changes
        {4, Qt::RightButton, 4},
        {6, Qt::MiddleButton, 1},
        {0, Qt::LeftButton, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The press alone must turn the page, with any of the three buttons; the release
        // afterwards must change nothing more.
        QTest::mousePress(d.lblP[c.label], c.button, Qt::NoModifier, QPoint(4, 2));
        EXPECT_EQ(d.現在ページ(), c.page);
        QTest::mouseRelease(d.lblP[c.label], c.button, Qt::NoModifier, QPoint(4, 2));
        EXPECT_EQ(d.現在ページ(), c.page);
        EXPECT_TRUE(d.fraP[c.page]->Visible());
    }
}

TEST_F(FrmPrefTest, ClickOnTheTabShownChangesNeitherColoursNorFocus)
{
    frmPref& d = Shown();
    d.lblP_Click(2);
    // Moves the focus off the page's first control. If a click on the current tab ran the page
    // change again, the focus would jump back to it.
    d.chk注目星座[5]->SetFocus();
    d.lblP_Click(7);
    d.lblP_Click(2);
    EXPECT_EQ(d.ActiveControl(), d.chk注目星座[5]);
    EXPECT_EQ(d.lblP[2]->BackColor(), 0x00FFFFu);
}

TEST_F(FrmPrefTest, LetterAAppliesOnlyWhileApplyIsEnabled)
{
    frmPref& d = Shown();
    // Nothing has changed yet, so Apply is disabled and the letter must do nothing.
    Key(Qt::Key_A);
    EXPECT_TRUE(applied_.empty());

    const std::vector<Qt::KeyboardModifiers> modifiers = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                          Qt::AltModifier};
    for (size_t i = 0; i < modifiers.size(); ++i) {
        SCOPED_TRACE(modifiers[i].toInt());
        // Flips the box in each round. As the round before was applied, this differs from the
        // value in force and enables Apply again.
        d.chk効果音->SetValue(d.chk効果音->Value() ? 0 : 1);
        ASSERT_TRUE(ApplyEnabled());
        Key(Qt::Key_A, modifiers[i]);
        // Exactly one more hand-over, also with Alt, where the letter could arrive both as a key
        // and as an access key.
        EXPECT_EQ(applied_.size(), i + 1);
        EXPECT_FALSE(ApplyEnabled());
        Key(Qt::Key_A, modifiers[i]);
        EXPECT_EQ(applied_.size(), i + 1) << "a second press finds Apply disabled";
    }
}

TEST_F(FrmPrefTest, AnAccessKeyReachesOnlyTheControlOfThePageShown)
{
    frmPref& d = Shown();
    // Access keys are handled for the active window, so the test waits until this one is active.
    QApplication::setActiveWindow(d.Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.Window()));
    struct Case {
        int page;
        Qt::Key letter;
        std::function<bool(frmPref&)> reached;
    };
    // Letters are shared between pages: S means the song list on page 0, the speed list on page 3
    // and automatic running on page 4. The cases share one dialog, so each expects a state that
    // the earlier ones haven't produced.
    const std::vector<Case> cases = {
        {0, Qt::Key_B, nullptr},   // 「最高の運勢」 lies on a hidden page
        {0, Qt::Key_E, [](frmPref& f) { return f.chk効果音->Value() == 0; }},
        {0, Qt::Key_S, [](frmPref& f) { return f.ActiveControl() == f.cbo曲名; }},
        {1, Qt::Key_D, [](frmPref& f) { return f.optデザイン[5]->Value(); }},
        {3, Qt::Key_S, [](frmPref& f) { return f.ActiveControl() == f.cboスピード; }},
        {4, Qt::Key_S, [](frmPref& f) { return f.chk自動実行->Value() == 1; }},
        {1, Qt::Key_M, [](frmPref& f) { return f.optデザイン[1]->Value(); }},
        {3, Qt::Key_M, [](frmPref& f) { return f.chkアニメセルカ->Value() == 0; }},
        {4, Qt::Key_M, [](frmPref& f) { return f.opt明日->Value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " letter " << c.letter);
        d.lblP_Click(c.page);
        // Through the window system, as typed, so that the buttons' own access keys take part; a
        // button shows itself pressed for a moment before it acts.
        QTest::keyClick(d.Window()->windowHandle(), c.letter, Qt::AltModifier);
        if (c.reached) {
            // Polls because the button acts after a short delay; an immediate check would come too
            // early.
            EXPECT_TRUE(QTest::qWaitFor([&] { return c.reached(d); }));
        }
        EXPECT_EQ(d.現在ページ(), c.page);
    }
    // Checked at the end, after each letter has had its time: the box on the hidden page was never
    // reached by B.
    EXPECT_EQ(d.chk最高表示->Value(), 1);
    EXPECT_EQ(d.chk自動終了->Value(), 0);
}

TEST_F(FrmPrefTest, TabVisitsTheShownPageThenTheButtons)
{
    gデザイン = 4;
    frmPref& d = Shown();
    d.chk効果音->SetValue(0);   // Apply enabled: it takes part
    struct Case {
        int page;
        std::vector<QWidget*> order;
    };
    // Each list starts with the control focused on entering the page. The first two end with it
    // again, which shows that Tab goes round; the others stop at OK, since the buttons that follow
    // are the same. A group of options is a single stop, at the chosen one.
    const std::vector<Case> cases = {
        {0, {d.chkBGM, d.cbo曲名, d.chk効果音, d.cmdOK, d.cmdCancel, d.cmd適用, d.chkBGM}},
        {1, {d.optデザイン[4], d.cmdOK, d.cmdCancel, d.cmd適用, d.optデザイン[4]}},
        {3, {d.chkアニメセルカ, d.chkアニメ星, d.chk最高表示, d.chk最悪表示, d.cboスピード, d.cmdOK}},
        {4, {d.opt今日, d.chk自動実行, d.chk自動終了, d.cmdOK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        d.lblP_Click(c.page);
        // The Tab steps are relative, so a wrong starting point would make each later comparison
        // fail; the case ends here instead.
        ASSERT_EQ(d.ActiveControl(), c.order.front());
        for (size_t i = 1; i < c.order.size(); ++i) {
            Key(Qt::Key_Tab);
            EXPECT_EQ(d.ActiveControl(), c.order[i]) << i;
        }
    }
}

}  // namespace

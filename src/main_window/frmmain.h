#pragma once
// frmMain: the main window. It checks the screen, reads the settings, shows the animated character
// over the scrolling sky with the date box and the three picture buttons, loops the background
// music, runs the fortune and, when it closes, saves the settings and ends the program.

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "main_window/space_animation.h"
#include "windows/window_registry.h"
#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"
#include "toolkit/runtime/vb_date.h"

class frmMain : public tk::Form {
public:
    frmMain();
    ~frmMain() override;

    // Takes over the music choice of the settings dialog (g新BGM, g新曲名) and switches the
    // animation to gアニメセルカ. While a song opens, `settingsDialog` and this window show the hourglass.
    void 設定適用(tk::Form& settingsDialog);

    // One animation frame: composed into the window's bitmap and shown.
    void timSpace_Timer();
    // The music poll: a song that has played to its end starts again.
    void timBGM_Timer();
    // The fortune run for the date in the date box.
    void mnu占う_Click();

    // Today plus g明日 days: the date box's start and reset date.
    static tk::DateValue 初期日付();

    // The windows that this window shows, each modal and owned by it; tests put doubles in their place.
    struct OwnedWindows {
        std::function<tk::Form&()> best = FrmBest;
        std::function<tk::Form&()> worst = FrmWorst;
        std::function<tk::Form&()> rank = FrmRank;
        std::function<tk::Form&()> intro = FrmIntro;
        std::function<tk::Form&()> about = FrmAbout;
        std::function<std::unique_ptr<tk::Form>()> newPref = NewFrmPref;
    };
    void SetOwnedWindows(OwnedWindows windows) { windows_ = std::move(windows); }

    // Controls, as designed (valid while the window is loaded).
    tk::Timer* timBGM = nullptr;
    tk::Timer* timSpace = nullptr;
    tk::Frame* fra占う日 = nullptr;
    tk::TextBox* txt占う日 = nullptr;
    tk::HScrollBar* hsb占う日 = nullptr;
    tk::PictureButton* cmd占う = nullptr;
    tk::PictureButton* cmd設定 = nullptr;
    tk::PictureButton* cmd終了 = nullptr;
    tk::PictureBox* picSelka = nullptr;
    tk::PictureBox* picSpace = nullptr;
    tk::Label* lbl丸ゴシック = nullptr;
    tk::Label* lblDFPOP = nullptr;
    tk::Label* lbl創英角ポップ = nullptr;
    tk::Label* lbl正楷書体 = nullptr;
    tk::Label* lblT = nullptr;
    tk::Label* lblP = nullptr;
    tk::Label* lblX = nullptr;
    tk::Label* lblD = nullptr;

    // Window-level state (read by tests).
    int32_t mActivated = 0;
    int32_t m占う日入力中 = 0;
    QString mIniPath;
    const SpaceAnimation& Animation() const { return animation_; }
    SpaceAnimation& Animation() { return animation_; }

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int keyCode, int shift) override;

private:
    void BuildMenus();
    bool 画面確認();                 // false: the screen is refused and the window unloaded
    void 画素配置(int twipsPerPixel);  // the 96-dpi pixel layout at 12..14 twips per pixel
    void 日付リセット();

    void hsb占う日_Change();
    void txt占う日_GotFocus();
    void txt占う日_LostFocus();
    void mnu設定_Click();
    void mnu終了_Click();
    void mnu説明_Click();
    void mnuセルカ_Click();
    void mnuバージョン_Click();

    tk::HDC mhDC = nullptr;
    tk::HDC mhDCSelka = nullptr;
    tk::HDC mhDCSpace = nullptr;
    SpaceAnimation animation_;
    OwnedWindows windows_;
};

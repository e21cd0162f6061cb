#pragma once
// frmPref: the settings dialog. Five pages chosen by a row of tabs (or Ctrl+Tab and friends) lay the
// settings out; each opening fills the controls from the values in force, Apply is enabled at the
// first change, and OK or Apply store every control and hand the result to the main window.
// Cancel, Esc and the close box store nothing. A new instance serves each opening.

#include <array>
#include <cstdint>
#include <functional>

#include "results/design_table.h"
#include "shared/modselka.h"
#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"

class frmPref : public tk::Form {
public:
    static constexpr int kPageCount = 5;
    static constexpr int kDesignCount = DesignTable::kデザイン数;
    static constexpr int kSignCount = modSelka::kSignCount;

    frmPref();

    // Called at the end of every store with this dialog; by default the main window's 設定適用.
    std::function<void(tk::Form& dialog)> 設定適用先;

    // Page switching (the tab strip and the page keys go through it).
    void lblP_Click(int index);
    void cmd適用_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    int32_t 現在ページ() const { return m現在ページ; }

    // Controls, as designed (valid while the dialog is loaded).
    std::array<tk::Label*, 2 * kPageCount> lblP{};
    std::array<tk::Frame*, kPageCount> fraP{};
    tk::PictureButton* cmdOK = nullptr;
    tk::PictureButton* cmdCancel = nullptr;
    tk::PictureButton* cmd適用 = nullptr;
    tk::Label* lblA = nullptr;
    std::array<tk::Image*, kDesignCount> imgサンプル{};

    // Page 0: sound.
    tk::Frame* fraBGM = nullptr;
    tk::CheckBox* chkBGM = nullptr;
    tk::Label* lbl演奏する = nullptr;
    tk::ComboBox* cbo曲名 = nullptr;
    tk::FileListBox* fil曲名 = nullptr;
    tk::CheckBox* chk効果音 = nullptr;

    // Page 1: design.
    tk::Label* lblプレビュー = nullptr;
    tk::Image* imgプレビュー = nullptr;
    tk::Label* lbl順位 = nullptr;
    tk::Image* imgArrow = nullptr;
    tk::Label* lbl前日順位 = nullptr;
    tk::Label* lbl期間 = nullptr;
    tk::Label* lbl星座名 = nullptr;
    tk::Frame* fraデザイン = nullptr;
    std::array<tk::OptionButton*, kDesignCount> optデザイン{};
    std::array<tk::Image*, kDesignCount> imgRight{};

    // Page 2: featured signs.
    tk::Label* lbl注目星座は = nullptr;
    tk::Label* lbl自分の星座を = nullptr;
    tk::Frame* fra注目星座 = nullptr;
    std::array<tk::CheckBox*, kSignCount> chk注目星座{};

    // Page 3: animation and announcements.
    tk::Frame* fraアニメ = nullptr;
    tk::CheckBox* chkアニメセルカ = nullptr;
    tk::CheckBox* chkアニメ星 = nullptr;
    tk::Frame* fra最高最悪 = nullptr;
    tk::CheckBox* chk最高表示 = nullptr;
    tk::CheckBox* chk最悪表示 = nullptr;
    tk::Label* lblスピード = nullptr;
    tk::ComboBox* cboスピード = nullptr;

    // Page 4: start date and automation.
    tk::Frame* fra占う日 = nullptr;
    tk::OptionButton* opt今日 = nullptr;
    tk::OptionButton* opt明日 = nullptr;
    tk::Frame* fra自動化設定 = nullptr;
    tk::CheckBox* chk自動実行 = nullptr;
    tk::CheckBox* chk自動終了 = nullptr;

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_KeyDown(int keyCode, int shift) override;

private:
    void BuildTabStrip();
    void BuildButtons();
    void BuildSoundPage();
    void BuildDesignPage();
    void BuildSignPage();
    void BuildAnimationPage();
    void BuildOtherPage();
    void BuildTabOrder();

    void ページ切替();
    void 設定確定();
    void 適用有効化();
    void 曲リスト作成();

    // Change handlers: each compares its control with the value in force.
    void chkBGM_Click();
    void cbo曲名_Click();
    void optデザイン_Click(int index);
    void chk注目星座_Click(int index);
    void cboスピード_Click();
    void opt今日_Click();
    void opt明日_Click();
    void チェック_Click(const tk::CheckBox& box, int32_t inForce);

    int32_t m現在ページ = 0;
    int32_t m新ページ = 0;
};

#pragma once
// frmRank: the ranking of the twelve signs for the date told, six ranks to a page (1 to 6, then 7 to
// 12), in the design chosen; its stars twinkle and the names of the featured signs blink. Finish,
// Cancel (which sets gキャンセル) or the close box end its showing.

#include <array>
#include <cstdint>

#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"

class frmRank : public tk::Form {
public:
    static constexpr int kRows = 6;

    frmRank();

    void cmdBack_Click();
    void cmdNext_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();
    void timIcon_Timer();
    void tim注目星座_Timer();

    // Controls, as designed (valid while the window is loaded); index: row 0..5, stars 4 * row + j.
    std::array<tk::Label*, kRows> lbl順位 {};
    std::array<tk::Image*, kRows> imgArrow {};
    std::array<tk::Label*, kRows> lbl前日順位 {};
    std::array<tk::Label*, kRows> lbl期間 {};
    std::array<tk::Label*, kRows> lbl星座名 {};
    std::array<tk::Label*, kRows> lbl恋愛 {};
    std::array<tk::Label*, kRows> lbl金銭 {};
    std::array<tk::Label*, kRows> lbl健康 {};
    std::array<tk::Label*, kRows> lbl仕事 {};
    std::array<tk::Image*, 4 * kRows> imgStar {};
    tk::PictureButton* cmdBack = nullptr;
    tk::PictureButton* cmdNext = nullptr;
    tk::PictureButton* cmdFinish = nullptr;
    tk::PictureButton* cmdCancel = nullptr;
    tk::Label* lblN = nullptr;
    tk::Label* lblF = nullptr;
    tk::Label* lblB = nullptr;
    tk::Timer* timIcon = nullptr;
    tk::Timer* tim注目星座 = nullptr;

    // Window-level state; none of it is reset by a showing.
    int32_t m先頭順位 = 0;                   // first rank of the page shown: 1 or 7
    uint32_t m星座名色 = 0;                  // the design's name colour
    std::array<int32_t, 4 * kRows> m星 {};  // the icon of each star
    int32_t mコマ = 0;                       // star frame 0..31
    int32_t m点滅 = 0;                       // blink phase 0 or -1

protected:
    void BuildControls() override;
    void Form_Activate() override;
    void Form_KeyDown(int keyCode, int shift) override;

private:
    void 順位表示();
    void ボタン設定();
    void 書体設定();
    void 色設定(uint32_t rankColour, uint32_t nameColour);
    void 台紙描画(int design);
    void 星表示(size_t index, int32_t icon);
    tk::Label* NewLabel(const QString& caption, double left, double top, double points, bool bold = false);
};

#pragma once
// frmIntro: the introduction of the character セルカ. Eleven lines of text slide up into place over
// the picture each time the window is shown, while the main window's animation stands still.

#include <array>
#include <cstdint>
#include <functional>

#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"

class frmIntro : public tk::Form {
public:
    static constexpr int kLineCount = 11;

    frmIntro();

    // The main window's animation timer, stopped while the text slides; null when there is none.
    std::function<tk::Timer*()> 動画タイマー;

    void cmdOK_Click();

    // For line i: its final top in 96-dpi pixels plus 288 (the distance of the slide).
    const std::array<int32_t, kLineCount>& 基準位置() const { return m基準位置; }

    // Controls, as designed (valid while the window is loaded).
    tk::Image* imgBack = nullptr;
    tk::PictureButton* cmdOK = nullptr;
    std::array<tk::Label*, kLineCount> lblMsg{};

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void 行を隠す();
    void 行を滑らせる(int line);
    void 動画再開();

    std::array<int32_t, kLineCount> m基準位置{};
};

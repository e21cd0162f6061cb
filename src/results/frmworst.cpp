/*
 * Shows the rank 12 result in three steps on one drawing surface: a zoom into the picture, a
 * close-up that is held, and the result text over the darkened close-up. WorstLook hands the fixed
 * texts, colours and positions to the base class, whose shared steps the activation calls in
 * order. A speed of 0 skips the zoom and the hold.
 */
#include "results/frmworst.h"

#include "windows/window_registry.h"
#include "shared/modselka.h"
#include "shared/optional_fonts.h"
#include "shared/resource_ids.h"
#include "shared/sound_effects.h"
#include "toolkit/runtime/run_time.h"

using namespace modSelka;

namespace {

constexpr uint32_t kDarkTint = 0x7F0000;

AnnouncementLook WorstLook()
{
    AnnouncementLook look;
    look.rank = 12;
    look.pictureFolder = QStringLiteral(":/pictures/worst/");
    look.labelFont = QStringLiteral("ＭＳ Ｐ明朝");
    look.textColor = 0xF8F8F8;
    look.title = QStringLiteral("最悪の運勢");
    look.rankText = QStringLiteral("12");
    look.rankColor = 0xFF007F;
    look.rankLeft = 1995;
    look.rankWidth = 720;
    look.位Left = 2760;
    look.前日順位Left = 3480;
    return look;
}

}  // namespace

frmWorst::frmWorst()
    : AnnouncementForm(WorstLook())
{
}

void frmWorst::BuildControls()
{
    SetFont(QStringLiteral("ＭＳ ゴシック"), 9);
    AnnouncementForm::BuildControls();
    imgWorst = tk::LoadPicture(QStringLiteral(":/pictures/worst/worst.png"));
    imgOhNo = tk::LoadPicture(QStringLiteral(":/pictures/worst/ohno.png"));
}

// From the whole picture to the face region (191.7, 23.94, 125 x 80), always 25 : 16; a is
// computed in double precision and held in single precision.
QRectF frmWorst::ズーム枠(int32_t i, int32_t s)
{
    // At speed 2, frame 0 gives a = 40 and the whole 500 x 320; frame 36 gives a = 10 and 125 x
    // 80. s is a divisor, so it must not be 0.
    const float a = float(20.0 * s - i / 1.2);
    return {i * 10.65 / s, i * 1.33 / s, double(a * 25.0f) / s, double(a * 16.0f) / s};
}

void frmWorst::書体設定()
{
    if (g正楷書体 == 0)
        return;
    for (tk::Label* label : 書体ラベル())
        label->SetFontName(k正楷書体);
}

void frmWorst::Form_Activate()
{
    const int32_t s = gスピード;
    tk::DrawingSurface& surface = Surface();

    SetMousePointer(tk::vbHourglass);
    surface.SetAutoRedraw(false);
    if (s != 0) {
        if (g効果音 != 0)
            効果音再生(最悪音1);
        ズーム(imgWorst, 0, 18 * s, [s](int32_t i) { return ズーム枠(i, s); });  // into the face
    }

    surface.SetAutoRedraw(true);
    surface.PaintPicture(imgOhNo, 0, 0, W(), H());
    if (g効果音 != 0)
        効果音再生(最悪音2);
    surface.Refresh();
    if (s != 0)
        tk::Sleep(保持時間(s));

    書体設定();
    結果文字設定();
    tk::DoEvents();

    surface.SetDrawMode(tk::vbMaskPen);
    // The mask pen ANDs the tint with the picture, which leaves only the lower seven bits of blue:
    // 0xF8F8F8 becomes 0x780000.
    surface.FilledBox(0, 0, W(), H(), kDarkTint);
    結果表示();
    SetMousePointer(tk::vbDefault);
    if (gアニメ星 != 0)
        timIcon->SetEnabled(true);
}

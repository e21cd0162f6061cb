#include "results/frmbest.h"

#include <cmath>

#include "windows/window_registry.h"
#include "shared/modselka.h"
#include "shared/optional_fonts.h"
#include "shared/resource_ids.h"
#include "shared/sound_effects.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/runtime/vb_math.h"
#include "toolkit/runtime/vb_random.h"

using namespace modSelka;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kPaleTint = 0x8FCFFF;
constexpr double kBurstX = 2115;  // twips: the star on the wand, (141, 15) at 15 twips per pixel
constexpr double kBurstY = 225;
constexpr double kRayLength = 10000;
constexpr int kRays = 201;
constexpr int kRings = 11;
constexpr uint32_t kFlashMs = 100;

AnnouncementLook BestLook()
{
    AnnouncementLook look;
    look.rank = 1;
    look.pictureFolder = QStringLiteral(":/pictures/best/");
    look.labelFont = QStringLiteral("ＭＳ Ｐゴシック");
    look.textColor = 0x505050;
    look.title = QStringLiteral("最高の運勢");
    look.rankText = QStringLiteral("１");
    look.rankColor = 0x7F00FF;
    look.rankLeft = 2160;
    look.rankWidth = 495;
    look.位Left = 2640;
    look.前日順位Left = 3360;
    return look;
}

}  // namespace

frmBest::frmBest()
    : AnnouncementForm(BestLook())
{
}

void frmBest::BuildControls()
{
    AnnouncementForm::BuildControls();
    imgBest = tk::LoadPicture(QStringLiteral(":/pictures/best/best.png"));
}

// The whole picture scaled by i / (20 * s) about the face at (250, 80); a is held in single precision.
QRectF frmBest::ズーム枠(int32_t i, int32_t s)
{
    const float a = float(20 * s - i) / 2.0f;
    return {double(a * 25.0f) / s, double(a * 8.0f) / s, 25.0 * i / s, 16.0 * i / s};
}

QPoint frmBest::光源(int32_t tpp)
{
    return {tk::IntDiv(kBurstX, tpp), tk::IntDiv(kBurstY, tpp)};
}

// On a circle about the window's top-left corner, outside the client area.
QPoint frmBest::光線終点(int i, int32_t tpp)
{
    return {tk::IntDiv(std::cos(double(i)) * kRayLength, tpp), tk::IntDiv(std::sin(double(i)) * kRayLength, tpp)};
}

// Rays from the star to the window's edge, then rings about the star with random radii; all
// straight to the screen, which shows them together.
void frmBest::光線(int32_t tpp)
{
    const tk::DrawingSurface::HeldScreen together(Surface());
    const QPoint burst = 光源(tpp);
    for (int i = 0; i < kRays; ++i) {
        const QPoint end = 光線終点(i, tpp);
        Surface().Line(burst.x(), burst.y(), end.x(), end.y(), kWhite);
    }
    for (int i = 0; i < kRings; ++i) {
        const float r = tk::Rnd() * float(kRayLength);
        Surface().Circle(burst.x(), burst.y(), tk::IntDiv(r, tpp), kWhite);
    }
}

void frmBest::書体設定()
{
    const QString* font = gDFPOP != 0 ? &kDFPOP : g創英角ポップ != 0 ? &k創英角ポップ : nullptr;
    if (font == nullptr) {
        lbl学名期間->SetFontBold(true);
        return;
    }
    for (tk::Label* label : 書体ラベル())
        label->SetFontName(*font);
}

void frmBest::Form_Activate()
{
    const int32_t s = gスピード;
    const int32_t tpp = gTwipsPerPixel;
    tk::DrawingSurface& surface = Surface();

    SetMousePointer(tk::vbHourglass);
    surface.SetAutoRedraw(false);
    if (s > 0 && g効果音 != 0)
        効果音再生(最高音1);
    ズーム(imgBest, 1, 20 * s, [s](int32_t i) { return ズーム枠(i, s); });  // out from the face

    surface.SetAutoRedraw(true);
    surface.PaintPicture(imgBest, 0, 0, W(), H());
    surface.SetAutoRedraw(false);
    if (g効果音 != 0)
        効果音再生(最高音2);
    surface.FilledBox(0, 0, W(), H(), kWhite);  // the flash
    if (s != 0) {
        tk::Sleep(kFlashMs);
        surface.Cls();  // the flash goes: the whole picture again
        光線(tpp);
        tk::Sleep(保持時間(s));
    }

    書体設定();
    結果文字設定();
    tk::DoEvents();

    surface.SetAutoRedraw(true);
    surface.SetDrawMode(tk::vbMergePen);
    surface.FilledBox(0, 0, W(), H(), kPaleTint);
    surface.Refresh();  // the tint repaints the whole window: flash, rays and rings go
    結果表示();
    SetMousePointer(tk::vbDefault);
    if (gアニメ星 != 0)
        timIcon->SetEnabled(true);
}

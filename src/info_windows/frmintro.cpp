#include "info_windows/frmintro.h"

#include "main_window/frmmain.h"
#include "windows/window_registry.h"
#include "shared/modselka.h"
#include "shared/optional_fonts.h"
#include "toolkit/runtime/platform_calls.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/runtime/vb_math.h"

using namespace modSelka;

namespace {

constexpr int kDesignTwipsPerPixel = 15;
constexpr double kClientWidthPixels = 568;
constexpr double kClientHeightPixels = 296;
// The outer window around the client area: a 3-pixel border on each side and the caption.
constexpr double kOuterWidthPixels = 574;
constexpr double kOuterHeightBelowCaption = 302;

constexpr double kButtonLeft = 456;
constexpr double kButtonTop = 260;
constexpr double kButtonWidth = 97;
constexpr double kButtonHeight = 29;

constexpr double kLineLeft = 16;
constexpr int kParkedTop = 300;     // just below the client area
constexpr int kSlideDistance = 288;
constexpr int kStepPixels = 18;
constexpr int kLastStep = 16;
constexpr uint32_t kStepSleepMs = 12;
constexpr uint32_t kWhite = 0xFFFFFF;

// Line 1, the rule under the name, and its width as designed.
constexpr int kRuleLine = 1;
constexpr double kRuleWidthPixels = 384;

const QString kLineFont = QStringLiteral("ＭＳ Ｐゴシック");

struct Line {
    int designTop;        // pixels at 15 twips per pixel
    double designPoints;  // as designed
    double pointsAt96Dpi; // the size that keeps the design's pixel height
    QString text;
};

const std::array<Line, frmIntro::kLineCount>& Lines()
{
    static const std::array<Line, frmIntro::kLineCount> lines = {{
        {16, 14.25, 14, QStringLiteral("セルカ (Selka)")},
        {32, 9, 9, QString(96, QLatin1Char('_'))},
        {56, 9, 9, QStringLiteral("19XX 年、ある小さな村で生まれる。")},
        {88, 9, 9, QStringLiteral("何の変哲もない少女であったが、12 歳になった時に神に奇蹟の力を授かり、")},
        {104, 9, 9, QStringLiteral("そのおでこには未来を見通す「第三の目」が出現した。")},
        {136, 9, 9, QStringLiteral("これで彼女の結婚の夢は破れたが、仕方がないので占い師になることを")},
        {152, 9, 9, QStringLiteral("決心したという。")},
        {168, 9, 9, QStringLiteral("彼女の占いはわりと高い確率で当たるということで評判になっている。")},
        {200, 9, 9, QStringLiteral("彼女の胸に書かれている、")},
        {216, 9, 9, QStringLiteral("\"Your FORTUNE is in MY HANDS (あなたの運命は私の手の中)\"")},
        {232, 9, 9, QStringLiteral("という文字は、誰かが彼女の服に勝手に書き込んだらしい。")},
    }};
    return lines;
}

// A design position in twips, in this screen's pixels (the window's scale unit) as it is loaded.
double LoadedPixels(double designPixels)
{
    return designPixels * kDesignTwipsPerPixel / tk::Screen::TwipsPerPixelX();
}

tk::FormStyle IntroStyle()
{
    tk::FormStyle style;
    style.caption = QStringLiteral("セルカの紹介");
    style.border = tk::BorderStyle::FixedDialog;
    style.showInTaskbar = false;
    style.startPosition = tk::StartPosition::CenterOwner;
    style.scaleMode = tk::ScaleMode::Pixels;
    style.clientWidth = kClientWidthPixels * kDesignTwipsPerPixel;
    style.clientHeight = kClientHeightPixels * kDesignTwipsPerPixel;
    return style;
}

}  // namespace

frmIntro::frmIntro()
    : tk::Form(IntroStyle())
    , 動画タイマー([]() -> tk::Timer* { return FrmMain().timSpace; })
{
}

void frmIntro::BuildControls()
{
    imgBack = new tk::Image(*this, false);
    imgBack->SetPicture(tk::LoadPicture(QStringLiteral(":/pictures/intro/background.png")));
    imgBack->Move(0, 0, kClientWidthPixels, kClientHeightPixels);

    for (int i = 0; i < kLineCount; ++i) {
        const Line& line = Lines()[i];
        auto* label = new tk::Label(*this, line.text);
        label->SetTransparent(true);
        label->SetUseMnemonic(false);
        label->SetAutoSize(true);
        label->SetFont(kLineFont, line.designPoints);
        label->SetForeColor(kWhite);
        label->Move(LoadedPixels(kLineLeft), LoadedPixels(line.designTop));
        lblMsg[i] = label;
    }

    cmdOK = new tk::PictureButton(*this, tk::LoadPicture(QStringLiteral(":/pictures/common/ok.png")));
    cmdOK->Move(LoadedPixels(kButtonLeft), LoadedPixels(kButtonTop), LoadedPixels(kButtonWidth),
                LoadedPixels(kButtonHeight));
    cmdOK->onClick = [this] { cmdOK_Click(); };
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdOK);
}

void frmIntro::Form_Load()
{
    const int tpp = gTwipsPerPixel;
    if (tpp != kDesignTwipsPerPixel) {
        // The same client area in pixels at every resolution; centred on the owner when shown.
        Move(0, 0, kOuterWidthPixels * tpp, (tk::GetSystemMetrics(tk::SM_CYCAPTION) + kOuterHeightBelowCaption) * tpp);
        cmdOK->Move(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight);
    }
    for (int i = 0; i < kLineCount; ++i) {
        const Line& line = Lines()[i];
        m基準位置[i] = tk::IntDiv(tpp * LoadedPixels(line.designTop), kDesignTwipsPerPixel) + kSlideDistance;
        lblMsg[i]->SetFontSize(tpp * line.pointsAt96Dpi / kDesignTwipsPerPixel);
        lblMsg[i]->Move(lblMsg[i]->Left(), kParkedTop);
    }
    // The installed substitute of the line font has a wider underscore than the design's: the rule's
    // characters are drawn closer together, so that it keeps its designed width and stays clear of
    // the picture, and without smoothing, so that the overlapping strokes make one even line.
    lblMsg[kRuleLine]->FitCaptionToWidth(kRuleWidthPixels);
    lblMsg[kRuleLine]->SetFontSmoothing(false);
}

void frmIntro::Form_Activate()
{
    if (g丸ゴシック != 0) {
        lblMsg[0]->SetFontName(k丸ゴシック);
        lblMsg[0]->SetFontBold(false);
    } else {
        lblMsg[0]->SetFontBold(true);
    }
    行を隠す();
    if (tk::Timer* timer = 動画タイマー())
        timer->SetEnabled(false);

    for (int i = 0; i < kLineCount; ++i) {
        tk::DoEvents();
        // The close box may have unloaded the window meanwhile: nothing of it is left to move.
        if (!Loaded())
            break;
        行を滑らせる(i);
    }
    if (gアニメセルカ != 0)
        動画再開();
}

void frmIntro::行を隠す()
{
    for (tk::Label* line : lblMsg)
        line->Move(line->Left(), kParkedTop);
}

void frmIntro::行を滑らせる(int line)
{
    for (int step = line + 1; step <= kLastStep; ++step) {
        lblMsg[line]->Move(kLineLeft, m基準位置[line] - kStepPixels * step);
        Repaint();
        tk::Sleep(kStepSleepMs);
    }
}

void frmIntro::動画再開()
{
    if (tk::Timer* timer = 動画タイマー())
        timer->SetEnabled(true);
}

void frmIntro::cmdOK_Click()
{
    Hide();
    if (gアニメセルカ != 0)
        動画再開();
}


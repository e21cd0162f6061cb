#include "info_windows/frmsplas.h"

#include "main_window/frmmain.h"
#include "windows/window_registry.h"
#include "shared/resource_ids.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/runtime/vb_math.h"

namespace {

// The layout is fixed in twips; the window's scale unit is the pixel of this screen.
constexpr double kClientWidthTwips = 6000;
constexpr double kClientHeightTwips = 1500;
// Outer size at 15 twips per pixel: the client area and a 3-pixel border on each side.
constexpr double kOuterWidthTwips = 6090;
constexpr double kOuterHeightTwips = 1590;
constexpr uint32_t kTextColor = 0xB00060;

tk::FormStyle SplashStyle()
{
    tk::FormStyle style;
    style.border = tk::BorderStyle::NoTitleBar;
    style.startPosition = tk::StartPosition::CenterScreen;
    style.scaleMode = tk::ScaleMode::Pixels;
    style.clientWidth = kClientWidthTwips;
    style.clientHeight = kClientHeightTwips;
    return style;
}

double Pixels(double twips)
{
    return twips / tk::Screen::TwipsPerPixelX();
}

tk::Label* TextLine(tk::Form& form, double leftTwips, double topTwips)
{
    auto* label = new tk::Label(form);
    label->SetTransparent(true);
    label->SetAutoSize(true);
    label->SetUseMnemonic(false);
    label->SetFont(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    label->SetForeColor(kTextColor);
    label->Move(Pixels(leftTwips), Pixels(topTwips));
    return label;
}

}  // namespace

frmSplas::frmSplas()
    : tk::Form(SplashStyle())
{
}

void frmSplas::BuildControls()
{
    // Back to front: the picture, then the two lines over its lower left.
    imgSplash = new tk::Image(*this, true);
    imgSplash->Move(0, 0, Pixels(kClientWidthTwips), Pixels(kClientHeightTwips));
    imgSplash->SetPicture(tk::LoadPicture(QStringLiteral(":/pictures/splash/splash.png")));
    lblVersion = TextLine(*this, 360, 840);
    lblNotice = TextLine(*this, 360, 1080);
}

void frmSplas::Form_Load()
{
    lblVersion->SetCaption(tk::LoadResString(modSelka::kStringVersion));
    lblNotice->SetCaption(tk::LoadResString(modSelka::kStringNotice));
    Show();
    tk::DoEvents();
    FrmMain().Show();
    Hide();
}

void frmSplas::Form_Resize()
{
    const tk::WindowState requested = State();
    if (requested == tk::WindowState::Normal)
        return;
    SetWindowState(tk::WindowState::Normal);
    Move(tk::IntDiv(tk::Screen::Width() - kOuterWidthTwips, 2), tk::IntDiv(tk::Screen::Height() - kOuterHeightTwips, 2));
    tk::DoEvents();
    if (requested == tk::WindowState::Minimized)
        FrmMain().SetWindowState(tk::WindowState::Minimized);
}


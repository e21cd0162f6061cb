/*
 * Builds a fixed dialog laid out in twips: a white frame with icon and texts above a single OK
 * button. BuildControls creates the controls without icon or texts, and Form_Load fills them from
 * the program's resources, so it must run after BuildControls has set the pointers. OK only hides
 * the window.
 */
#include "info_windows/frmabout.h"

#include "windows/window_registry.h"
#include "shared/resource_ids.h"
#include "toolkit/runtime/resources.h"

namespace {

constexpr uint32_t kFormColor = 0xFFCCCC;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kTextColor = 0xFF007F;
const QString kTextFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr double kTextPoints = 9;

tk::FormStyle AboutStyle()
{
    tk::FormStyle style;
    style.caption = QStringLiteral("バージョン情報");
    style.border = tk::BorderStyle::FixedDialog;
    style.showInTaskbar = false;
    style.startPosition = tk::StartPosition::CenterOwner;
    style.scaleMode = tk::ScaleMode::Twips;
    style.clientWidth = 4080;
    style.clientHeight = 2520;
    style.backColor = kFormColor;
    return style;
}

void TextLook(tk::Control& control)
{
    control.SetFont(kTextFont, kTextPoints);
    control.SetForeColor(kTextColor);
    control.SetBackColor(kWhite);
}

// The caption comes later, in Form_Load, so the label sizes itself to whatever text it gets. With
// mnemonics off, an ampersand in that text is shown as it stands. The left edge at 960 clears the
// icon, which ends at 240 + 480 = 720.
tk::Label* InfoLabel(const tk::Container& parent, double top)
{
    auto* label = new tk::Label(parent);
    TextLook(*label);
    label->SetTransparent(false);
    label->SetUseMnemonic(false);
    label->SetAutoSize(true);
    label->Move(960, top);
    return label;
}

}  // namespace

frmAbout::frmAbout()
    : tk::Form(AboutStyle())
{
}

void frmAbout::BuildControls()
{
    fraVersion = new tk::Frame(*this);
    fraVersion->SetBackColor(kWhite);
    // The frame ends 15 twips past the client width of 4080, and its height leaves 2520 - 1815 =
    // 705 twips for the button.
    fraVersion->Move(0, 0, 4095, 1815);
    const tk::Container frame(*fraVersion);

    imgStar = new tk::Image(frame, false);
    imgStar->Move(240, 240, 480, 480);
    lblTitle = InfoLabel(frame, 240);
    lblVersion = InfoLabel(frame, 600);
    lblNotice = InfoLabel(frame, 1080);
    txtURL = new tk::TextBox(frame);
    TextLook(*txtURL);
    txtURL->SetBorder(false);
    txtURL->SetLocked(true);
    txtURL->Move(960, 1320, 2895, 270);

    cmdOK = new tk::PictureButton(*this, tk::LoadPicture(QStringLiteral(":/pictures/common/ok.png")));
    // Right edge at 2400 + 1455 = 3855, in line with the address box at 960 + 2895.
    cmdOK->Move(2400, 1980, 1455, 435);
    cmdOK->onClick = [this] { cmdOK_Click(); };
    // One button serves as both default and cancel, so Enter and Escape both end in cmdOK_Click.
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdOK);
    SetTabOrder({cmdOK, txtURL});
}

void frmAbout::Form_Load()
{
    imgStar->SetPicture(tk::LoadResIcon(modSelka::kIconProgram));
    lblTitle->SetCaption(tk::LoadResString(modSelka::kStringTitle));
    lblVersion->SetCaption(tk::LoadResString(modSelka::kStringVersion));
    lblNotice->SetCaption(tk::LoadResString(modSelka::kStringNotice));
    txtURL->SetText(tk::LoadResString(modSelka::kStringWebAddress));
    cmdOK->SetFocus();
}

void frmAbout::cmdOK_Click()
{
    Hide();
}


/*
 * Runs the main window from loading to the end of the program. Form_Load checks the screen, reads
 * the settings, fills the date box and starts music and timers; the first normal Resize fetches
 * the device contexts that drawing needs and centres the window. Buttons, menu items and letter
 * keys lead to the same mnu handlers, and a fortune run passes the date to FortuneRanking before
 * it opens the result windows in turn. Settings, the song and the results are shared through the
 * modSelka globals, while mActivated tells Form_Unload whether there is anything to save and stop.
 */
#include "main_window/frmmain.h"

#include <algorithm>
#include <iterator>

#include <QKeySequence>

#include "main_window/font_probe.h"
#include "main_window/fortune_ranking.h"
#include "main_window/settings_file.h"
#include "windows/window_registry.h"
#include "shared/bgm_control.h"
#include "shared/modselka.h"
#include "shared/optional_fonts.h"
#include "shared/resource_ids.h"
#include "toolkit/sound/mci_send_string.h"
#include "toolkit/runtime/platform_calls.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/runtime/vb_math.h"

using namespace modSelka;

namespace {

const QString kControlFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr double kFontPoints = 9;

// The 96-dpi window: client area 616 x 400 pixels, outer size 622 x 444 pixels; designed above the
// screen so that the first normal Resize can tell that it has not been placed yet.
constexpr double kDesignLeft = 0;
constexpr double kDesignTop = -7995;
constexpr double kUnplacedTop = -7000;
constexpr int kOuterWidthPixels = 622;
constexpr int kOuterHeightPixels = 444;

const QString kScreenWarning = QStringLiteral(
    "フォントサイズ (DPI) 設定のエラーです。\r\n\r\n"
    "セルカの星占いを実行するには、Windows の画面設定を開き、\r\n"
    "フォントサイズ (DPI) を調整して下さい。");
const QString kDateWarning = QStringLiteral("占う日が変です。");
const QString kDatePattern = QStringLiteral("yyyy/m/d");

// A run also scores the day before, so the first date itself cannot be used: the scroll bar stops
// one day after it and mnu占う_Click refuses it.
constexpr tk::DateValue kFirstSteppableDay = tk::kFirstDate + 1;   // 100-01-02

// Key codes of the letters, equal to their ASCII capitals.
constexpr int kKeyD = 68, kKeyT = 84, kKeyP = 80, kKeyX = 88;

tk::FormStyle MainWindowStyle()
{
    tk::FormStyle style;
    style.caption = QStringLiteral("セルカの星占い");
    style.border = tk::BorderStyle::FixedSingle;
    style.minButton = true;
    style.showInTaskbar = true;
    style.startPosition = tk::StartPosition::Manual;
    style.left = kDesignLeft;
    style.top = kDesignTop;
    style.scaleMode = tk::ScaleMode::Pixels;
    // Twips at 15 to the pixel: 9240 / 15 = 616 and 6000 / 15 = 400.
    style.clientWidth = 9240;
    style.clientHeight = 6000;
    // Lets Form_KeyDown see letter keys while a control has the focus.
    style.keyPreview = true;
    return style;
}

// A hidden label right of the client area: an access key or a font probe.
tk::Label* OffClientLabel(tk::Form& form, const QString& caption, double leftTwips, double topTwips,
                          const QString& fontName, bool accessKey)
{
    auto* label = new tk::Label(form, caption);
    label->SetUseMnemonic(accessKey);
    label->SetFont(fontName, kFontPoints);
    label->SetAutoSize(true);
    // The form measures in pixels: 9360 twips become 624, just right of the 616-pixel client area.
    // That position alone keeps the access-key labels out of sight, since only the font probes are
    // made invisible.
    label->Move(leftTwips / 15, topTwips / 15);
    if (!accessKey)
        label->SetVisible(false);
    return label;
}

// The box's font stands in for one with narrower digits: in the box's 73 pixels a date such as
// "2026/12/27" would scroll out of sight. The widest date that the box is given, "yyyy/mm/dd", in
// each digit: the box narrows its letter spacing just enough for the widest of them.
QStringList WidestDates()
{
    QStringList dates;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString d(QLatin1Char{digit});
        // Digit 2, for example, gives "2222/22/22"; these are strings to measure, not necessarily
        // real dates.
        dates << d.repeated(4) + u'/' + d.repeated(2) + u'/' + d.repeated(2);
    }
    return dates;
}

}  // namespace

frmMain::frmMain()
    : tk::Form(MainWindowStyle())
{
}

frmMain::~frmMain()
{
    // The controls go with the base class, after this object: the date box's focus leaving then must
    // not reach it.
    if (Loaded()) {
        txt占う日->onGotFocus = nullptr;
        txt占う日->onLostFocus = nullptr;
    }
}

tk::DateValue frmMain::初期日付()
{
    return tk::CalendarDay(tk::Today()) + g明日;
}

// ---- layout ---------------------------------------------------------------------------------------

void frmMain::BuildControls()
{
    SetIcon(tk::LoadResIconSet(kIconProgram));
    Surface().SetAutoRedraw(true);

    timBGM = new tk::Timer(*this, 1000);
    timBGM->onTimer = [this] { timBGM_Timer(); };
    timSpace = new tk::Timer(*this, 72);
    timSpace->onTimer = [this] { timSpace_Timer(); };

    picSpace = new tk::PictureBox(*this, SpaceAnimation::kStripWidth, SpaceAnimation::kCanvasHeight);
    picSelka = new tk::PictureBox(*this, SpaceAnimation::kSheetWidth, 2 * SpaceAnimation::kCanvasHeight);
    // Both boxes stay hidden and disabled: they only hold the pictures whose device contexts
    // Form_Resize hands to the animation.
    for (auto [box, picture] : {std::pair{picSpace, ":/pictures/main/space.png"},
                                std::pair{picSelka, ":/pictures/main/selka_sheet.png"}}) {
        box->Move(0, 0);
        box->Surface().SetAutoRedraw(true);
        box->SetPicture(tk::LoadPicture(QString::fromLatin1(picture)));
        box->SetVisible(false);
        box->SetEnabled(false);
    }

    fra占う日 = new tk::Frame(*this);
    fra占う日->Move(504, 136, 97, 19);
    fra占う日->SetFont(kControlFont, kFontPoints);
    txt占う日 = new tk::TextBox(*fra占う日);
    // Inside the frame positions are in twips, unlike the frame's own: 1095 + 360 = 1455 twips
    // fill its 97 pixels at 15 twips each.
    txt占う日->Move(0, 0, 1095, 285);
    txt占う日->SetFont(kControlFont, kFontPoints);
    txt占う日->onGotFocus = [this] { txt占う日_GotFocus(); };
    txt占う日->onLostFocus = [this] { txt占う日_LostFocus(); };
    // The bar rests at 1 in the range 0 to 2, so that a move to 0 or 2 tells the direction;
    // hsb占う日_Change puts it back.
    hsb占う日 = new tk::HScrollBar(*fra占う日, 0, 2, 1);
    hsb占う日->Move(1095, 0, 360, 285);
    hsb占う日->onChange = [this] { hsb占う日_Change(); };

    cmd占う = new tk::PictureButton(*this, tk::LoadPicture(QStringLiteral(":/pictures/main/cmd_uranau.png")));
    cmd占う->Move(504, 168, 97, 45);
    cmd占う->onClick = [this] { mnu占う_Click(); };
    cmd設定 = new tk::PictureButton(*this, tk::LoadPicture(QStringLiteral(":/pictures/main/cmd_settei.png")));
    cmd設定->Move(504, 224, 97, 29);
    cmd設定->onClick = [this] { mnu設定_Click(); };
    cmd終了 = new tk::PictureButton(*this, tk::LoadPicture(QStringLiteral(":/pictures/main/cmd_shuryo.png")));
    cmd終了->Move(504, 264, 97, 29);
    cmd終了->onClick = [this] { mnu終了_Click(); };
    SetDefaultButton(cmd占う);

    lbl丸ゴシック = OffClientLabel(*this, QStringLiteral("A"), 9360, 480, k丸ゴシック, false);
    lblDFPOP = OffClientLabel(*this, QStringLiteral("A"), 9600, 480, kDFPOP, false);
    lbl創英角ポップ = OffClientLabel(*this, QStringLiteral("A"), 9840, 480, k創英角ポップ, false);
    lbl正楷書体 = OffClientLabel(*this, QStringLiteral("A"), 10080, 480, k正楷書体, false);
    lblT = OffClientLabel(*this, QStringLiteral("&T"), 9360, 120, kControlFont, true);
    lblP = OffClientLabel(*this, QStringLiteral("&P"), 9600, 120, kControlFont, true);
    lblX = OffClientLabel(*this, QStringLiteral("&X"), 9840, 120, kControlFont, true);
    lblD = OffClientLabel(*this, QStringLiteral("&D"), 10080, 120, kControlFont, true);

    // Each access-key label stands right before the control of its letter, because a label's
    // mnemonic passes the focus to the next control in the tab order.
    SetTabOrder({lblT, cmd占う, lblP, cmd設定, lblX, cmd終了, fra占う日, lblD, txt占う日, hsb占う日, picSpace,
                 picSelka, lbl丸ゴシック, lblDFPOP, lbl創英角ポップ, lbl正楷書体});
    BuildMenus();
}

void frmMain::BuildMenus()
{
    tk::Menu* mnu占い = AddMenu(QStringLiteral("占い(&F)"));
    mnu占い->AddItem(QStringLiteral("占う(&T)"), QKeySequence(Qt::Key_F5))->onClick = [this] { mnu占う_Click(); };
    mnu占い->AddSeparator();
    mnu占い->AddItem(QStringLiteral("設定(&P)..."))->onClick = [this] { mnu設定_Click(); };
    mnu占い->AddSeparator();
    mnu占い->AddItem(QStringLiteral("終了(&X)"))->onClick = [this] { mnu終了_Click(); };

    tk::Menu* mnuヘルプ = AddMenu(QStringLiteral("ヘルプ(&H)"));
    mnuヘルプ->AddItem(QStringLiteral("説明(&R)"), QKeySequence(Qt::Key_F1))->onClick = [this] { mnu説明_Click(); };
    mnuヘルプ->AddItem(QStringLiteral("セルカの紹介(&M)..."), QKeySequence(Qt::CTRL | Qt::Key_M))->onClick =
        [this] { mnuセルカ_Click(); };
    mnuヘルプ->AddSeparator();
    mnuヘルプ->AddItem(QStringLiteral("バージョン情報(&A)..."))->onClick = [this] { mnuバージョン_Click(); };
}

// ---- start-up and shutdown ------------------------------------------------------------------------

void frmMain::Form_Load()
{
    // On refusal 画面確認 has already unloaded the window, so nothing more may be set up here.
    if (!画面確認())
        return;
    // Comes after 画面確認, which may have changed the box's font size and width.
    txt占う日->FitLetterSpacingTo(WidestDates());
    // The closing slash lets file names be appended directly, as with Selka.ini, the song and
    // ReadMe.txt.
    gフォルダ = tk::App::Path() + QLatin1Char('/');
    mIniPath = gフォルダ + QStringLiteral("Selka.ini");
    // Must come before the steps below, which act on the globals; Form_Unload later writes to the
    // same mIniPath.
    SettingsFile::設定読込(mIniPath);
    日付リセット();
    FontProbe::起動時フォント調査();
    if (gアニメセルカ != 0 && State() == tk::WindowState::Normal)
        timSpace->SetEnabled(true);
    if (gBGM != 0) {
        // BGM制御 is given only a command, so the path has to be in place before "open".
        g曲パス = gフォルダ + g曲名;
        BGM制御(QStringLiteral("open"));
        BGM制御(QStringLiteral("play"));
    }
    // Started even with the music off: timBGM_Timer acts only when the status reads "stopped".
    timBGM->SetEnabled(true);
}

bool frmMain::画面確認()
{
    gTwipsPerPixel = tk::Screen::TwipsPerPixelX();
    const int t = gTwipsPerPixel;
    // 1440 twips make an inch, so 15 per pixel means 96 dpi, for which the controls are already
    // laid out. Values of 12 to 14 (120 to about 103 dpi) are laid out again; anything else, such
    // as 10 at 144 dpi, is refused.
    if (t == 15)
        return true;
    if (t >= 12 && t <= 14) {
        画素配置(t);
        return true;
    }
    tk::MsgBox(kScreenWarning, tk::vbExclamation);
    Unload();
    return false;
}

void frmMain::画素配置(int t)
{
    const int captionHeight = tk::GetSystemMetrics(tk::SM_CYCAPTION);
    const int menuHeight = tk::GetSystemMetrics(tk::SM_CYMENU);
    // The window moves in twips, its children in pixels. With a caption and a menu of 19 pixels
    // each, the height is 19 + 19 + 406 = 444 pixels, the value of kOuterHeightPixels.
    Move(kDesignLeft, kDesignTop, 622.0 * t, (captionHeight + menuHeight + 406.0) * t);
    fra占う日->Move(504, 136, 97, 19);
    // Keeps the letters at the same pixel height: t = 12 gives 7.2 points, which at 120 dpi is 12
    // pixels, as 9 points are at 96 dpi.
    txt占う日->SetFontSize(t * 9.0 / 15);
    txt占う日->Move(0, 0, 73.0 * t, 18.0 * t);
    hsb占う日->Move(73.0 * t, 0, 24.0 * t, 19.0 * t);
    cmd占う->Move(504, 168, 97, 45);
    cmd設定->Move(504, 224, 97, 29);
    cmd終了->Move(504, 264, 97, 29);
}

void frmMain::Form_Resize()
{
    switch (State()) {
    case tk::WindowState::Normal: {
        // Told before drawing: a first drawing waits until the window is on the screen, where the
        // window manager may already have pulled it partly into view.
        const bool unplaced = Top() < kUnplacedTop;
        // Until these are fetched, timSpace_Timer draws nothing, so they must precede the drawing
        // below.
        mhDC = Surface().hDC();
        mhDCSelka = picSelka->hDC();
        mhDCSpace = picSpace->hDC();
        if (gアニメセルカ != 0) {
            // Until the first tick the window shows the present picture, not an empty client area.
            animation_.ComposeStill({mhDC, mhDCSelka, mhDCSpace, &Surface()});
            timSpace->SetEnabled(true);
        } else {
            // Without animation no timer follows, so the single frame is drawn by hand.
            timSpace_Timer();
        }
        if (unplaced) {
            const int t = gTwipsPerPixel;
            // Centres in twips: on a screen 1920 pixels wide at t = 15, left is (28800 - 9330) / 2
            // = 9735. The new top is no longer above kUnplacedTop, so later normal Resizes leave
            // the window where the user put it.
            Move(tk::IntDiv(tk::Screen::Width() - kOuterWidthPixels * t, 2),
                 tk::IntDiv(tk::Screen::Height() - kOuterHeightPixels * t, 2));
        }
        break;
    }
    case tk::WindowState::Minimized:
        // No frames are made while minimized; the normal case restarts the timer if the animation
        // is on.
        timSpace->SetEnabled(false);
        break;
    default:
        break;
    }
    Surface().Refresh();
}

void frmMain::Form_Activate()
{
    // Later activations, such as the return from a dialog, must not start the automatic run again.
    if (mActivated == 1)
        return;
    mActivated = 1;
    if (g自動実行 != 0) {
        SetWindowState(tk::WindowState::Normal);
        // Draws a frame before the run, whose modal windows hold up this method until they close.
        timSpace_Timer();
        mnu占う_Click();
    }
}

void frmMain::Form_Unload(int& /*cancel*/)
{
    // A window that was never activated, as after a refused screen, may not have read its
    // settings; saving then could overwrite the user's file with values that were never loaded.
    if (mActivated == 1) {
        SettingsFile::設定保存(mIniPath);
        timBGM->SetEnabled(false);
        BGM制御(QStringLiteral("stop"));
        BGM制御(QStringLiteral("close"));
    }
    tk::End();
}

// ---- animation and music --------------------------------------------------------------------------

void frmMain::timSpace_Timer()
{
    if (!mhDC || !mhDCSelka || !mhDCSpace)
        return;   // no normal Resize yet: nothing to draw into
    animation_.Compose({mhDC, mhDCSelka, mhDCSpace, &Surface()}, gアニメセルカ);
    Surface().Refresh();
    // Advances only after drawing, so the frame shown is the present one and the next tick gets
    // the following one.
    animation_.Advance(gアニメセルカ);
}

void frmMain::timBGM_Timer()
{
    char16_t mode[16];
    // A call that writes nothing leaves zeros, which do not compare equal to "stopped".
    std::fill(std::begin(mode), std::end(mode), u'\0');
    tk::mciSendStringW(u"status Midi mode", mode, std::size(mode), 0);
    // Compares just the seven letters of the word, leaving out the zeros that fill the buffer.
    if (QStringView(mode, 7) == u"stopped") {
        BGM制御(QStringLiteral("prev"));
        BGM制御(QStringLiteral("play"));
    }
}

void frmMain::設定適用(tk::Form& settingsDialog)
{
    const int32_t oldBGM = gBGM;
    // Taken over before g新BGM may be cleared below, so gBGM keeps the user's choice.
    gBGM = g新BGM;
    if (oldBGM != 0) {
        if (g新BGM != 0 && g新曲名 == g曲名) {
            // Same song, still on: clearing g新BGM skips the reopening below and the song plays on
            // without a break. With another song, or music switched off, the old one is stopped
            // and closed first.
            g新BGM = 0;
        } else {
            timBGM->SetEnabled(false);
            BGM制御(QStringLiteral("stop"));
            BGM制御(QStringLiteral("close"));
        }
    }
    // Only now, since the comparison above needs the old name.
    g曲名 = g新曲名;
    if (g新BGM != 0) {
        settingsDialog.SetMousePointer(tk::vbHourglass);
        SetMousePointer(tk::vbHourglass);
        g曲パス = gフォルダ + g曲名;
        BGM制御(QStringLiteral("open"));
        BGM制御(QStringLiteral("play"));
        timBGM->SetEnabled(true);
        settingsDialog.SetMousePointer(tk::vbDefault);
        SetMousePointer(tk::vbDefault);
    }
    if (gアニメセルカ != 0) {
        timSpace->SetEnabled(true);
    } else {
        timSpace->SetEnabled(false);
        // Replaces the last animated frame with one composed for the animation being off.
        timSpace_Timer();
    }
}

// ---- date box -------------------------------------------------------------------------------------

void frmMain::日付リセット()
{
    txt占う日->SetText(tk::FormatDate(初期日付(), kDatePattern));
}

void frmMain::hsb占う日_Change()
{
    const auto typed = tk::ParseDate(txt占う日->Text());
    // Text that is no date steps from the start date instead; a time of day is dropped.
    tk::DateValue day = typed ? tk::CalendarDay(*typed) : 初期日付();
    switch (hsb占う日->Value()) {
    case 0:
        // From "2026/1/1" a step back gives "2025/12/31"; at the limit the day stays as it is.
        if (day > kFirstSteppableDay)
            day -= 1;
        break;
    case 2:
        if (day < tk::kLastDate)
            day += 1;
        break;
    default:
        break;
    }
    txt占う日->SetText(tk::FormatDate(day, kDatePattern));
    // Back to the middle, ready for a step either way. Should this raise onChange again, value 1
    // takes the default case and the day does not move.
    hsb占う日->SetValue(1);
}

void frmMain::txt占う日_GotFocus()
{
    m占う日入力中 = 1;
    // Selects the whole date, so that typing replaces it.
    txt占う日->SetSelStart(0);
    txt占う日->SetSelLength(int(txt占う日->Text().size()));
}

void frmMain::txt占う日_LostFocus()
{
    m占う日入力中 = 0;
}

// ---- commands -------------------------------------------------------------------------------------

void frmMain::Form_KeyDown(int keyCode, int /*shift*/)
{
    // While the date box has the focus, letters belong to the typing and must not start commands.
    if (m占う日入力中 != 0)
        return;
    switch (keyCode) {
    case kKeyD:
        txt占う日->SetFocus();
        break;
    case kKeyT:
        cmd占う->SetFocus();
        mnu占う_Click();
        break;
    case kKeyP:
        cmd設定->SetFocus();
        mnu設定_Click();
        break;
    case kKeyX:
        cmd終了->SetFocus();
        mnu終了_Click();
        break;
    default:
        break;
    }
}

void frmMain::mnu占う_Click()
{
    const auto date = tk::ParseDate(txt占う日->Text());
    // Compared by calendar day, so a time of day cannot carry the first date past the check; the
    // day before it would lie outside the date range.
    if (!date || tk::CalendarDay(*date) <= tk::kFirstDate) {
        tk::MsgBox(kDateWarning, tk::vbExclamation);
        日付リセット();
        // The detour over the scroll bar makes the focus really enter the date box, even if it was
        // there already, so that txt占う日_GotFocus selects the reset date.
        hsb占う日->SetFocus();
        txt占う日->SetFocus();
        return;
    }
    g占う日 = *date;
    // Fills the result tables before any of the windows opens.
    FortuneRanking::順位計算(g占う日);

    // Each window's Cancel sets gキャンセル and ends the run.
    const auto showCancelled = [this](tk::Form& window) {
        // Cleared before each window, or an earlier Cancel would end this run too.
        gキャンセル = 0;
        window.Show(*this);
        return gキャンセル != 0;
    };
    // The order is best, worst, ranking, the first two only if switched on. A Cancel in any of
    // them skips the rest and also the automatic exit.
    if (g最高表示 == 1 && showCancelled(windows_.best()))
        return;
    if (g最悪表示 == 1 && showCancelled(windows_.worst()))
        return;
    if (showCancelled(windows_.rank()))
        return;
    if (g自動終了 == 1)
        Unload();
}

void frmMain::mnu設定_Click()
{
    // A new dialog for each call, owned here and destroyed on return, whereas the other windows
    // are handed out by reference.
    auto dialog = windows_.newPref();
    dialog->Show(*this);
}

void frmMain::mnu終了_Click()
{
    Unload();
}

void frmMain::mnu説明_Click()
{
    const QString path = gフォルダ + QStringLiteral("ReadMe.txt");
    tk::ShellExecuteW(tk::GetDesktopWindow(), u"open", path, u"", {}, tk::SW_SHOWNORMAL);
}

void frmMain::mnuセルカ_Click()
{
    windows_.intro().Show(*this);
}

void frmMain::mnuバージョン_Click()
{
    windows_.about().Show(*this);
}


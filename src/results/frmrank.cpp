/*
 * Shows the ranking a page at a time, with m先頭順位 holding the page's first rank, 1 or 7.
 * Form_Activate applies the design's colours and plates; 順位表示 then fills the rows from the ranking
 * tables and has ボタン設定 match the buttons to the page. Next and Back just change the first rank and
 * call 順位表示 again. Two timers run on top, one twinkling the stars from m星, the other blinking the
 * highlighted sign names, until Finish or Cancel stops them.
 */
#include "results/frmrank.h"

#include <QImage>

#include "windows/window_registry.h"
#include "results/design_pixels.h"
#include "results/design_table.h"
#include "results/star_twinkle.h"
#include "shared/modselka.h"
#include "shared/optional_fonts.h"
#include "shared/resource_ids.h"
#include "shared/sound_effects.h"
#include "shared/star_icons.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/runtime/vb_date.h"
#include "toolkit/runtime/vb_math.h"

using namespace modSelka;

namespace {

// Places both the labels and the plates, so that they stay aligned. The plates are 960 twips high
// as well and meet without a gap.
constexpr double kRowStep = 960;   // twips
// Equals the distance between the category captions at 3720, 4440, 5160 and 5880, so each star
// stands under its caption.
constexpr double kStarStep = 720;  // twips
constexpr int kKeyB = 66, kKeyF = 70, kKeyN = 78;
constexpr uint32_t kBlinkOn = 0xFFFF00;   // cyan
constexpr uint32_t kBlinkOff = 0xFF00FF;  // magenta
const QString kLabelFont = QStringLiteral("ＭＳ Ｐゴシック");
const QString kCaption = QStringLiteral("星座ランキング");

tk::FormStyle RankStyle()
{
    tk::FormStyle style;
    style.caption = kCaption;
    style.border = tk::BorderStyle::FixedDialog;
    style.startPosition = tk::StartPosition::CenterOwner;
    style.scaleMode = tk::ScaleMode::Pixels;
    style.clientWidth = 6960;
    style.clientHeight = 6540;
    // Lets Form_KeyDown see B, F and N whichever control has the focus.
    style.keyPreview = true;
    return style;
}

// Ranks 1 to 9 in full-width digits, 10 to 12 in half-width ones.
QString 順位文字(int32_t rank)
{
    if (rank >= 1 && rank <= 9)
        return QString(QChar(u'０' + rank));
    return QString::number(rank);
}

QImage Face(const char* name)
{
    return tk::LoadPicture(QStringLiteral(":/pictures/rank/") + QLatin1String(name) + QStringLiteral(".png"));
}

}  // namespace

frmRank::frmRank()
    : tk::Form(RankStyle())
{
}

// Sets only the place; centred or sized in BuildControls settles the size.
tk::Label* frmRank::NewLabel(const QString& caption, double left, double top, double points, bool bold)
{
    auto* label = new tk::Label(*this, caption);
    label->SetFont(kLabelFont, points, bold);
    label->SetTransparent(true);
    label->SetUseMnemonic(false);
    DesignPixels::Move(*label, left, top);
    return label;
}

void frmRank::BuildControls()
{
    SetFont(QStringLiteral("ＭＳ ゴシック"), 9);
    // On before 台紙描画 paints, so the plates become part of the persistent picture.
    Surface().SetAutoRedraw(true);
    const auto centred = [](tk::Label* label, double width, double height) {
        label->Move(label->Left(), label->Top(), DesignPixels::FromTwips(width), DesignPixels::FromTwips(height));
        label->SetAlignment(tk::Alignment::Center);
        return label;
    };
    const auto sized = [](tk::Label* label) {
        label->SetAutoSize(true);
        return label;
    };
    for (size_t i = 0; i < size_t(kRows); ++i) {
        const double dy = kRowStep * double(i);
        lbl順位[i] = centred(NewLabel(QStringLiteral("-"), 360, 330 + dy, 27.75), 1095, 735);
        imgArrow[i] = new tk::Image(*this, true);
        DesignPixels::Move(*imgArrow[i], 1500, 315 + dy, 240, 240);
        lbl前日順位[i] = centred(NewLabel(QStringLiteral("(-)"), 1320, 675 + dy, 12, true), 615, 375);
        lbl期間[i] = sized(NewLabel(QStringLiteral("- ～ -"), 2040, 240 + dy, 9));
        lbl星座名[i] = sized(NewLabel(QStringLiteral("－－－"), 2040, 450 + dy, 24));
        lbl恋愛[i] = centred(NewLabel(QStringLiteral("恋愛"), 3720, 240 + dy, 9), 495, 255);
        lbl金銭[i] = centred(NewLabel(QStringLiteral("金銭"), 4440, 240 + dy, 9), 495, 255);
        lbl健康[i] = centred(NewLabel(QStringLiteral("健康"), 5160, 240 + dy, 9), 495, 255);
        lbl仕事[i] = centred(NewLabel(QStringLiteral("仕事"), 5880, 240 + dy, 9), 495, 255);
        for (size_t j = 0; j < 4; ++j) {
            // Four stars per row in one flat array: row 2, category index 3 is element 11.
            tk::Image*& star = imgStar[4 * i + j];
            star = new tk::Image(*this, true);
            DesignPixels::Move(*star, 3720 + kStarStep * double(j), 480 + dy, 480, 480);
        }
    }

    const auto button = [this](const QImage& face, double left, const QImage& disabledFace = {}) {
        auto* b = new tk::PictureButton(*this, face, disabledFace);
        DesignPixels::Move(*b, left, 6000, 1455, 435);
        return b;
    };
    cmdBack = button(Face("back"), 2280, Face("back_disabled"));
    cmdBack->SetEnabled(false);
    cmdBack->onClick = [this] { cmdBack_Click(); };
    cmdNext = button(Face("next"), 3720);
    cmdNext->onClick = [this] { cmdNext_Click(); };
    // Shares its place with Next; ボタン設定 leaves one of the two visible.
    cmdFinish = button(Face("finish"), 3720);
    cmdFinish->SetVisible(false);
    cmdFinish->onClick = [this] { cmdFinish_Click(); };
    cmdCancel = button(Face("cancel"), 5280);
    cmdCancel->onClick = [this] { cmdCancel_Click(); };
    SetDefaultButton(cmdNext);
    SetCancelButton(cmdCancel);

    const auto accessKey = [this](const QString& caption, double left) {
        auto* label = new tk::Label(*this, caption);
        label->SetFont(kLabelFont, 9);
        label->SetAutoSize(true);
        DesignPixels::Move(*label, left, 6720);  // below the client area: never seen
        return label;
    };
    lblN = accessKey(QStringLiteral("&N"), 240);
    lblF = accessKey(QStringLiteral("&F"), 480);
    lblB = accessKey(QStringLiteral("&B"), 720);
    lblB->SetEnabled(false);
    lblF->SetVisible(false);
    // Each access-key label stands directly before its button, because a label cannot take the
    // focus and its key passes it to the next control in the order.
    SetTabOrder({lblN, cmdNext, lblF, cmdFinish, cmdCancel, lblB, cmdBack});

    timIcon = new tk::Timer(*this, 36);
    timIcon->onTimer = [this] { timIcon_Timer(); };
    tim注目星座 = new tk::Timer(*this, 60);
    tim注目星座->onTimer = [this] { tim注目星座_Timer(); };
}

// ---- showing and pages ----------------------------------------------------------------------------

void frmRank::Form_Activate()
{
    const int design = gデザイン;
    const DesignTable::デザイン色& colours = DesignTable::デザイン表(design).色;
    書体設定();
    SetBackColor(colours.back);
    // Kept for the blink timer, which gives it back to names that are not highlighted.
    m星座名色 = colours.name;
    色設定(colours.rank, colours.name);
    SetCaption(kCaption + QStringLiteral(" - ") + tk::FormatDate(g占う日, u"yyyy/m/d"));
    台紙描画(design);
    // A window reused after ending on the second page starts at the first again.
    m先頭順位 = 1;
    順位表示();
    // The timers start last, when m星 and the name colour are set.
    timIcon->SetEnabled(gアニメ星 != 0);
    tim注目星座->SetEnabled(true);
}

void frmRank::書体設定()
{
    if (g丸ゴシック == 0)
        return;
    for (size_t i = 0; i < size_t(kRows); ++i) {
        for (tk::Label* label : {lbl順位[i], lbl前日順位[i], lbl星座名[i]})
            label->SetFontName(k丸ゴシック);
    }
}

void frmRank::色設定(uint32_t rankColour, uint32_t nameColour)
{
    for (size_t i = 0; i < size_t(kRows); ++i) {
        for (tk::Label* label : {lbl順位[i], lbl前日順位[i], lbl恋愛[i], lbl金銭[i], lbl健康[i], lbl仕事[i]})
            label->SetForeColor(rankColour);
        lbl星座名[i]->SetForeColor(nameColour);
        lbl期間[i]->SetForeColor(nameColour);
    }
}

// The design's row plate behind each row, in the persistent drawing; it stays for both pages.
void frmRank::台紙描画(int design)
{
    const int32_t t = gTwipsPerPixel;
    const QImage plate = tk::LoadPicture(DesignTable::デザイン表(design).plate);
    for (int i = 0; i < kRows; ++i) {
        // At 15 twips per pixel row 2 lands at (16, 136) with 433 x 64 pixels, the plate's own
        // size, so it is not scaled.
        Surface().PaintPicture(plate, tk::IntDiv(240, t), tk::IntDiv(kRowStep * i + 120, t), tk::IntDiv(6495, t),
                               tk::IntDiv(960, t));
    }
}

void frmRank::順位表示()
{
    const DesignTable::デザイン& design = DesignTable::デザイン表(gデザイン);
    const QImage up = tk::LoadPicture(design.up);
    const QImage right = tk::LoadPicture(design.right);
    const QImage down = tk::LoadPicture(design.down);
    for (size_t i = 0; i < size_t(kRows); ++i) {
        const int32_t r = m先頭順位 + int32_t(i);
        lbl順位[i]->SetCaption(順位文字(r));
        const int32_t p = g前日順位[size_t(r)];
        lbl前日順位[i]->SetCaption(QStringLiteral("(") + QString::number(p) + QStringLiteral(")"));
        // A smaller number is a better rank: 3 after 7 gets the up arrow, 7 after 3 the down
        // arrow, equal ranks the right one.
        imgArrow[i]->SetPicture(r < p ? up : r > p ? down : right);
        const int32_t s = g順位星座[size_t(r)];
        lbl星座名[i]->SetCaption(tk::LoadResString(星座名文字列(s)));
        lbl期間[i]->SetCaption(tk::LoadResString(期間文字列(s)));
        for (size_t j = 0; j < 4; ++j) {
            // The points count their categories from 1, m星 and imgStar from 0. The icon is stored
            // as well as shown because the timer works from m星.
            m星[4 * i + j] = 星区分(g運勢点[size_t(r)][j + 1]);
            星表示(4 * i + j, m星[4 * i + j]);
        }
    }
    if (g効果音 != 0)
        効果音再生(ページ音);
    ボタン設定();
}

void frmRank::ボタン設定()
{
    if (m先頭順位 == 1) {
        cmdNext->SetVisible(true);
        // The default button changes with the page, so Enter turns the page here and finishes on
        // the second.
        SetDefaultButton(cmdNext);
        lblN->SetVisible(true);
        cmdFinish->SetVisible(false);
        lblF->SetVisible(false);
        cmdBack->SetEnabled(false);
        lblB->SetEnabled(false);
        // Comes last, when Next is visible: after a click on Back the focus sat on a button that
        // has just been disabled.
        cmdNext->SetFocus();
    } else {
        // Finish shows before Next hides, so the focus passes from Next to Finish.
        cmdFinish->SetVisible(true);
        SetDefaultButton(cmdFinish);
        lblF->SetVisible(true);
        cmdNext->SetVisible(false);
        // Qt passes the focus on only while the window is active; keep it in the tab order anyway.
        if (ActiveControl() == cmdNext)
            cmdFinish->SetFocus();
        lblN->SetVisible(false);
        cmdBack->SetEnabled(true);
        lblB->SetEnabled(true);
    }
}

void frmRank::星表示(size_t index, int32_t icon)
{
    imgStar[index]->SetPicture(tk::LoadResIcon(icon));
}

// ---- buttons and keys -----------------------------------------------------------------------------

void frmRank::cmdNext_Click()
{
    m先頭順位 = 7;
    順位表示();
}

void frmRank::cmdBack_Click()
{
    m先頭順位 = 1;
    順位表示();
}

void frmRank::cmdFinish_Click()
{
    // The controls keep their contents, which the next activation refills. The timers stop so that
    // they do not go on working on a hidden window.
    Hide();
    timIcon->SetEnabled(false);
    tim注目星座->SetEnabled(false);
}

void frmRank::cmdCancel_Click()
{
    // Set before the window hides, so the flag already stands when the showing ends.
    gキャンセル = 1;
    cmdFinish_Click();
}

void frmRank::Form_KeyDown(int keyCode, int /*shift*/)
{
    const auto press = [this](tk::PictureButton* button, void (frmRank::*click)()) {
        button->SetFocus();
        (this->*click)();
    };
    // Back is tested for Enabled, Next and Finish for Visible, the properties that ボタン設定 switches
    // for them. The shift state is ignored.
    if (keyCode == kKeyB && cmdBack->Enabled())
        press(cmdBack, &frmRank::cmdBack_Click);
    else if (keyCode == kKeyN && cmdNext->Visible())
        press(cmdNext, &frmRank::cmdNext_Click);
    else if (keyCode == kKeyF && cmdFinish->Visible())
        press(cmdFinish, &frmRank::cmdFinish_Click);
}

// ---- timers ---------------------------------------------------------------------------------------

void frmRank::timIcon_Timer()
{
    StarTwinkle::星アニメ(mコマ, m星, [this](size_t k, int32_t icon) { 星表示(k, icon); });
}

void frmRank::tim注目星座_Timer()
{
    for (size_t i = 0; i < size_t(kRows); ++i) {
        const int32_t s = g順位星座[size_t(m先頭順位) + i];
        // Names without highlight are recoloured on each tick too, since a row that blinked on one
        // page may hold such a sign on the other.
        uint32_t colour = m星座名色;
        if (g注目星座[size_t(s)] != 0)
            colour = m点滅 != 0 ? kBlinkOn : kBlinkOff;
        lbl星座名[i]->SetForeColor(colour);
    }
    // Turns 0 into -1 and -1 into 0, and the test above asks only for nonzero. A highlighted name
    // thus alternates between the two blink colours without returning to its own.
    m点滅 = ~m点滅;
}

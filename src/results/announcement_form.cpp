/*
 * Builds the result controls hidden, fills them for the rank in look_, shows them and takes them
 * down again. The order of a showing is 結果文字設定, then 結果表示, then 発表終了 through OK or Cancel. The
 * sign is read from g順位星座 each time it is needed, so filling, showing and hiding agree only while
 * that table stays unchanged. The icons stored in m星 during filling are what the timer later
 * twinkles.
 */
#include "results/announcement_form.h"

#include <span>

#include "results/announcement_texts.h"
#include "results/design_pixels.h"
#include "results/star_twinkle.h"
#include "shared/modselka.h"
#include "shared/star_icons.h"
#include "toolkit/drawing/caption_face.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/runtime/vb_math.h"

using namespace modSelka;

namespace {

// Twips: 7500 x 4800 give 500 x 320 pixels at 15 twips per pixel. The form's style takes them
// unconverted, while the controls are placed in pixels.
constexpr double kClientWidth = 7500;
constexpr double kClientHeight = 4800;
constexpr uint32_t kFrameMs = 16;
const QString kButtonFont = QStringLiteral("ＭＳ Ｐゴシック");
const QStringList kCategoryCaptions = {QStringLiteral("恋愛"), QStringLiteral("金銭"), QStringLiteral("健康"),
                                       QStringLiteral("仕事")};

tk::FormStyle AnnouncementStyle()
{
    tk::FormStyle style;
    style.border = tk::BorderStyle::NoTitleBar;
    style.startPosition = tk::StartPosition::CenterOwner;
    style.scaleMode = tk::ScaleMode::Pixels;
    style.clientWidth = kClientWidth;
    style.clientHeight = kClientHeight;
    return style;
}

}  // namespace

AnnouncementForm::AnnouncementForm(AnnouncementLook look)
    : tk::Form(AnnouncementStyle()), look_(std::move(look))
{
}

int32_t AnnouncementForm::W()
{
    return tk::IntDiv(kClientWidth, gTwipsPerPixel);
}

int32_t AnnouncementForm::H()
{
    return tk::IntDiv(kClientHeight, gTwipsPerPixel);
}

tk::Label* AnnouncementForm::NewLabel(const QString& caption, double left, double top, double width, double height,
                                      double points, uint32_t colour, tk::Alignment alignment)
{
    auto* label = new tk::Label(*this, caption);
    label->SetFont(look_.labelFont, points);
    label->SetForeColor(colour);
    label->SetTransparent(true);
    // An ampersand in a caption is to show as text, not to mark an access key.
    label->SetUseMnemonic(false);
    label->SetAlignment(alignment);
    DesignPixels::Move(*label, left, top, width, height);
    label->SetVisible(false);
    return label;
}

tk::Image* AnnouncementForm::NewImage(double left, double top, double width, double height)
{
    auto* image = new tk::Image(*this, true);
    DesignPixels::Move(*image, left, top, width, height);
    image->SetEnabled(false);
    image->SetVisible(false);
    return image;
}

void AnnouncementForm::BuildControls()
{
    const uint32_t text = look_.textColor;
    lbl占う日 = NewLabel(look_.title, 360, 240, 6735, 615, 24, text, tk::Alignment::Center);
    for (size_t k = 0; k < img星座名.size(); ++k) {
        // Signs 4, 8 and 12 have a one-character name picture, half as wide as the others.
        const bool oneKanji = k == 3 || k == 7 || k == 11;
        img星座名[k] = NewImage(1275, 780, oneKanji ? 1650 : 3300, 1650);
        img星座名[k]->SetPicture(tk::LoadPicture(
            look_.pictureFolder + QStringLiteral("name_%1.png").arg(k + 1, 2, 10, QLatin1Char('0'))));
    }
    img座 = NewImage(4575, 780, 1650, 1650);
    img座->SetPicture(tk::LoadPicture(look_.pictureFolder + QStringLiteral("za.png")));
    lbl学名期間 = NewLabel(QStringLiteral("学名 期間"), 360, 2520, 6735, 495, 15.75, text, tk::Alignment::Center);
    for (size_t k = 0; k < 4; ++k) {
        const double left = 2400 + 720.0 * double(k);
        lbl項目[k] = NewLabel(kCategoryCaptions[int(k)], left, 3000, 495, 255, 9.75, text, tk::Alignment::Center);
        imgStar[k] = NewImage(left, 3240, 480, 480);
    }
    lbl順位 = NewLabel(look_.rankText, look_.rankLeft, 3840, look_.rankWidth, 720, 36, look_.rankColor,
                       tk::Alignment::Right);
    lbl順位->SetAutoSize(true);
    lbl位 = NewLabel(QStringLiteral("位"), look_.位Left, 4080, 405, 405, 20.25, text, tk::Alignment::Left);
    lbl位->SetAutoSize(true);
    lbl前日順位 = NewLabel(QStringLiteral("前日順位"), look_.前日順位Left, 4080, 1620, 405, 20.25, text,
                           tk::Alignment::Left);
    lbl前日順位->SetAutoSize(true);

    // OK gets no visibility setting of its own: it shows and hides with this frame, which is why
    // 結果コントロール lists the frame and not the button.
    fraButton = new tk::Frame(*this);
    DesignPixels::Move(*fraButton, 5760, 4140, 1455, 435);
    fraButton->SetVisible(false);
    cmdOK = new tk::PictureButton(*fraButton, tk::LoadPicture(look_.pictureFolder + QStringLiteral("ok.png")));
    cmdOK->Move(0, 0, 1455, 435);  // twips inside the frame
    cmdOK->onClick = [this] { cmdOK_Click(); };
    // Its face lies below the client area and is never seen.
    cmdCancel = new tk::PictureButton(*this, tk::CaptionFace(89, 25, QStringLiteral("キャンセル"), kButtonFont, 9));
    // 1335 x 375 twips are 89 x 25 pixels at 15 twips per pixel, the size of the face.
    DesignPixels::Move(*cmdCancel, 5880, 4920, 1335, 375);
    cmdCancel->SetTabStop(false);  // only Esc reaches it
    cmdCancel->onClick = [this] { cmdCancel_Click(); };
    cmdCancel->SetVisible(false);
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdCancel);

    timIcon = new tk::Timer(*this, 36);
    timIcon->onTimer = [this] { timIcon_Timer(); };
}

uint32_t AnnouncementForm::保持時間(int32_t speed)
{
    switch (speed) {
    case 1: return 500;
    case 2: return 750;
    case 3: return 1000;
    default: return 0;
    }
}

void AnnouncementForm::ズーム(const QImage& picture, int32_t first, int32_t last,
                             const std::function<QRectF(int32_t)>& source)
{
    // Both ends are included, and a last below first paints nothing, as at speed 0, where frmBest
    // passes 1 and 0. The caller turns persistent drawing off beforehand so that each frame goes
    // to the screen.
    for (int32_t i = first; i <= last; ++i) {
        const QRectF part = source(i);
        Surface().PaintPicture(picture, 0, 0, W(), H(), part.x(), part.y(), part.width(), part.height());
        tk::Sleep(kFrameMs);
    }
}

std::array<tk::Label*, 9> AnnouncementForm::書体ラベル() const
{
    return {lbl占う日, lbl学名期間, lbl項目[0], lbl項目[1], lbl項目[2], lbl項目[3], lbl順位, lbl位, lbl前日順位};
}

std::array<tk::Control*, 17> AnnouncementForm::結果コントロール() const
{
    // Of the twelve name pictures only the announced sign's is listed, so the others stay hidden.
    // Sign numbers start at 1, the array at 0.
    const size_t name = size_t(g順位星座[size_t(look_.rank)] - 1);
    return {lbl占う日, img星座名[name], img座, lbl学名期間, lbl項目[0], imgStar[0], lbl項目[1], imgStar[1],
            lbl項目[2], imgStar[2], lbl項目[3], imgStar[3], lbl順位, lbl位, lbl前日順位, fraButton, cmdCancel};
}

void AnnouncementForm::結果文字設定()
{
    const size_t rank = size_t(look_.rank);
    const int32_t sign = g順位星座[rank];
    lbl占う日->SetCaption(AnnouncementTexts::日付行(g占う日, look_.title));
    const AnnouncementTexts::名前位置 place = AnnouncementTexts::星座名位置(sign, gTwipsPerPixel);
    tk::Image* name = img星座名[size_t(sign - 1)];
    // Only the left edge changes. The place is already in pixels, the form's scale unit, so it
    // goes to Move without DesignPixels.
    name->Move(place.name, name->Top());
    img座->Move(place.za, img座->Top());
    lbl学名期間->SetCaption(AnnouncementTexts::学名期間行(sign));
    for (size_t c = 1; c <= 4; ++c) {
        // The points of category c become an icon number, kept in m星[c] for the timer and shown in
        // imgStar[c - 1]; m星[0] stays unused.
        m星[c] = 星区分(g運勢点[rank][c]);
        imgStar[c - 1]->SetPicture(tk::LoadResIcon(m星[c]));
    }
    lbl前日順位->SetCaption(AnnouncementTexts::前日順位行(g前日順位[rank]));
}

void AnnouncementForm::結果表示()
{
    for (tk::Control* control : 結果コントロール())
        control->SetVisible(true);
}

void AnnouncementForm::発表終了()
{
    // Hidden first, so the controls do not vanish on screen one after another.
    Hide();
    timIcon->SetEnabled(false);
    for (tk::Control* control : 結果コントロール())
        control->SetVisible(false);
    Surface().Cls();
}

void AnnouncementForm::cmdOK_Click()
{
    発表終了();
}

void AnnouncementForm::cmdCancel_Click()
{
    // Set before closing, so the flag already stands when Hide ends the showing.
    gキャンセル = 1;
    発表終了();
}

void AnnouncementForm::星表示(size_t index, int32_t icon)
{
    imgStar[index]->SetPicture(tk::LoadResIcon(icon));
}

void AnnouncementForm::timIcon_Timer()
{
    // subspan(1) drops the unused m星[0], so index k counts from 0 and fits imgStar.
    StarTwinkle::星アニメ(mコマ, std::span(m星).subspan(1), [this](size_t k, int32_t icon) { 星表示(k, icon); });
}

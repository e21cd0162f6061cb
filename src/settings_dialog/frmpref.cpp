/*
 * Lets the user edit the program's settings on five tabbed pages and stores them on OK or Apply.
 * The Build methods create the controls, then Form_Load copies the global settings into them. From
 * then on each Click handler compares its control with the global in force and enables Apply when
 * they differ. The globals are written in one place, 設定確定, which then calls 設定適用先 to put them into
 * effect, so Cancel has nothing to undo. Page changes by mouse and by key both go through
 * lblP_Click to ページ切替.
 */
#include "settings_dialog/frmpref.h"

#include <QStringList>

#include "main_window/frmmain.h"
#include "main_window/settings_file.h"
#include "windows/window_registry.h"
#include "shared/modselka.h"
#include "shared/optional_fonts.h"
#include "toolkit/runtime/run_time.h"

using namespace modSelka;

namespace {

// Colours (0x00BBGGRR).
constexpr uint32_t kFormColor = 0xFFCCCC;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kTextColor = 0xFF007F;
// The song list keeps this colour from its creation until chkBGM_Click runs and sets white or
// kSongListOffBack.
constexpr uint32_t kSongListInitialBack = 0x02FFD0D0;
constexpr uint32_t kSongListOffBack = 0xFFCCCC;

const QString kControlFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr double kControlPoints = 9;

// Layout in twips.
constexpr double kClientWidth = 6240;
constexpr double kClientHeight = 4320;
constexpr double kPageLeft = 0;
constexpr double kPageTop = 600;
constexpr double kPageWidth = 6255;
constexpr double kPageHeight = 3015;
constexpr double kButtonTop = 3780;
constexpr double kButtonWidth = 1455;
constexpr double kButtonHeight = 435;
constexpr double kRowHeight = 255;
constexpr double kTabLeft = 240;
constexpr double kTabPitch = 1140;
constexpr double kTabWidth = 1080;

// Where the hidden pages lie, outside the client area.
struct PagePark {
    double left;
    double top;
};
// The first entry is the place of the page on show, as page 0 starts visible. The others lie below
// the client height of 4320 or right of its width of 6240. A page leaves its place here when it is
// first shown and does not return; after that only its visibility hides it.
constexpr std::array<PagePark, frmPref::kPageCount> kPageParks = {{{0, 600}, {0, 4440}, {0, 7800}, {6480, 600}, {6480, 4440}}};

const QStringList kTabCaptions = {QStringLiteral("サウンド"), QStringLiteral("デザイン"), QStringLiteral("注目星座"),
                                  QStringLiteral("アニメ"), QStringLiteral("その他")};

// The caption is a plain UTF-16 literal so that the tables can be constexpr; it becomes a QString
// when the button is made. The position is relative to the frame that holds the button.
struct ButtonPlace {
    const char16_t* caption;
    double left;
    double top;
    double width;
};
// The position in this table is the design number: it is stored in gデザイン and indexes デザイン表, the
// samples and the arrows. Reordering the entries would change the meaning of a stored setting.
constexpr std::array<ButtonPlace, frmPref::kDesignCount> kDesignOptions = {{
    {u"スタンダード(&S)", 240, 360, 1575},
    {u"緑の星図(&M)", 2040, 360, 1335},
    {u"青い影(&G)", 3840, 360, 1215},
    {u"ピンクの額(&F)", 240, 720, 1455},
    {u"銀色の板(&P)", 2040, 720, 1335},
    {u"黒い空間(&D)", 3840, 720, 1335},
}};

// Four rows of three, filled row by row.
constexpr std::array<ButtonPlace, frmPref::kSignCount> kSignBoxes = {{
    {u"牡羊座(&R)", 240, 360, 1215},
    {u"牡牛座(&T)", 2040, 360, 1215},
    {u"双子座(&G)", 3840, 360, 1215},
    {u"蟹座(&C)", 240, 720, 975},
    {u"獅子座(&L)", 2040, 720, 1215},
    {u"乙女座(&V)", 3840, 720, 1215},
    {u"天秤座(&B)", 240, 1080, 1215},
    {u"蠍座(&S)", 2040, 1080, 975},
    {u"射手座(&I)", 3840, 1080, 1095},
    {u"山羊座(&Y)", 240, 1440, 1215},
    {u"水瓶座(&Q)", 2040, 1440, 1215},
    {u"魚座(&P)", 3840, 1440, 975},
}};

// The list index is stored as gスピード, so the order of the entries is part of the setting: the first
// is 0 and the last is 3.
const QStringList kSpeedEntries = {QStringLiteral("最速"), QStringLiteral("速い"), QStringLiteral("普通"),
                                   QStringLiteral("ゆっくり")};

const QString kSongPattern = QStringLiteral("*.mid;*.rmi");

// Ctrl, Ctrl+Shift: the shift states of the page keys.
constexpr int kCtrl = tk::vbCtrlMask;
// Form_KeyDown compares the shift state for equality, so Ctrl+Shift does not also count as Ctrl,
// and Ctrl+Alt matches neither.
constexpr int kCtrlShift = tk::vbCtrlMask | tk::vbShiftMask;
constexpr int kKeyA = 65;

tk::FormStyle PrefStyle()
{
    tk::FormStyle style;
    style.caption = QStringLiteral("設定");
    style.border = tk::BorderStyle::FixedDialog;
    style.showInTaskbar = false;
    style.startPosition = tk::StartPosition::CenterOwner;
    style.scaleMode = tk::ScaleMode::Twips;
    style.clientWidth = kClientWidth;
    style.clientHeight = kClientHeight;
    // The form must see the keys before the focused control does, or Form_KeyDown would miss the
    // page keys while a list or a check box has the focus.
    style.keyPreview = true;
    style.backColor = kFormColor;
    return style;
}

void Colour(tk::Control& control, uint32_t fore, uint32_t back)
{
    control.SetForeColor(fore);
    control.SetBackColor(back);
}

// A white label sized to its text, in the dialog's text colour.
tk::Label* PlainLabel(const tk::Container& parent, const QString& caption, double left, double top)
{
    auto* label = new tk::Label(parent, caption);
    label->SetFont(kControlFont, kControlPoints);
    label->SetAutoSize(true);
    label->SetTransparent(false);
    Colour(*label, kTextColor, kWhite);
    label->Move(left, top);
    return label;
}

// A transparent label of the design preview.
tk::Label* PreviewLabel(const tk::Container& parent, const QString& caption, double points, bool bold)
{
    auto* label = new tk::Label(parent, caption);
    label->SetFont(kControlFont, points, bold);
    label->SetTransparent(true);
    label->SetUseMnemonic(false);
    return label;
}

tk::Frame* CaptionedFrame(const tk::Container& parent, const QString& caption, double left, double top, double width,
                          double height)
{
    auto* frame = new tk::Frame(parent, caption, true);
    frame->SetFont(kControlFont, kControlPoints);
    Colour(*frame, kBlack, kWhite);
    frame->Move(left, top, width, height);
    return frame;
}

// Serves both check boxes and option buttons. The width is given for each button to suit its
// caption, while the height is the same for all.
template <typename Button>
Button* WhiteButton(const tk::Container& parent, const QString& caption, double left, double top, double width)
{
    auto* button = new Button(parent, caption);
    button->SetFont(kControlFont, kControlPoints);
    Colour(*button, kTextColor, kWhite);
    button->Move(left, top, width, kRowHeight);
    return button;
}

tk::ComboBox* PickList(const tk::Container& parent, double left, double top, double width, uint32_t back)
{
    auto* list = new tk::ComboBox(parent);
    list->SetFont(kControlFont, kControlPoints);
    Colour(*list, kTextColor, back);
    list->Move(left, top, width, 300);
    return list;
}

// Without a disabled face the button gets a null image for it. Apply is the one button here that
// is ever disabled, so it alone passes a second picture.
tk::PictureButton* FaceButton(tk::Form& form, const QString& face, double left, const QString& disabledFace = {})
{
    auto* button = new tk::PictureButton(form, tk::LoadPicture(face),
                                         disabledFace.isEmpty() ? QImage() : tk::LoadPicture(disabledFace));
    button->Move(left, kButtonTop, kButtonWidth, kButtonHeight);
    return button;
}

}  // namespace

// The default target looks up the main window when settings are stored, not when the dialog is
// constructed. It is held as a callable, so 設定確定 does not name the main window itself.
frmPref::frmPref()
    : tk::Form(PrefStyle())
    , 設定適用先([](tk::Form& dialog) { FrmMain().設定適用(dialog); })
{
}

// ---- the window as designed -----------------------------------------------------------------------

void frmPref::BuildControls()
{
    // Both indices must agree with BuildTabStrip, which paints tab 0 yellow and makes page 0
    // visible. The tab strip comes first because the page builders put their controls into its
    // frames, and the tab order comes last because it names controls from every builder.
    m現在ページ = 0;
    m新ページ = 0;
    BuildTabStrip();
    BuildSoundPage();
    BuildDesignPage();
    BuildSignPage();
    BuildAnimationPage();
    BuildOtherPage();
    BuildButtons();
    BuildTabOrder();
}

void frmPref::BuildTabStrip()
{
    // The boxes first, so that each caption lies in front of its box.
    for (int k = 0; k < kPageCount; ++k) {
        auto* box = new tk::Label(*this);
        box->SetBorder(true);
        box->SetTransparent(false);
        box->SetBackColor(k == 0 ? kYellow : kWhite);
        box->Move(kTabLeft + kTabPitch * k, 120, kTabWidth, 315);
        lblP[k] = box;
    }
    for (int k = 0; k < kPageCount; ++k) {
        auto* caption = new tk::Label(*this, kTabCaptions[k]);
        caption->SetFont(kControlFont, kControlPoints);
        caption->SetTransparent(true);
        caption->SetAlignment(tk::Alignment::Center);
        caption->SetUseMnemonic(false);
        caption->SetForeColor(kTextColor);
        caption->Move(kTabLeft + kTabPitch * k, 180, kTabWidth, 255);
        lblP[k + kPageCount] = caption;
    }
    // Indices 0 to 4 are the boxes and 5 to 9 their captions, and both react, since a caption
    // covers part of its box. The page changes as soon as the mouse button goes down; the click
    // that follows finds the page already current and does nothing.
    for (int index = 0; index < int(lblP.size()); ++index) {
        lblP[index]->onClick = [this, index] { lblP_Click(index); };
        lblP[index]->onMouseDown = [this, index](int, int, double, double) { lblP_Click(index); };
    }
    for (int k = 0; k < kPageCount; ++k) {
        auto* page = new tk::Frame(*this);
        page->SetBackColor(kWhite);
        page->Move(kPageParks[k].left, kPageParks[k].top, kPageWidth, kPageHeight);
        page->SetVisible(k == 0);
        fraP[k] = page;
    }
}

void frmPref::BuildButtons()
{
    cmdOK = FaceButton(*this, QStringLiteral(":/pictures/common/ok.png"), 1440);
    cmdCancel = FaceButton(*this, QStringLiteral(":/pictures/pref/cancel.png"), 3000);
    // The label carries the access key for Apply, whose button has only a picture and no caption.
    // It lies at 6480, right of the client area, but stays visible as a control and comes directly
    // before the button in the tab order. Its enabled state is kept the same as the button's.
    lblA = new tk::Label(*this, QStringLiteral("&A"));
    lblA->SetFont(kControlFont, kControlPoints);
    lblA->SetAutoSize(true);
    lblA->Move(6480, 3720);
    lblA->SetEnabled(false);
    cmd適用 = FaceButton(*this, QStringLiteral(":/pictures/pref/apply.png"), 4560,
                       QStringLiteral(":/pictures/pref/apply_disabled.png"));
    cmd適用->SetEnabled(false);
    cmdOK->onClick = [this] { cmdOK_Click(); };
    cmdCancel->onClick = [this] { cmdCancel_Click(); };
    cmd適用->onClick = [this] { cmd適用_Click(); };
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdCancel);

    // Picture sources of the preview, outside the client area.
    for (int k = 0; k < kDesignCount; ++k) {
        auto* sample = new tk::Image(*this, true);
        // The samples are stacked 1080 twips apart, so number 2 starts at 2280. They are loaded
        // once here, and optデザイン_Click copies the picture of the chosen one into the preview.
        sample->Move(kClientWidth + 240, 120 + 1080 * k, 3615, 960);
        sample->SetPicture(tk::LoadPicture(DesignTable::デザイン表(k).sample));
        sample->SetVisible(false);
        imgサンプル[k] = sample;
    }
}

void frmPref::BuildSoundPage()
{
    const tk::Container page(*fraP[0]);
    fraBGM = CaptionedFrame(page, QStringLiteral("BGM"), 240, 240, 5775, 1695);
    const tk::Container bgm(*fraBGM);
    chkBGM = WhiteButton<tk::CheckBox>(bgm, QStringLiteral("BGM を演奏する(&P)"), 240, 360, 1935);
    chkBGM->onClick = [this] { chkBGM_Click(); };
    lbl演奏する = PlainLabel(bgm, QStringLiteral("演奏する曲(&S):"), 240, 840);
    lbl演奏する->SetEnabled(false);
    cbo曲名 = PickList(bgm, 240, 1080, 5295, kSongListInitialBack);
    cbo曲名->SetEnabled(false);
    cbo曲名->onClick = [this] { cbo曲名_Click(); };
    // This list is never shown. It reads the song folder with the pattern as its filter, and
    // 曲リスト作成 copies the names from it into the visible list.
    fil曲名 = new tk::FileListBox(bgm);
    fil曲名->Move(4200, 360, 1335, 270);
    fil曲名->SetPattern(kSongPattern);
    fil曲名->SetVisible(false);
    chk効果音 = WhiteButton<tk::CheckBox>(page, QStringLiteral("効果音を鳴らす(&E)"), 240, 2160, 1815);
    // The global is read anew at each click and passed by value, so after Apply the comparison is
    // with the newly stored setting. The other plain check boxes work in the same way.
    chk効果音->onClick = [this] { チェック_Click(*chk効果音, g効果音); };
}

void frmPref::BuildDesignPage()
{
    const tk::Container page(*fraP[1]);
    lblプレビュー = PlainLabel(page, QStringLiteral("ランキングのプレビュー"), 1320, 240);
    imgプレビュー = new tk::Image(page, true);
    imgプレビュー->SetBorder(true);
    imgプレビュー->Move(1320, 480, 3615, 960);

    // One row of the ranking over the sample: 牡羊座 at rank 1, the day before 1 as well.
    lbl順位 = PreviewLabel(page, QStringLiteral("１"), 27.75, false);
    lbl順位->SetAlignment(tk::Alignment::Center);
    lbl順位->Move(1680, 690, 1095, 615);
    // The arrow has no picture yet, and the preview labels no colours of their own; optデザイン_Click
    // supplies them when Form_Load selects the design.
    imgArrow = new tk::Image(page, true);
    imgArrow->Move(2820, 675, 240, 240);
    lbl前日順位 = PreviewLabel(page, QStringLiteral("(1)"), 12, true);
    lbl前日順位->SetAlignment(tk::Alignment::Center);
    lbl前日順位->Move(2640, 1035, 615, 375);
    lbl期間 = PreviewLabel(page, QStringLiteral("3/21 ～ 4/19"), 9, false);
    lbl期間->SetAutoSize(true);
    lbl期間->Move(3360, 600);
    lbl星座名 = PreviewLabel(page, QStringLiteral("牡羊座"), 24, false);
    lbl星座名->SetAutoSize(true);
    lbl星座名->Move(3360, 810);

    fraデザイン = CaptionedFrame(page, QStringLiteral("デザイン"), 240, 1560, 5775, 1215);
    const tk::Container designs(*fraデザイン);
    for (int k = 0; k < kDesignCount; ++k) {
        const ButtonPlace& place = kDesignOptions[k];
        optデザイン[k] = WhiteButton<tk::OptionButton>(designs, QString::fromUtf16(place.caption), place.left,
                                                       place.top, place.width);
        optデザイン[k]->onClick = [this, k] { optデザイン_Click(k); };
    }
    for (int k = 0; k < kDesignCount; ++k) {
        auto* arrow = new tk::Image(page, true);
        arrow->Move(4080 + 360 * k, 120, 240, 240);
        arrow->SetPicture(tk::LoadPicture(DesignTable::デザイン表(k).right));
        arrow->SetVisible(false);
        imgRight[k] = arrow;
    }
}

void frmPref::BuildSignPage()
{
    const tk::Container page(*fraP[2]);
    lbl注目星座は = PlainLabel(page, QStringLiteral("注目星座は、ランキングで光って表示されます。"), 240, 240);
    lbl自分の星座を =
        PlainLabel(page, QStringLiteral("自分の星座を注目星座にすると、ランキングが見やすくなります。"), 240, 480);
    fra注目星座 = CaptionedFrame(page, QStringLiteral("注目星座"), 240, 840, 5775, 1935);
    const tk::Container signs(*fra注目星座);
    for (int k = 0; k < kSignCount; ++k) {
        const ButtonPlace& place = kSignBoxes[k];
        chk注目星座[k] =
            WhiteButton<tk::CheckBox>(signs, QString::fromUtf16(place.caption), place.left, place.top, place.width);
        chk注目星座[k]->onClick = [this, k] { chk注目星座_Click(k); };
    }
}

void frmPref::BuildAnimationPage()
{
    const tk::Container page(*fraP[3]);
    fraアニメ = CaptionedFrame(page, QStringLiteral("アニメーション制御"), 240, 240, 5775, 1215);
    const tk::Container animation(*fraアニメ);
    chkアニメセルカ =
        WhiteButton<tk::CheckBox>(animation, QStringLiteral("セルカをアニメーション表示する(&M)"), 240, 360, 3255);
    chkアニメセルカ->onClick = [this] { チェック_Click(*chkアニメセルカ, gアニメセルカ); };
    chkアニメ星 = WhiteButton<tk::CheckBox>(animation, QStringLiteral("ランキングの星をアニメーション表示する(&R)"),
                                           240, 720, 3735);
    chkアニメ星->onClick = [this] { チェック_Click(*chkアニメ星, gアニメ星); };

    fra最高最悪 = CaptionedFrame(page, QStringLiteral("最高・最悪の星座表示"), 240, 1560, 5775, 1215);
    const tk::Container announcements(*fra最高最悪);
    chk最高表示 = WhiteButton<tk::CheckBox>(announcements, QStringLiteral("「最高の運勢」を発表する(&B)"), 240, 360, 2535);
    chk最高表示->onClick = [this] { チェック_Click(*chk最高表示, g最高表示); };
    chk最悪表示 = WhiteButton<tk::CheckBox>(announcements, QStringLiteral("「最悪の運勢」を発表する(&W)"), 240, 720, 2535);
    chk最悪表示->onClick = [this] { チェック_Click(*chk最悪表示, g最悪表示); };
    lblスピード = PlainLabel(announcements, QStringLiteral("表示スピード(&S):"), 3960, 380);
    cboスピード = PickList(announcements, 3960, 620, 1575, kWhite);
    // The entries must be in the list before Form_Load selects one by its index.
    for (const QString& entry : kSpeedEntries)
        cboスピード->AddItem(entry);
    cboスピード->onClick = [this] { cboスピード_Click(); };
}

void frmPref::BuildOtherPage()
{
    const tk::Container page(*fraP[4]);
    fra占う日 = CaptionedFrame(page, QStringLiteral("起動時に表示する日付"), 240, 240, 3615, 1215);
    const tk::Container days(*fra占う日);
    opt今日 = WhiteButton<tk::OptionButton>(days, QStringLiteral("今日の日付(&T)"), 240, 360, 1575);
    opt今日->onClick = [this] { opt今日_Click(); };
    opt明日 = WhiteButton<tk::OptionButton>(days, QStringLiteral("明日の日付(&M)"), 240, 720, 1575);
    opt明日->onClick = [this] { opt明日_Click(); };

    fra自動化設定 = CaptionedFrame(page, QStringLiteral("自動化設定"), 240, 1560, 5775, 1215);
    const tk::Container automation(*fra自動化設定);
    chk自動実行 = WhiteButton<tk::CheckBox>(
        automation, QStringLiteral("星占いを起動したら、自動的に占い結果を発表する(&S)"), 240, 360, 4455);
    chk自動実行->onClick = [this] { チェック_Click(*chk自動実行, g自動実行); };
    chk自動終了 =
        WhiteButton<tk::CheckBox>(automation, QStringLiteral("占い結果の発表後、自動的に終了する(&E)"), 240, 720, 3615);
    chk自動終了->onClick = [this] { チェック_Click(*chk自動終了, g自動終了); };
}

void frmPref::BuildTabOrder()
{
    // The tab boxes first and their captions last; neither takes the focus. Controls of hidden pages
    // are skipped by the toolkit.
    SetTabOrder({lblP[0], lblP[1], lblP[2], lblP[3], lblP[4],
                 chkBGM, lbl演奏する, cbo曲名, chk効果音,
                 optデザイン[0], optデザイン[1], optデザイン[2], optデザイン[3], optデザイン[4], optデザイン[5],
                 chk注目星座[0], chk注目星座[1], chk注目星座[2], chk注目星座[3], chk注目星座[4], chk注目星座[5],
                 chk注目星座[6], chk注目星座[7], chk注目星座[8], chk注目星座[9], chk注目星座[10], chk注目星座[11],
                 chkアニメセルカ, chkアニメ星, chk最高表示, chk最悪表示, lblスピード, cboスピード,
                 opt今日, opt明日, chk自動実行, chk自動終了,
                 cmdOK, cmdCancel, lblA, cmd適用,
                 lblP[5], lblP[6], lblP[7], lblP[8], lblP[9]});
}

// ---- load -----------------------------------------------------------------------------------------

void frmPref::Form_Load()
{
    if (g丸ゴシック == 1) {
        lbl順位->SetFontName(k丸ゴシック);
        lbl前日順位->SetFontName(k丸ゴシック);
        lbl星座名->SetFontName(k丸ゴシック);
    }
    // Each assignment that changes a control raises its Click handler; the tests there find no
    // difference, so Apply stays disabled.
    chkBGM->SetValue(gBGM);
    // The list is filled after the BGM box is set. If no file in the folder carries the name in
    // g曲名, no entry is selected here.
    曲リスト作成();
    chk効果音->SetValue(g効果音);
    // gデザイン is used directly as an index, so it must be from 0 to 5. Selecting the option also
    // fills the preview through its Click handler.
    optデザイン[gデザイン]->SetValue(true);
    for (int sign = 1; sign <= kSignCount; ++sign)
        chk注目星座[sign - 1]->SetValue(g注目星座[sign]);
    chkアニメセルカ->SetValue(gアニメセルカ);
    chkアニメ星->SetValue(gアニメ星);
    chk最高表示->SetValue(g最高表示);
    chk最悪表示->SetValue(g最悪表示);
    cboスピード->SetListIndex(gスピード);
    if (g明日 != 0)
        opt明日->SetValue(true);
    else
        opt今日->SetValue(true);
    chk自動実行->SetValue(g自動実行);
    chk自動終了->SetValue(g自動終了);
    chkBGM->SetFocus();
}

void frmPref::曲リスト作成()
{
    fil曲名->SetPath(gフォルダ);
    for (int i = 0; i < fil曲名->ListCount(); ++i) {
        const QString name = fil曲名->List(i);
        // A name that the settings file cannot hold would not come back as the song.
        if (!SettingsFile::IsStorableSongName(name))
            continue;
        cbo曲名->AddItem(name);
        // The new entry's index is taken from the visible list, not from i, because skipped names
        // make the two differ. If the second of three files is skipped, the third has i = 2 but
        // stands at index 1.
        if (name == g曲名)
            cbo曲名->SetListIndex(cbo曲名->ListCount() - 1);
    }
}

// ---- pages and keys -------------------------------------------------------------------------------

void frmPref::lblP_Click(int index)
{
    // A caption's index is brought back to its page: 7 becomes 7 - 5 = 2, the same page as box 2.
    m新ページ = index < kPageCount ? index : index - kPageCount;
    if (m新ページ != m現在ページ)
        ページ切替();
}

// The new page must differ from the current one, which lblP_Click checks. With equal indices the
// tab would be turned white again and the page hidden right after being shown.
void frmPref::ページ切替()
{
    lblP[m新ページ]->SetBackColor(kYellow);
    lblP[m現在ページ]->SetBackColor(kWhite);
    // The page is moved into place before it is made visible, and the old page is hidden only
    // afterwards, so one page is on show at every step.
    fraP[m新ページ]->Move(kPageLeft, kPageTop, fraP[m新ページ]->Width(), fraP[m新ページ]->Height());
    fraP[m新ページ]->SetVisible(true);
    fraP[m現在ページ]->SetVisible(false);
    m現在ページ = m新ページ;

    // The focus would otherwise stay on a control of the page just hidden. It goes to the first
    // control of the new page, or to the selected option where the page starts with an option
    // group.
    switch (m現在ページ) {
    case 0:
        chkBGM->SetFocus();
        break;
    case 1:
        for (tk::OptionButton* option : optデザイン) {
            if (option->Value())
                option->SetFocus();
        }
        break;
    case 2:
        chk注目星座[0]->SetFocus();
        break;
    case 3:
        chkアニメセルカ->SetFocus();
        break;
    default:
        if (opt今日->Value())
            opt今日->SetFocus();
        else
            opt明日->SetFocus();
        break;
    }
}

void frmPref::Form_KeyDown(int keyCode, int shift)
{
    // Both neighbours are worked out before any key is tested, so a page change below cannot shift
    // them. Adding kPageCount - 1 instead of subtracting 1 keeps the remainder from going
    // negative: from page 0, previous is 4 % 5 = 4, and from page 4, next is 5 % 5 = 0.
    const int next = (m現在ページ + 1) % kPageCount;
    const int previous = (m現在ページ + kPageCount - 1) % kPageCount;
    if (keyCode == tk::vk::Tab && shift == kCtrl)
        lblP_Click(next);
    if (keyCode == tk::vk::Tab && shift == kCtrlShift)
        lblP_Click(previous);
    if (keyCode == tk::vk::PageDown && shift == kCtrl)
        lblP_Click(next);
    if (keyCode == tk::vk::PageUp && shift == kCtrl)
        lblP_Click(previous);
    // The key counts only while there is something to apply. The focus moves first, because
    // cmd適用_Click disables the button and a disabled control cannot be given the focus.
    if (keyCode == kKeyA && cmd適用->Enabled()) {
        cmd適用->SetFocus();
        cmd適用_Click();
    }
}

// ---- change tracking ------------------------------------------------------------------------------

void frmPref::適用有効化()
{
    // This goes one way only: changing a control back to its old value does not disable Apply
    // again. Only cmd適用_Click does that.
    cmd適用->SetEnabled(true);
    lblA->SetEnabled(true);
}

void frmPref::チェック_Click(const tk::CheckBox& box, int32_t inForce)
{
    // With 1 in force, clearing the box gives 0 and enables Apply. While Form_Load runs, the box
    // receives the very value it is compared with, so nothing happens.
    if (box.Value() != inForce)
        適用有効化();
}

void frmPref::chkBGM_Click()
{
    // The song label and list follow the box at once, before anything is stored. The list keeps
    // its selection while disabled, and 設定確定 stores that name even with BGM off.
    const bool on = chkBGM->Value() != 0;
    lbl演奏する->SetEnabled(on);
    cbo曲名->SetEnabled(on);
    cbo曲名->SetBackColor(on ? kWhite : kSongListOffBack);
    チェック_Click(*chkBGM, gBGM);
}

void frmPref::cbo曲名_Click()
{
    if (cbo曲名->Text() != g曲名)
        適用有効化();
}

void frmPref::optデザイン_Click(int index)
{
    // The preview is updated on every selection, including the one made by Form_Load, and only the
    // last test concerns Apply. The rank and the previous rank share one colour, the sign's name
    // and its dates the other.
    imgプレビュー->SetPicture(imgサンプル[index]->Picture());
    const DesignTable::デザイン色& colors = DesignTable::デザイン表(index).色;
    lbl順位->SetForeColor(colors.rank);
    lbl前日順位->SetForeColor(colors.rank);
    lbl星座名->SetForeColor(colors.name);
    lbl期間->SetForeColor(colors.name);
    imgArrow->SetPicture(imgRight[index]->Picture());
    if (index != gデザイン)
        適用有効化();
}

void frmPref::chk注目星座_Click(int index)
{
    // The boxes count from 0 and the signs from 1: box 0 belongs to g注目星座[1] and box 11 to
    // g注目星座[12].
    チェック_Click(*chk注目星座[index], g注目星座[index + 1]);
}

void frmPref::cboスピード_Click()
{
    if (cboスピード->ListIndex() != gスピード)
        適用有効化();
}

void frmPref::opt今日_Click()
{
    // A nonzero g明日 means that tomorrow is in force, so choosing today is a change only then.
    // opt明日_Click tests the opposite case.
    if (g明日 != 0)
        適用有効化();
}

void frmPref::opt明日_Click()
{
    if (g明日 == 0)
        適用有効化();
}

// ---- store and the buttons ------------------------------------------------------------------------

void frmPref::設定確定()
{
    // The BGM switch and the song go into separate new values, while gBGM and g曲名 are left alone
    // here. The other settings overwrite their globals directly.
    g新BGM = chkBGM->Value();
    g新曲名 = cbo曲名->Text();
    g効果音 = chk効果音->Value();
    // The options hold no common value, so the selected one is searched for. If none were
    // selected, gデザイン would keep its old value.
    for (int k = 0; k < kDesignCount; ++k) {
        if (optデザイン[k]->Value())
            gデザイン = k;
    }
    for (int sign = 1; sign <= kSignCount; ++sign)
        g注目星座[sign] = chk注目星座[sign - 1]->Value();
    gアニメセルカ = chkアニメセルカ->Value();
    gアニメ星 = chkアニメ星->Value();
    g最高表示 = chk最高表示->Value();
    g最悪表示 = chk最悪表示->Value();
    gスピード = cboスピード->ListIndex();
    g明日 = opt明日->Value() ? 1 : 0;
    g自動実行 = chk自動実行->Value();
    g自動終了 = chk自動終了->Value();
    // This call comes last so that the target finds every setting already stored. It also receives
    // the dialog, which is still loaded at this point.
    設定適用先(*this);
}

void frmPref::cmdOK_Click()
{
    // Hiding the window and letting events run clears it from the screen before the settings are
    // put into effect. Unload has to wait until the end, because 設定確定 still reads the controls.
    Hide();
    tk::DoEvents();
    設定確定();
    Unload();
}

void frmPref::cmd適用_Click()
{
    // The dialog stays open after Apply. Later clicks are compared with the values stored here, so
    // a further change enables the button again.
    cmd適用->SetEnabled(false);
    lblA->SetEnabled(false);
    設定確定();
}

void frmPref::cmdCancel_Click()
{
    // Changes not yet applied exist only in the controls and vanish with them. Settings stored
    // earlier with Apply remain in force.
    Unload();
}


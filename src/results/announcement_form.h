#pragma once
// What the best and the worst announcement share: the result controls laid over the picture (date
// line, the sign's name pictures, Latin name and date range, four category stars, the rank and the
// previous rank, OK and the hidden Cancel), their texts, the stars' twinkle and the closing. Each
// window plays its own animation in its Form_Activate and then calls 結果文字設定 and 結果表示.

#include <array>
#include <cstdint>
#include <functional>

#include <QImage>
#include <QRectF>
#include <QString>

#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"

// The constants in which the two windows differ (places in twips).
struct AnnouncementLook {
    int32_t rank = 1;             // the rank announced: 1 or 12
    QString pictureFolder;        // ":/pictures/best/": name_01..12.png, za.png, ok.png
    QString labelFont;            // the labels' design font
    uint32_t textColor = 0;       // every label but the rank
    QString title;                // "最高の運勢": the date line's text after the date
    QString rankText;             // "１" or "12"
    uint32_t rankColor = 0;
    double rankLeft = 0;
    double rankWidth = 0;
    double 位Left = 0;
    double 前日順位Left = 0;
};

class AnnouncementForm : public tk::Form {
public:
    explicit AnnouncementForm(AnnouncementLook look);

    void cmdOK_Click();
    void cmdCancel_Click();
    void timIcon_Timer();

    // Controls, as designed (valid while the window is loaded).
    tk::Label* lbl占う日 = nullptr;
    std::array<tk::Image*, 12> img星座名 {};  // index: sign number - 1
    tk::Image* img座 = nullptr;
    tk::Label* lbl学名期間 = nullptr;
    std::array<tk::Label*, 4> lbl項目 {};
    std::array<tk::Image*, 4> imgStar {};
    tk::Label* lbl順位 = nullptr;  // lbl1 of the best, lbl12 of the worst: the rank, never changed
    tk::Label* lbl位 = nullptr;
    tk::Label* lbl前日順位 = nullptr;
    tk::Frame* fraButton = nullptr;
    tk::PictureButton* cmdOK = nullptr;
    tk::PictureButton* cmdCancel = nullptr;
    tk::Timer* timIcon = nullptr;

    // Window-level state.
    int32_t mコマ = 0;                  // twinkle frame 0..31, never reset
    std::array<int32_t, 5> m星 {};     // index 1..4 = category: the icon of imgStar(index - 1)

protected:
    void BuildControls() override;

    // The client area in pixels: 7500 x 4800 twips.
    static int32_t W();
    static int32_t H();
    // The hold of the announcement at speed 1..3, in milliseconds (none at speed 0).
    static uint32_t 保持時間(int32_t speed);
    // Frames first to last of a zoom, straight to the screen: each paints source(i) of the picture
    // onto the whole client area, then pauses 16 ms.
    void ズーム(const QImage& picture, int32_t first, int32_t last, const std::function<QRectF(int32_t)>& source);
    // The nine labels whose font a showing may change, in the order in which it changes them.
    std::array<tk::Label*, 9> 書体ラベル() const;
    // The date line, the name pictures' places, the Latin name and range, the stars and the previous
    // rank of the announced sign.
    void 結果文字設定();
    // Shows the result controls and the buttons, in their order.
    void 結果表示();
    // Hides the window (ending its showing), stops the twinkle, hides the result and clears the
    // persistent image: the next showing starts from an empty window.
    void 発表終了();

private:
    tk::Label* NewLabel(const QString& caption, double left, double top, double width, double height,
                        double points, uint32_t colour, tk::Alignment alignment);
    tk::Image* NewImage(double left, double top, double width, double height);
    void 星表示(size_t index, int32_t icon);
    // Every result control in the order of showing.
    std::array<tk::Control*, 17> 結果コントロール() const;

    AnnouncementLook look_;
};

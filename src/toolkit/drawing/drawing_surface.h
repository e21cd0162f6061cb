#pragma once
// The drawing of a form or a picture box: a persistent image (AutoRedraw on: drawing goes into it
// and Refresh shows it) and what the screen shows (AutoRedraw off: drawing goes straight to the
// screen, shown at once, and is gone at the next Refresh or Cls). Coordinates are in the owner's
// scale unit (pixels or twips); colours are 0x00BBGGRR values.

#include <cstdint>
#include <functional>

#include <QImage>
#include <QRegion>

#include "toolkit/drawing/bit_blt.h"
#include "toolkit/drawing/image_painter.h"
#include "toolkit/drawing/window_presenter.h"
#include "toolkit/runtime/idle_call.h"

class QWidget;

namespace tk {

inline constexpr int vbCopyPen = 13;
inline constexpr int vbMergePen = 15;  // OR
inline constexpr int vbMaskPen = 9;    // AND

class DrawingSurface {
public:
    // While one lives, transient drawing collects and reaches the screen in one repaint when the
    // last one ends, so that a figure of many lines appears whole.
    class HeldScreen {
    public:
        explicit HeldScreen(DrawingSurface& surface);
        ~HeldScreen();
        HeldScreen(const HeldScreen&) = delete;
        HeldScreen& operator=(const HeldScreen&) = delete;

    private:
        DrawingSurface& surface_;
    };

    // view: the widget that shows the drawing (its paintEvent calls PaintOn).
    DrawingSurface(QWidget& view, int widthPixels, int heightPixels);

    void SetAutoRedraw(bool on) { autoRedraw_ = on; }
    void SetDrawWidth(int pixels) { drawWidth_ = pixels; }
    void SetDrawMode(int mode) { drawMode_ = mode; }
    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t vbColor);  // also clears the persistent image, as Cls does

    // pixelsPerUnit: 1 for the pixel scale, 1 / twips-per-pixel for twips.
    void SetScale(double pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit; }
    double PixelsPerUnit() const { return pixelsPerUnit_; }
    void Resize(int widthPixels, int heightPixels);  // keeps the drawing at the top-left corner

    // Cls: with AutoRedraw on, clears the persistent image to the back colour; in both modes the
    // screen then shows the persistent image again.
    void Cls();
    // Shows the persistent image at once (transient drawing is gone).
    void Refresh();
    // Stretches the picture (or the source rectangle of it, in fractional picture pixels) onto the
    // destination rectangle; transparent parts of the picture leave what lies below.
    void PaintPicture(const QImage& picture, double x, double y, double width, double height,
                      double sourceX, double sourceY, double sourceWidth, double sourceHeight);
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);
    // Lines, boxes and circles use DrawWidth (pixels) and DrawMode. A width-1 line leaves out its end
    // point; a filled box covers both corners.
    void Line(double x1, double y1, double x2, double y2, uint32_t vbColor);
    void FilledBox(double x1, double y1, double x2, double y2, uint32_t vbColor);  // Line ... , BF
    void Circle(double x, double y, double radius, uint32_t vbColor);

    HDC hDC();
    const QImage& PersistentImage() const { return persistent_; }
    const QImage& ScreenImage() const;  // what the window shows now

    // Paints the region of the screen image; called by the view's paintEvent.
    void PaintOn(QWidget& view, const QRegion& region) const;

    // For tests: called after each change of what the screen shows (a transient draw, Refresh, Cls).
    void SetScreenObserver(std::function<void(const QImage&)> observer) { observer_ = std::move(observer); }

private:
    QImage& Target();       // the persistent image, or the screen image for transient drawing
    void Drawn(const QRect& touched);  // shows a transient draw at once (or when the hold ends)
    void RepaintNow(const QRect& area);
    void ShowPersistent();  // drops transient drawing and shows the persistent image at once
    void ShowWhenIdle();    // persistent drawing not shown by a Refresh
    QPoint ToPixels(double x, double y) const;

    QWidget& view_;
    int holds_ = 0;       // HeldScreen instances alive
    QRect heldArea_;      // transient drawing not yet shown while held
    QImage persistent_;
    QImage screen_;  // persistent image plus transient drawing, valid while transientShown_
    bool transientShown_ = false;
    bool autoRedraw_ = false;
    int drawWidth_ = 1;
    int drawMode_ = vbCopyPen;
    uint32_t backColor_ = 0x8000000F;
    double pixelsPerUnit_ = 1.0;
    std::function<void(const QImage&)> observer_;
    WindowPresenter presenter_;
    IdleCall showWhenIdle_;
    ImagePainter painter_;  // on the target between drawing calls; declared last, ended first
};

}  // namespace tk

#pragma once
// What every control shares: its container, its place in the container's scale unit, visibility,
// focus, font and colours. Colours are 0x00BBGGRR values; a high byte of 0x02 (palette-relative)
// shows the same colour, 0x80 names a system colour.

#include <cstdint>

#include <QString>

class QWidget;

namespace tk {

class Form;
class Frame;
class PictureBox;

// Where a control is placed: a widget and the size of its scale unit in pixels.
struct Container {
    Container(Form& form);              // the form's scale unit
    Container(Frame& frame);            // twips
    Container(PictureBox& pictureBox);  // pixels
    QWidget* widget = nullptr;
    double pixelsPerUnit = 1.0;
};

class Control {
public:
    // self: the control's own widget, the other base of every control.
    explicit Control(QWidget* self) : widget_(*self) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // In the container's scale unit; pixels = the value in pixels rounded half-even.
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    bool Visible() const;  // the control's own setting, also while its window is hidden
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetFocus();
    // Off: Tab passes the control by and no showing gives it the focus; code still can.
    void SetTabStop(bool on);

    // A font chosen by name keeps its size and weight; a missing font is replaced, and FontName()
    // then reads back the replacement's name. Sizes in points (fractions allowed). The default is
    // "ＭＳ Ｐゴシック" 9 pt, normal weight.
    void SetFont(const QString& name, double points, bool bold = false);
    void SetFontName(const QString& name);
    void SetFontSize(double points);
    void SetFontBold(bool bold);
    QString FontName() const;
    double FontSize() const;
    bool FontBold() const;
    // Smoothing off draws the glyphs' strokes with hard edges. Stays through later font changes.
    void SetFontSmoothing(bool on);

    void SetForeColor(uint32_t vbColor);
    void SetBackColor(uint32_t vbColor);
    uint32_t ForeColor() const;
    uint32_t BackColor() const;

protected:
    // Called by each control's constructor once the widget exists: scale, font, colours, shown.
    void Place(const Container& parent);
    virtual void ColorsChanged();  // applies the colours to the widget's palette
    void ApplyFont();
    // Spaces the letters of the font so that `text` spans `widthPixels` (closer when negative). The
    // spacing stays through later font changes until set again.
    void SpanLetters(const QString& text, double widthPixels);
    // The width of `text` in pixels in the control's font at its natural letter spacing.
    double NaturalWidth(const QString& text) const;

    QWidget& widget_;  // the control itself
    double pixelsPerUnit_ = 1.0;
    QString fontName_ = QStringLiteral("ＭＳ Ｐゴシック");
    double fontPoints_ = 9.0;
    bool fontBold_ = false;
    double letterSpacing_ = 0;  // pixels after each letter
    bool fontSmoothing_ = true;
    uint32_t foreColor_ = 0x80000012;  // button text
    uint32_t backColor_ = 0x8000000F;  // button face
};

}  // namespace tk

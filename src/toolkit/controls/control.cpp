/*
 * Implements what the controls share on top of the widget each one also is. A Container captures
 * the parent widget and its scale, Place takes over that scale, and positions are then converted
 * to whole pixels on the way in and back to units on the way out. Setters for font and colour
 * store their value first and then reapply the whole set, so the stored fields, not the widget,
 * are the source for the next change.
 */
#include "toolkit/controls/control.h"

#include <QFontMetricsF>
#include <QPalette>
#include <QWidget>

#include "toolkit/drawing/font_substitutes.h"
#include "toolkit/forms/form.h"
#include "toolkit/controls/frame.h"
#include "toolkit/controls/picture_box.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/drawing/vb_color.h"
#include "toolkit/forms/scale_unit.h"

namespace tk {

Container::Container(Form& form) : widget(form.Client()), pixelsPerUnit(form.PixelsPerUnit()) {}

// At 15 twips per pixel a unit is 1/15 pixel. The floor of 1 prevents a division by zero.
Container::Container(Frame& frame) : widget(&frame), pixelsPerUnit(1.0 / std::max(Screen::TwipsPerPixelX(), 1)) {}

Container::Container(PictureBox& pictureBox) : widget(&pictureBox), pixelsPerUnit(1.0) {}

void Control::Place(const Container& parent)
{
    pixelsPerUnit_ = parent.pixelsPerUnit;
    ApplyFont();
    ColorsChanged();
    // Qt keeps a child hidden when it is added to a parent already on screen, until it is shown.
    widget_.show();
}

void Control::Move(double left, double top)
{
    widget_.move(UnitsToPixels(left, pixelsPerUnit_), UnitsToPixels(top, pixelsPerUnit_));
}

void Control::Move(double left, double top, double width, double height)
{
    // Negative sizes become 0; positions may be negative.
    widget_.setGeometry(UnitsToPixels(left, pixelsPerUnit_), UnitsToPixels(top, pixelsPerUnit_),
                          std::max(UnitsToPixels(width, pixelsPerUnit_), 0),
                          std::max(UnitsToPixels(height, pixelsPerUnit_), 0));
}

double Control::Left() const
{
    // Reads back the rounded pixel, not the value given: at 15 twips per pixel, 100 twips land on
    // pixel 7 and return as 105.
    return widget_.x() / pixelsPerUnit_;
}

double Control::Top() const
{
    return widget_.y() / pixelsPerUnit_;
}

double Control::Width() const
{
    return widget_.width() / pixelsPerUnit_;
}

double Control::Height() const
{
    return widget_.height() / pixelsPerUnit_;
}

bool Control::Visible() const
{
    return !widget_.isHidden();
}

void Control::SetVisible(bool visible)
{
    widget_.setVisible(visible);
}

bool Control::Enabled() const
{
    return widget_.isEnabled();
}

void Control::SetEnabled(bool enabled)
{
    widget_.setEnabled(enabled);
}

void Control::SetFocus()
{
    widget_.setFocus(Qt::OtherFocusReason);
}

void Control::SetTabStop(bool on)
{
    const Qt::FocusPolicy policy = widget_.focusPolicy();
    // Changes the Tab bit alone, so a control that takes focus by click still does.
    widget_.setFocusPolicy(on ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus));
}

void Control::SetFont(const QString& name, double points, bool bold)
{
    fontName_ = name;
    fontPoints_ = points;
    fontBold_ = bold;
    ApplyFont();
}

void Control::SetFontName(const QString& name)
{
    fontName_ = name;
    ApplyFont();
}

void Control::SetFontSize(double points)
{
    fontPoints_ = points;
    ApplyFont();
}

void Control::SetFontBold(bool bold)
{
    fontBold_ = bold;
    ApplyFont();
}

QString Control::FontName() const
{
    return FontSubstitutes::ActualFamily(fontName_);
}

double Control::FontSize() const
{
    return fontPoints_;
}

bool Control::FontBold() const
{
    return fontBold_;
}

void Control::SetFontSmoothing(bool on)
{
    fontSmoothing_ = on;
    ApplyFont();
}

void Control::ApplyFont()
{
    // Built afresh from the fields each time, which is why spacing and smoothing must be put back
    // here.
    QFont font = FontSubstitutes::Make(fontName_, fontPoints_, fontBold_);
    if (letterSpacing_ != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing_);
    if (!fontSmoothing_)
        font.setStyleStrategy(QFont::NoAntialias);
    widget_.setFont(font);
}

double Control::NaturalWidth(const QString& text) const
{
    // Measures a font without letterSpacing_, so repeated SpanLetters calls don't build on each
    // other.
    return QFontMetricsF(FontSubstitutes::Make(fontName_, fontPoints_, fontBold_)).horizontalAdvance(text);
}

void Control::SpanLetters(const QString& text, double widthPixels)
{
    if (text.isEmpty())
        return;
    // 10 letters 60 pixels wide get 2 pixels each to span 80, or -1 each to span 50. Empty text
    // has returned by now, since its size would be the divisor.
    letterSpacing_ = (widthPixels - NaturalWidth(text)) / double(text.size());
    ApplyFont();
}

void Control::SetForeColor(uint32_t vbColor)
{
    foreColor_ = vbColor;
    ColorsChanged();
}

void Control::SetBackColor(uint32_t vbColor)
{
    backColor_ = vbColor;
    ColorsChanged();
}

uint32_t Control::ForeColor() const
{
    return foreColor_;
}

uint32_t Control::BackColor() const
{
    return backColor_;
}

void Control::ColorsChanged()
{
    QPalette palette = widget_.palette();
    const QColor fore = ToQColor(foreColor_);
    const QColor back = ToQColor(backColor_);
    // The disabled group is left out so that a disabled control keeps its greyed text; the back
    // colour below goes to all groups.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, fore);
        palette.setColor(QPalette::Inactive, role, fore);
    }
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, back);
    widget_.setPalette(palette);
    widget_.update();
}

}  // namespace tk

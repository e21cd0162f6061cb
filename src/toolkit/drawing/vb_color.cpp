#include "toolkit/drawing/vb_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace tk {

QColor SystemColor(uint32_t vbColor)
{
    const QPalette palette = QGuiApplication::palette();
    switch (vbColor & 0xFF) {
    case 0x05: return palette.color(QPalette::Base);             // window background
    case 0x08: return palette.color(QPalette::Text);             // window text
    case 0x0D: return palette.color(QPalette::Highlight);
    case 0x0E: return palette.color(QPalette::HighlightedText);
    case 0x10: return palette.color(QPalette::Dark);             // button shadow
    case 0x12: return palette.color(QPalette::ButtonText);
    case 0x14: return palette.color(QPalette::Light);            // button highlight
    default: return palette.color(QPalette::Button);             // 0x0F button face and the rest
    }
}

}  // namespace tk

/*
 * Composes the picture back to front: sky, then the random lights, then the character, which
 * therefore covers stars behind it. Compose draws from the present offsets and Advance moves them
 * on for the next tick. ComposeStill leaves the random generator and the shooting star alone, so a
 * repaint between ticks does not disturb the sequence.
 */
#include "main_window/space_animation.h"

#include "toolkit/runtime/vb_math.h"
#include "toolkit/runtime/vb_random.h"

namespace {

// round(next x scale): one draw of the process-wide generator, scaled and rounded half to even.
int32_t NextScaled(double scale, double offset = 0)
{
    return tk::RoundHalfEven(double(tk::Rnd()) * scale + offset);
}

// A line drawn twice: 2 pixels wide in the twinkle colour, then 1 pixel wide in white over it.
void GlowLine(tk::DrawingSurface& lines, double x1, double y1, double x2, double y2)
{
    lines.SetDrawWidth(2);
    lines.Line(x1, y1, x2, y2, SpaceAnimation::kTwinkleColor);
    lines.SetDrawWidth(1);
    lines.Line(x1, y1, x2, y2, SpaceAnimation::kWhite);
}

}  // namespace

void SpaceAnimation::Compose(const Canvas& canvas, int32_t animate)
{
    if (animate == 0) {
        mSpaceX = 0;
        mSelkaX = 0;
        mSelkaStep = 0;
    }
    const int32_t x0 = mSpaceX;
    DrawSky(canvas, x0);
    if (animate != 0) {
        // Both coordinates are drawn on every animated tick, even if neither light uses them; the
        // twinkle and a new shooting star share them.
        const int32_t bx = NextScaled(kCanvasWidth);
        const int32_t by = NextScaled(kCanvasHeight);
        if (x0 % 4 == 0)
            DrawTwinkle(*canvas.lines, bx, by);
        DrawShootingStar(*canvas.lines, bx, by);
    }
    DrawCharacter(canvas);
}

void SpaceAnimation::ComposeStill(const Canvas& canvas) const
{
    DrawSky(canvas, mSpaceX);
    DrawCharacter(canvas);
}

void SpaceAnimation::Advance(int32_t animate)
{
    mSpaceX = (mSpaceX + animate) % kStripWidth;
    mSelkaStep = (mSelkaStep + 1) % 3;
    if (mSelkaStep == 0)
        mSelkaX = (mSelkaX + kCanvasWidth) % kSheetWidth;
}

void SpaceAnimation::DrawSky(const Canvas& canvas, int32_t x0) const
{
    if (x0 == 0) {
        tk::BitBlt(canvas.window, 0, 0, kCanvasWidth, kCanvasHeight, canvas.space, 0, 0, tk::SRCCOPY);
    } else if (x0 < kCanvasWidth) {
        // The strip's tail fills the left x0 columns: at x0 = 100, strip columns 900 to 999 go to
        // 0 to 99 and columns 0 to 515 to the rest.
        tk::BitBlt(canvas.window, 0, 0, x0, kCanvasHeight, canvas.space, kStripWidth - x0, 0, tk::SRCCOPY);
        tk::BitBlt(canvas.window, x0, 0, kCanvasWidth - x0, kCanvasHeight, canvas.space, 0, 0, tk::SRCCOPY);
    } else {
        // From 616 on one piece suffices: at x0 = 700 it is strip columns 300 to 915.
        tk::BitBlt(canvas.window, 0, 0, kCanvasWidth, kCanvasHeight, canvas.space, kStripWidth - x0, 0,
                   tk::SRCCOPY);
    }
}

void SpaceAnimation::DrawTwinkle(tk::DrawingSurface& lines, int32_t bx, int32_t by) const
{
    lines.SetDrawWidth(2);
    lines.Line(bx, by + 2, bx + 5, by + 2, kTwinkleColor);
    lines.Line(bx + 2, by, bx + 2, by + 5, kTwinkleColor);
    lines.SetDrawWidth(1);
    lines.Line(bx, by + 2, bx + 5, by + 2, kWhite);
    lines.Line(bx + 2, by, bx + 2, by + 5, kWhite);
}

void SpaceAnimation::DrawShootingStar(tk::DrawingSurface& lines, int32_t bx, int32_t by)
{
    // Each tick draws one segment and skips an equal gap: with DX -20, a head at (300, 100) draws
    // to (280, 130) and moves on to (260, 160).
    if (m流星X != 0) {
        GlowLine(lines, m流星X, m流星Y, m流星X + m流星DX, m流星Y + 30);
        m流星X += 2 * m流星DX;
        m流星Y += 60;
        if (m流星Y > kCanvasHeight)
            m流星X = 0;
        return;
    }
    // A new star starts on about one draw in twelve and is first drawn on the next tick.
    if (NextScaled(12) == 6) {
        m流星X = bx;
        m流星Y = by;
        m流星DX = NextScaled(120, -60);
    }
}

void SpaceAnimation::DrawCharacter(const Canvas& canvas) const
{
    // The mask with SRCAND, then the frame with SRCINVERT, in one pass.
    character_.Blit(canvas.window, 0, 0, kCanvasWidth, kCanvasHeight, canvas.selka, mSelkaX, 0, canvas.selka, mSelkaX,
                    kCanvasHeight);
}

#pragma once
// The main window's picture: the starfield strip scrolling behind the character, a twinkle cross, now
// and then a shooting star, and the character cycling through the four frames of its sheet. One tick
// composes the canvas over three device contexts, then advances the state.

#include <cstdint>

#include "toolkit/drawing/drawing_surface.h"
#include "toolkit/drawing/masked_blitter.h"

class SpaceAnimation {
public:
    // The three device contexts of a tick and the surface whose line drawing lands in `window`
    // (its persistent drawing on). None may be null.
    struct Canvas {
        tk::HDC window = nullptr;        // the window's persistent bitmap, 616 x 400
        tk::HDC selka = nullptr;         // the character sheet: four frames over their masks
        tk::HDC space = nullptr;         // the sky strip, 1000 x 400, wrapping without a seam
        tk::DrawingSurface* lines = nullptr;
    };

    static constexpr int kCanvasWidth = 616;
    static constexpr int kCanvasHeight = 400;
    static constexpr int kStripWidth = 1000;
    static constexpr int kSheetWidth = 2464;
    static constexpr uint32_t kTwinkleColor = 0xF0AAD2;
    static constexpr uint32_t kWhite = 0xFFFFFF;

    // Draws the picture of the present state. `animate` is gアニメセルカ: with 0 the sky and the
    // character go back to their start and nothing random is drawn.
    void Compose(const Canvas& canvas, int32_t animate);
    // Draws the sky and the character of the present state, nothing random and no change of state:
    // the picture that stands until the next tick.
    void ComposeStill(const Canvas& canvas) const;
    // Moves the sky by `animate` pixels and the character on by one tick.
    void Advance(int32_t animate);

    // The state, all 0 at the start.
    int32_t mSpaceX = 0;      // sky offset 0..999: canvas column X shows strip column (X - mSpaceX) mod 1000
    int32_t mSelkaX = 0;      // left edge of the frame shown: 0, 616, 1232 or 1848
    int32_t mSelkaStep = 0;   // ticks since the frame last changed, 0..2
    int32_t m流星X = 0;       // head of the shooting star; 0: none under way
    int32_t m流星Y = 0;
    int32_t m流星DX = 0;      // half its x step per tick, -60..60

private:
    void DrawSky(const Canvas& canvas, int32_t x0) const;
    void DrawTwinkle(tk::DrawingSurface& lines, int32_t bx, int32_t by) const;
    void DrawShootingStar(tk::DrawingSurface& lines, int32_t bx, int32_t by);
    void DrawCharacter(const Canvas& canvas) const;

    mutable tk::MaskedBlitter character_;  // keeps the spans of the frames it has drawn
};

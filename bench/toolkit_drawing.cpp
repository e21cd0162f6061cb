// The toolkit's drawing primitives at the main window's size: BitBlt per raster operation, a short
// line and the Refresh of a shown 616 x 400 form, with their heap allocations.

#include <QApplication>

#include <benchmark/benchmark.h>

#include "toolkit/drawing/drawing_surface.h"
#include "support/malloc_counter.h"
#include "toolkit/forms/form.h"

namespace {

constexpr int kWidth = 616;
constexpr int kHeight = 400;

class CanvasForm : public tk::Form {
public:
    CanvasForm() : tk::Form(Style()) {}

private:
    static tk::FormStyle Style()
    {
        tk::FormStyle style;
        // The style takes sizes at 15 units to the pixel: 616 * 15 = 9240 wide, 400 * 15 = 6000
        // high.
        style.clientWidth = kWidth * 15;
        style.clientHeight = kHeight * 15;
        style.startPosition = tk::StartPosition::Manual;
        return style;
    }
    void BuildControls() override {}
};

void BM_BitBlt(benchmark::State& state)
{
    QImage destination(kWidth, kHeight, QImage::Format_RGB32);
    destination.fill(0x336699);
    // 1000 wide so that a blit of 616 columns from x = 384 ends exactly at the source's right
    // edge.
    QImage source(1000, kHeight, QImage::Format_RGB32);
    source.fill(0x99CC33);
    const auto operation = uint32_t(state.range(0));
    // The destination carries over between iterations: SRCINVERT flips its colour between 0x336699
    // and 0xAAAAAA, while SRCAND stays at 0x114411 after the first pass.
    for (auto _ : state) {
        tk::BitBlt(&destination, 0, 0, kWidth, kHeight, &source, 384, 0, operation);
        benchmark::DoNotOptimize(destination.constBits());
    }
}
BENCHMARK(BM_BitBlt)->Arg(tk::SRCCOPY)->Arg(tk::SRCAND)->Arg(tk::SRCINVERT)->Unit(benchmark::kMicrosecond);

// The character's two blits from a 2464 x 800 sheet (mask rows below the frames), as the main window
// draws them at each tick, with the sheet's window moving along.
void BM_MaskAndSpriteFromASheet(benchmark::State& state)
{
    QImage destination(kWidth, kHeight, QImage::Format_RGB32);
    destination.fill(0x336699);
    QImage sheet(4 * kWidth, 2 * kHeight, QImage::Format_RGB32);
    sheet.fill(0x99CC33);
    int frame = 0;
    for (auto _ : state) {
        const int sheetX = frame * kWidth;
        // The mask has to go first: SRCAND clears the pixels that the frame's SRCINVERT then
        // fills, and in the other order the mask would cut into the frame just drawn.
        tk::BitBlt(&destination, 0, 0, kWidth, kHeight, &sheet, sheetX, kHeight, tk::SRCAND);
        tk::BitBlt(&destination, 0, 0, kWidth, kHeight, &sheet, sheetX, 0, tk::SRCINVERT);
        frame = (frame + 1) % 4;
        benchmark::DoNotOptimize(destination.constBits());
    }
}
BENCHMARK(BM_MaskAndSpriteFromASheet)->Unit(benchmark::kMicrosecond);

void BM_LineOnTheShownForm(benchmark::State& state)
{
    CanvasForm form;
    form.Show();
    tk::DrawingSurface& surface = form.Surface();
    surface.SetAutoRedraw(true);
    surface.SetDrawWidth(2);
    // One line before counting starts, so that anything allocated only by the first line stays out
    // of the figure.
    surface.Line(100, 100, 105, 102, 0xF0AAD2);
    {
        // The inner block ends the counting before Unload, whose own allocations would otherwise
        // be charged to the lines.
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state)
            surface.Line(100, 100, 105, 102, 0xF0AAD2);
    }
    form.Unload();
}
BENCHMARK(BM_LineOnTheShownForm)->Unit(benchmark::kMicrosecond);

void BM_RefreshOfTheShownForm(benchmark::State& state)
{
    CanvasForm form;
    form.Show();
    tk::DrawingSurface& surface = form.Surface();
    surface.SetAutoRedraw(true);
    // A first refresh ahead of the counter keeps one-time set-up out of the allocations per
    // refresh.
    surface.Refresh();
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state)
            surface.Refresh();
    }
    form.Unload();
}
BENCHMARK(BM_RefreshOfTheShownForm)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed; an unset or
    // empty variable becomes "offscreen", and a given value is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

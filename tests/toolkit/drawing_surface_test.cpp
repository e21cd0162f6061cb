// Drawing: BitBlt, the masked blit, the persistent and the transient drawing, draw modes, lines, boxes, pictures.

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include "toolkit/drawing/drawing_surface.h"
#include "toolkit/drawing/masked_blitter.h"
#include "toolkit/drawing/vb_color.h"

namespace toolkit_test {
namespace {

// An RGB32 image reads back with alpha FF, which is what qRgb gives too, so pixels can be compared
// directly.
QImage Filled(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TEST(BitBlt, RasterOperationsCombineSourceAndDestination)
{
    struct Case {
        uint32_t operation;
        QRgb expected;
    };
    const QRgb destination = qRgb(0xF0, 0x0F, 0x55);
    const QRgb source = qRgb(0x3C, 0xFF, 0x0F);
    // Per channel, AND gives F0 & 3C = 30, 0F & FF = 0F and 55 & 0F = 05; exclusive or gives CC,
    // F0 and 5A.
    for (const Case& c : {Case{tk::SRCCOPY, source}, Case{tk::SRCAND, qRgb(0x30, 0x0F, 0x05)},
                          Case{tk::SRCINVERT, qRgb(0xCC, 0xF0, 0x5A)}}) {
        QImage to = Filled(4, 4, destination);
        QImage from = Filled(4, 4, source);
        // Covers pixels 1 and 2 in both directions. The corners (0, 0) and (3, 3) lie just outside
        // and must keep their colour.
        EXPECT_TRUE(tk::BitBlt(&to, 1, 1, 2, 2, &from, 0, 0, c.operation));
        EXPECT_EQ(to.pixel(1, 1), c.expected);
        EXPECT_EQ(to.pixel(2, 2), c.expected);
        EXPECT_EQ(to.pixel(0, 0), destination);
        EXPECT_EQ(to.pixel(3, 3), destination);
    }
}

// Rows long enough for the vectorised loop, with a tail, at odd offsets: every pixel as one by one.
TEST(BitBlt, WideRowsCombineEveryPixel)
{
    struct Case {
        uint32_t operation;
        QRgb (*combine)(QRgb source, QRgb destination);
    };
    // The reference for each operation, one pixel at a time. Exclusive or of two opaque pixels
    // clears the alpha, FF ^ FF = 00, so it is set again here.
    const Case cases[] = {
        {tk::SRCCOPY, [](QRgb s, QRgb) { return s; }},
        {tk::SRCAND, [](QRgb s, QRgb d) { return (s & d) | 0xFF000000u; }},
        {tk::SRCINVERT, [](QRgb s, QRgb d) { return (s ^ d) | 0xFF000000u; }},
    };
    // Spreads the position over all 24 colour bits, so that a pixel taken from the wrong place
    // shows. Two seeds keep source and destination different.
    const auto pattern = [](int width, int height, uint32_t seed) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, 0xFF000000u | ((uint32_t(x * 7919 + y * 104729) * seed) & 0xFFFFFFu));
        return image;
    };
    for (const Case& c : cases) {
        const QImage before = pattern(40, 5, 2654435761u);
        const QImage from = pattern(50, 6, 40503u);
        QImage to = before;
        // 29 pixels is no multiple of 4 or 8, which leaves a tail. The area ends at x 5 + 29 = 34
        // and y 2 + 3 = 5 in the 50 x 6 source, so nothing is clipped.
        ASSERT_TRUE(tk::BitBlt(&to, 3, 1, 29, 3, const_cast<QImage*>(&from), 5, 2, c.operation));
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                // The destination area is x 3 to 31 and y 1 to 3. Its source pixel is 5 - 3 = 2
                // further right and 2 - 1 = 1 further down; outside it nothing may change.
                const bool inside = x >= 3 && x < 32 && y >= 1 && y < 4;
                const QRgb expected =
                    inside ? c.combine(from.pixel(x + 2, y + 1), before.pixel(x, y)) : before.pixel(x, y);
                // Stops at the first wrong pixel instead of reporting hundreds.
                ASSERT_EQ(to.pixel(x, y), expected) << std::hex << c.operation << " at " << x << "," << y;
            }
        }
    }
}

TEST(BitBlt, MaskThenInvertLaysAFrameOverTheSky)
{
    // Mask black where the figure is opaque, white elsewhere; the frame is black where the mask is white.
    const QRgb sky = qRgb(0x66, 0x33, 0xCC);
    const QRgb figure = qRgb(0xFF, 0xC0, 0xE0);
    QImage canvas = Filled(2, 1, sky);
    // Row 0 is the frame and row 1 its mask; the left column holds the figure, the right column is
    // empty.
    QImage sheet(2, 2, QImage::Format_RGB32);
    sheet.setPixel(0, 0, figure);
    sheet.setPixel(1, 0, qRgb(0, 0, 0));
    sheet.setPixel(0, 1, qRgb(0, 0, 0));
    sheet.setPixel(1, 1, qRgb(255, 255, 255));
    // Left: sky & black is black, a hole for the figure. Right: sky & white stays sky.
    tk::BitBlt(&canvas, 0, 0, 2, 1, &sheet, 0, 1, tk::SRCAND);
    // Left: black ^ figure is the figure. Right: sky ^ black is still sky. In the opposite order
    // the mask would wipe out the figure.
    tk::BitBlt(&canvas, 0, 0, 2, 1, &sheet, 0, 0, tk::SRCINVERT);
    EXPECT_EQ(canvas.pixel(0, 0), figure);
    EXPECT_EQ(canvas.pixel(1, 0), sky);
}

TEST(BitBlt, ClipsToBothImages)
{
    struct Case {
        int x, y, width, height, sourceX, sourceY;
        QRect changed;  // in the destination
    };
    // The destination is 6 x 4 and the source 6 x 3. Clipping on one side moves the other along:
    // in the fourth case two columns and one row are missing from the source, so drawing begins at
    // (1 + 2, 1 + 1) = (3, 2) and 1 x 2 pixels remain.
    const std::vector<Case> cases = {
        {-2, -1, 4, 3, 0, 0, QRect(0, 0, 2, 2)},    // off the destination's top left
        {4, 3, 10, 10, 0, 0, QRect(4, 3, 2, 1)},    // past its bottom right
        {0, 0, 6, 4, 3, 0, QRect(0, 0, 3, 3)},      // past the source's right and bottom edges
        {1, 1, 3, 3, -2, -1, QRect(3, 2, 1, 2)},    // before the source's top left
        {0, 0, 0, 5, 0, 0, QRect()},                // empty
        {6, 0, 2, 2, 0, 0, QRect()},                // wholly outside
    };
    for (const Case& c : cases) {
        QImage to = Filled(6, 4, qRgb(0, 0, 0));
        QImage from = Filled(6, 3, qRgb(255, 255, 255));
        tk::BitBlt(&to, c.x, c.y, c.width, c.height, &from, c.sourceX, c.sourceY, tk::SRCCOPY);
        // White must appear exactly inside the expected area, so both missing and surplus pixels
        // fail. The empty QRect contains no point, which means no change at all.
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x)
                EXPECT_EQ(to.pixel(x, y) == qRgb(255, 255, 255), c.changed.contains(x, y))
                    << "case " << (&c - cases.data()) << " at " << x << "," << y;
    }
}

TEST(BitBlt, CopyWithinOneImageReadsTheSourceBeforeOverwritingIt)
{
    QImage strip(5, 1, QImage::Format_RGB32);
    for (int x = 0; x < 5; ++x)
        strip.setPixel(x, 0, qRgb(x, 0, 0));
    // Moves the strip one pixel to the right over itself. Copied naively from left to right, the
    // first pixel would spread to give 0 0 0 0 0; the right result is 0 0 1 2 3.
    tk::BitBlt(&strip, 1, 0, 4, 1, &strip, 0, 0, tk::SRCCOPY);
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(qRed(strip.pixel(x, 0)), x - 1);
}

TEST(BitBlt, RefusesUnknownOperationsAndMissingImages)
{
    QImage to = Filled(2, 2, qRgb(1, 2, 3));
    EXPECT_FALSE(tk::BitBlt(&to, 0, 0, 2, 2, &to, 0, 0, 0x00EE0086));  // SRCPAINT is not offered
    // A missing source is answered with false, as an unknown operation is.
    EXPECT_FALSE(tk::BitBlt(&to, 0, 0, 2, 2, nullptr, 0, 0, tk::SRCCOPY));
}

// A sheet of two rows of w x h: the picture on top, its mask below. The mask is white over the left
// third, black over the middle, grey over the right; the picture is black where the mask is white
// except at one pixel, and patterned elsewhere.
QImage SpriteSheet(int width, int height)
{
    QImage sheet(width, 2 * height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For width 30 this is 0 for x 0 to 9, 1 for 10 to 19 and 2 for 20 to 29.
            const int third = 3 * x / width;
            // The grey has a different mix of bits in each channel, so the mask must work bit by
            // bit and not as a mere yes or no.
            const QRgb mask = third == 0 ? qRgb(255, 255, 255) : third == 1 ? qRgb(0, 0, 0) : qRgb(0x80, 0x3C, 0xF0);
            const QRgb pattern = 0xFF000000u | ((uint32_t(x * 7919 + y * 104729) * 2654435761u) & 0xFFFFFFu);
            sheet.setPixel(x, height + y, mask);
            // The exception at (1, 1) has colour under a white mask. There the exclusive or alters
            // the destination, which a blit that just skips white mask pixels would miss.
            sheet.setPixel(x, y, third == 0 && !(x == 1 && y == 1) ? qRgb(0, 0, 0) : pattern);
        }
    }
    return sheet;
}

// Red grows with x and green with y, without overflow at the sizes used here: 31 * 5 = 155 and 9 *
// 9 = 81. Each pixel is thus unique and a shifted blit shows.
QImage Patterned(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 5, y * 9, 0x55));
    return image;
}

TEST(MaskedBlitter, LaysThePictureAsMaskThenInvertWould)
{
    struct Case {
        int x, y, width, height, sheetX;
    };
    const Case cases[] = {
        {0, 0, 30, 8, 0},     // the whole picture
        {3, 2, 30, 8, 0},     // past the canvas's bottom right
        {-4, -3, 30, 8, 0},   // off its top left
        {0, 0, 30, 8, 12},    // past the sheet's right edge
        {0, 0, 30, 8, -5},    // before its left edge
    };
    const QImage sheet = SpriteSheet(30, 8);
    // One blitter serves all the cases, so anything it keeps from one blit must not spoil the
    // next.
    tk::MaskedBlitter blitter;
    for (const Case& c : cases) {
        QImage expected = Patterned(32, 10);
        // The reference result in two steps: the mask from row 8 of the sheet, then the picture
        // from row 0.
        tk::BitBlt(&expected, c.x, c.y, c.width, c.height, const_cast<QImage*>(&sheet), c.sheetX, 8, tk::SRCAND);
        tk::BitBlt(&expected, c.x, c.y, c.width, c.height, const_cast<QImage*>(&sheet), c.sheetX, 0, tk::SRCINVERT);
        QImage canvas = Patterned(32, 10);
        EXPECT_TRUE(blitter.Blit(&canvas, c.x, c.y, c.width, c.height, const_cast<QImage*>(&sheet), c.sheetX, 0,
                                 const_cast<QImage*>(&sheet), c.sheetX, 8));
        EXPECT_EQ(canvas, expected) << "case " << (&c - cases);
    }
}

TEST(MaskedBlitter, SeesAChangeOfThePictureAndBlitsOntoItself)
{
    QImage sheet = SpriteSheet(30, 8);
    tk::MaskedBlitter blitter;
    QImage canvas = Patterned(30, 8);
    blitter.Blit(&canvas, 0, 0, 30, 8, &sheet, 0, 0, &sheet, 0, 8);
    // The same image object with new contents: a result remembered from the first blit would be
    // out of date.
    sheet.setPixel(4, 5, qRgb(0x12, 0x34, 0x56));   // where the picture was black under a white mask
    // Taken after the first blit, since the second one is laid over its result. At (4, 5) the mask
    // leaves 14 2D 55, and the exclusive or with 12 34 56 must give 06 19 03.
    QImage expected = canvas;
    tk::BitBlt(&expected, 0, 0, 30, 8, &sheet, 0, 8, tk::SRCAND);
    tk::BitBlt(&expected, 0, 0, 30, 8, &sheet, 0, 0, tk::SRCINVERT);
    blitter.Blit(&canvas, 0, 0, 30, 8, &sheet, 0, 0, &sheet, 0, 8);
    EXPECT_EQ(canvas, expected);

    QImage self = SpriteSheet(30, 8);
    QImage selfExpected = self;
    // The target rows 4 to 11 overlap the picture in rows 0 to 7 and the mask in rows 8 to 15. The
    // first step already changes picture rows that the second one reads, and the blitter has to
    // arrive at the same pixels.
    tk::BitBlt(&selfExpected, 0, 4, 30, 8, &selfExpected, 0, 8, tk::SRCAND);
    tk::BitBlt(&selfExpected, 0, 4, 30, 8, &selfExpected, 0, 0, tk::SRCINVERT);
    blitter.Blit(&self, 0, 4, 30, 8, &self, 0, 0, &self, 0, 8);
    EXPECT_EQ(self, selfExpected);
}

class SurfaceTest : public ::testing::Test {
protected:
    SurfaceTest() { surface.SetBackColor(0x000000); }
    // Declared before the surface that is built on it, so it is created first and destroyed last.
    QWidget view;
    tk::DrawingSurface surface{view, 20, 10};
};

TEST_F(SurfaceTest, TransientDrawingShowsAtOnceAndGoesAtRefresh)
{
    int shown = 0;
    QImage lastShown;
    // Called each time the visible picture changes. It keeps a copy, so that the last one shown
    // can be examined afterwards.
    surface.SetScreenObserver([&](const QImage& screen) {
        ++shown;
        lastShown = screen;
    });
    // Colours are given as blue, green, red from the high byte down: 0x0000FF is red. AutoRedraw
    // has not been turned on, so the box is transient.
    surface.FilledBox(0, 0, 3, 3, 0x0000FF);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(lastShown.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(surface.ScreenImage().pixel(1, 1), qRgb(255, 0, 0));
    // The transient box never reached the persistent image, which is why Refresh can bring back
    // black.
    EXPECT_EQ(surface.PersistentImage().pixel(1, 1), qRgb(0, 0, 0));

    surface.Refresh();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(surface.ScreenImage().pixel(1, 1), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, PersistentDrawingWaitsForRefreshAndSurvivesIt)
{
    surface.SetAutoRedraw(true);
    surface.FilledBox(0, 0, 3, 3, 0x00FF00);
    EXPECT_EQ(surface.PersistentImage().pixel(2, 2), qRgb(0, 255, 0));
    surface.SetAutoRedraw(false);
    surface.Line(0, 5, 10, 5, 0xFFFFFF);  // transient over the persistent drawing
    EXPECT_EQ(surface.ScreenImage().pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(surface.ScreenImage().pixel(4, 5), qRgb(255, 255, 255));
    // Rebuilds the screen from the persistent image: the green box stays and the white line goes.
    surface.Refresh();
    EXPECT_EQ(surface.ScreenImage().pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(surface.ScreenImage().pixel(4, 5), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, ClsClearsThePersistentImageOnlyWithAutoRedrawOn)
{
    surface.SetAutoRedraw(true);
    surface.FilledBox(0, 0, 19, 9, 0x123456);
    surface.SetAutoRedraw(false);
    surface.Line(0, 0, 5, 0, 0xFFFFFF);
    surface.Cls();
    // Cls with AutoRedraw off took away only the white line. The box below it shows again:
    // 0x123456 is red 56, green 34, blue 12.
    EXPECT_EQ(surface.ScreenImage().pixel(1, 0), qRgb(0x56, 0x34, 0x12));
    surface.SetAutoRedraw(true);
    surface.Cls();
    EXPECT_EQ(surface.PersistentImage().pixel(1, 0), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, DrawModesCopyOrAndAnd)
{
    struct Case {
        int mode;
        QRgb expected;
    };
    surface.SetAutoRedraw(true);
    // On F0 3C 0F with the pen 0F 0F 0F, copying gives the pen itself, merging is a bitwise or, FF
    // 3F 0F, and masking a bitwise and, 00 0C 0F.
    for (const Case& c : {Case{tk::vbCopyPen, qRgb(0x0F, 0x0F, 0x0F)}, Case{tk::vbMergePen, qRgb(0xFF, 0x3F, 0x0F)},
                          Case{tk::vbMaskPen, qRgb(0x00, 0x0C, 0x0F)}}) {
        // The mode stays set from the round before, so the background needs the copying mode again
        // or it would be mixed with the old picture.
        surface.SetDrawMode(tk::vbCopyPen);
        surface.FilledBox(0, 0, 19, 9, 0x0F3CF0);  // red F0, green 3C, blue 0F
        surface.SetDrawMode(c.mode);
        surface.FilledBox(2, 2, 4, 4, 0x0F0F0F);
        // A wider line is checked along with the box, since both have to obey the mode.
        surface.SetDrawWidth(2);
        surface.Line(10, 5, 15, 5, 0x0F0F0F);
        EXPECT_EQ(surface.PersistentImage().pixel(3, 3), c.expected) << c.mode;
        EXPECT_EQ(surface.PersistentImage().pixel(12, 5), c.expected) << c.mode;
        EXPECT_EQ(surface.PersistentImage().pixel(0, 0), qRgb(0xF0, 0x3C, 0x0F)) << c.mode;
    }
}

TEST_F(SurfaceTest, BoxesCoverBothCornersAndThinLinesLeaveOutTheirEndPoint)
{
    surface.SetAutoRedraw(true);
    surface.FilledBox(5, 4, 2, 1, 0xFFFFFF);  // corners in any order
    // A reference to the live image: the line drawn further down is read through it as well.
    const QImage& image = surface.PersistentImage();
    EXPECT_EQ(image.pixel(2, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 4), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(6, 4), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));

    // From 10 to 15 the pixels 10 to 14 are drawn, unlike the box, whose far corner is included.
    surface.Line(10, 8, 15, 8, 0x0000FF);
    EXPECT_EQ(image.pixel(10, 8), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(14, 8), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(15, 8), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, CircleDrawsAnOutline)
{
    surface.SetAutoRedraw(true);
    surface.Circle(10, 5, 4, 0xFFFFFF);
    const QImage& image = surface.PersistentImage();
    // The middle stays black, so the circle is not filled. The two points below lie on it, 4 to
    // the right and 4 up, and need only differ from black.
    EXPECT_EQ(image.pixel(10, 5), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(14, 5), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(10, 1), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, TwipsScaleRoundsToPixels)
{
    surface.SetAutoRedraw(true);
    // The scale is in pixels per unit: 15 units are pixel 1 and 45 are pixel 3, so the box covers
    // 1 to 3.
    surface.SetScale(1.0 / 15);
    surface.FilledBox(15, 15, 45, 45, 0xFFFFFF);
    const QImage& image = surface.PersistentImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(4, 4), qRgb(0, 0, 0));

    // Halves go to the even pixel: 6 / 12 = 0.5 is 0 and 18 / 12 = 1.5 is 2.
    surface.Cls();
    surface.SetScale(1.0 / 12);
    surface.FilledBox(6, 6, 18, 18, 0xFFFFFF);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, PaintPictureStretchesAFractionalSourceRectangle)
{
    // Red rises 0, 100, 200, 250 from column to column.
    QImage picture(4, 1, QImage::Format_RGB32);
    const int reds[] = {0, 100, 200, 250};
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 0, qRgb(reds[x], 0, 0));
    surface.SetAutoRedraw(true);
    // The source starts at 0.5 and takes half of column 0 and half of column 1, so red should lie
    // between 0 and 100. Whole columns would give one of those ends, and the bounds leave the
    // exact blend open.
    surface.PaintPicture(picture, 0, 0, 1, 1, 0.5, 0, 1, 1);
    surface.PaintPicture(picture, 1, 0, 1, 1, 1.5, 0, 1, 1);
    // Four columns become eight, at x 0 to 7 and y 2 to 3. Red must still rise from left to right,
    // and x 8 stays untouched.
    surface.PaintPicture(picture, 0, 2, 8, 2);  // the whole picture, stretched
    const QImage& image = surface.PersistentImage();
    EXPECT_GT(qRed(image.pixel(0, 0)), 10);   // not the whole-pixel column 0
    EXPECT_LE(qRed(image.pixel(0, 0)), 100);
    EXPECT_GT(qRed(image.pixel(1, 0)), 110);  // not the whole-pixel column 1
    EXPECT_LE(qRed(image.pixel(1, 0)), 200);
    EXPECT_LT(qRed(image.pixel(0, 3)), qRed(image.pixel(7, 3)));
    EXPECT_EQ(image.pixel(8, 3), qRgb(0, 0, 0));
}

TEST_F(SurfaceTest, BackColorClearsAndSystemButtonFaceIsThePalettesButtonColour)
{
    surface.SetAutoRedraw(true);
    surface.FilledBox(0, 0, 5, 5, 0xFFFFFF);
    // Setting the colour also clears the drawing, so the pixel inside the white box takes the new
    // colour.
    surface.SetBackColor(tk::vbButtonFace);
    EXPECT_EQ(QColor(surface.PersistentImage().pixel(1, 1)), QGuiApplication::palette().color(QPalette::Button));
    // The lower three bytes are blue FF, green D0 and red D0.
    surface.SetBackColor(0x02FFD0D0);  // palette-relative: the same colour
    EXPECT_EQ(surface.PersistentImage().pixel(1, 1), qRgb(0xD0, 0xD0, 0xFF));
}

TEST_F(SurfaceTest, ResizeKeepsTheDrawingAtTheTopLeft)
{
    surface.SetAutoRedraw(true);
    surface.FilledBox(0, 0, 1, 1, 0xFFFFFF);
    surface.Resize(30, 12);
    EXPECT_EQ(surface.PersistentImage().size(), QSize(30, 12));
    // The far corner of the box, still in place after growing from 20 x 10. The pixel at (25, 11)
    // lies in the added part and has the back colour.
    EXPECT_EQ(surface.PersistentImage().pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(surface.PersistentImage().pixel(25, 11), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace toolkit_test

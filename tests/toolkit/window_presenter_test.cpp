// A form's Refresh on the screen itself: offscreen (the suite) and on a real X display (the same
// tests run there through tools/on_display.sh).

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include "toolkit/drawing/drawing_surface.h"
#include "toolkit/forms/client_area.h"

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);

// A control that paints its square in green: all of it (opaque) or only its middle (see-through).
class GreenControl : public QWidget {
public:
    GreenControl(QWidget* parent, QRect geometry, bool opaque) : QWidget(parent), opaque_(opaque)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(opaque_ ? rect() : rect().adjusted(4, 4, -4, -4), QColor(kGreen));
    }

private:
    bool opaque_;
};

// Counts the paint events that a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A window whose client area (80 x 50 at 10, 10) holds a drawing and one control.
class PresentedWindow : public ::testing::Test {
protected:
    void Show(bool opaqueControl)
    {
        window.setGeometry(200, 200, 100, 70);
        control = new GreenControl(&view, QRect(50, 10, 20, 20), opaqueControl);
        Surface().SetAutoRedraw(true);
        Draw(0x00FF0000);   // blue
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(100);   // the window manager's first exposures, and Qt's first paint
    }
    tk::DrawingSurface& Surface() { return view.Surface(); }
    void Draw(uint32_t vbColor) { Surface().FilledBox(0, 0, 79, 49, vbColor); }
    QImage Screen() const
    {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRgb ScreenPixel(QPoint inView) const { return Screen().pixel(inView + view.pos()); }

    QWidget window;
    tk::ClientArea& view = *new tk::ClientArea(&window, QSize(80, 50));
    GreenControl* control = nullptr;
};

TEST_F(PresentedWindow, RefreshReachesTheScreenWithoutARepaintAndLeavesOpaqueControlsAsTheyAre)
{
    view.move(10, 10);
    Show(true);
    PaintCounter viewPaints(view);
    PaintCounter controlPaints(*control);
    Draw(0x000000FF);   // red
    Surface().Refresh();
    QTest::qWait(50);
    EXPECT_EQ(viewPaints.count, 0);
    EXPECT_EQ(controlPaints.count, 0);
    EXPECT_EQ(ScreenPixel({5, 5}), kRed);
    EXPECT_EQ(ScreenPixel({60, 20}), kGreen);
    EXPECT_EQ(ScreenPixel({79, 49}), kRed);

    // Drawing that no Refresh follows reaches the screen once the event loop is idle.
    Draw(0x00FF0000);
    QTest::qWait(50);
    EXPECT_EQ(ScreenPixel({5, 5}), kBlue);
    EXPECT_EQ(ScreenPixel({60, 20}), kGreen);
}

TEST_F(PresentedWindow, ASeeThroughControlOverThePictureLeavesTheRefreshToQt)
{
    view.move(10, 10);
    Show(false);
    PaintCounter viewPaints(view);
    Draw(0x000000FF);
    Surface().Refresh();
    EXPECT_GT(viewPaints.count, 0);
    EXPECT_EQ(ScreenPixel({5, 5}), kRed);
    EXPECT_EQ(ScreenPixel({51, 11}), kRed);    // the control's clear edge shows the picture
    EXPECT_EQ(ScreenPixel({60, 20}), kGreen);
}

// On X11 an uncovered window is repainted from what Qt holds for it, not drawn again.
TEST_F(PresentedWindow, AnExposureAfterARefreshShowsTheLatestPicture)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    view.move(10, 10);
    Show(true);
    Draw(0x000000FF);
    Surface().Refresh();
    PaintCounter viewPaints(view);
    xcb_clear_area(x11->connection(), 1, xcb_window_t(window.winId()), 0, 0, 0, 0);
    xcb_flush(x11->connection());
    QTest::qWait(100);
    EXPECT_EQ(viewPaints.count, 0);
    EXPECT_EQ(ScreenPixel({5, 5}), kRed);
    EXPECT_EQ(ScreenPixel({60, 20}), kGreen);
}

}  // namespace

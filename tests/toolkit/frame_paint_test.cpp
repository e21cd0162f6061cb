// A frame paints all its pixels: the form's drawing and Refresh around it leave the frame and its controls
// alone, and what shows through the gaps between its controls is the frame's own colour.

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

#include "toolkit/controls/controls.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit_test_form.h"

namespace toolkit_test {
namespace {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

using FramePaintTest = LoadedFormTest;

TEST_F(FramePaintTest, RefreshAroundAFrameRepaintsNeitherItNorItsControls)
{
    auto* frame = new tk::Frame(form);
    frame->Move(20, 20, 100, 20);
    frame->SetBackColor(0x0000FF);   // red
    auto* box = new tk::TextBox(*frame);
    box->Move(0, 0, 70 * 15, 18 * 15);   // one row of the frame below it stays uncovered
    auto* scroll = new tk::HScrollBar(*frame, 0, 2, 1);
    scroll->Move(70 * 15, 0, 30 * 15, 20 * 15);
    form.Show();
    QCoreApplication::processEvents();

    PaintCounter counter;
    for (QWidget* widget : {static_cast<QWidget*>(frame), static_cast<QWidget*>(box), static_cast<QWidget*>(scroll)})
        widget->installEventFilter(&counter);
    tk::DrawingSurface& surface = form.Surface();
    surface.SetAutoRedraw(true);
    surface.FilledBox(0, 0, 150, 80, 0x00FF00);
    surface.Refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    const QImage shot = form.Window()->grab().toImage();
    const auto pixelAt = [&](QWidget* widget, QPoint point) {
        return shot.pixel(widget->mapTo(form.Window(), point));
    };
    EXPECT_EQ(pixelAt(frame, QPoint(10, 19)), QColor(Qt::red).rgb());   // the gap below the text box
    EXPECT_EQ(pixelAt(form.Client(), QPoint(10, 10)), QColor(Qt::green).rgb());

    counter.paints = 0;   // grab() painted them
    box->SetText(QStringLiteral("1999/12/31"));   // the controls' own changes still show
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
}

TEST_F(FramePaintTest, RefreshPutsTheDrawingOnTheWindowAroundAFrame)
{
    form.AddMenu(QStringLiteral("&File"));   // the client area starts below the menu bar
    auto* frame = new tk::Frame(form);
    frame->Move(60, 30, 60, 40);
    form.Show();
    QCoreApplication::processEvents();
    QImage picture(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y * 2, (x + y) & 0xFF));
    tk::DrawingSurface& surface = form.Surface();
    surface.SetAutoRedraw(true);
    surface.PaintPicture(picture, 0, 0, 200, 100);
    surface.Refresh();

    // What the window shows (grab() would paint the client area anew).
    QWidget* client = form.Client();
    const QPoint corner = client->mapTo(form.Window(), QPoint(0, 0));
    ASSERT_GT(corner.y(), 0);
    const QImage shown = form.Window()
                             ->screen()
                             ->grabWindow(form.Window()->winId(), corner.x(), corner.y(), client->width(),
                                          client->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), picture.size());
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            wrong += !frame->geometry().contains(x, y) && shown.pixel(x, y) != picture.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace toolkit_test

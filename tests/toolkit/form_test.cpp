// Forms: life cycle, modal showing, events, geometry, keys.

#include <QApplication>
#include <QImage>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit_test_form.h"

namespace toolkit_test {
namespace {

using Log = std::vector<std::string>;

// Gives each test a known screen of 15 twips per pixel and 1024 x 768 pixels, the basis of the
// expected positions and sizes below. The screen and the start state are process-wide, so TearDown
// resets both to keep one test from leaking into the next.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override { tk::testing::SetScreen(15, 1024, 768); }
    void TearDown() override
    {
        tk::testing::ClearScreen();
        tk::testing::SetStartWindowState(tk::WindowState::Normal);
        // Unload leaves the window to Qt's deferred deletion. No event loop runs between tests, so
        // the pending deletions are delivered by hand here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Hide keeps the form loaded, so the second showing adds only "activate". The log is compared as a
// whole, which checks the order as well as the counts.
TEST_F(FormTest, FirstShowingLoadsThenResizesThenActivatesAndEveryShowingActivates)
{
    TestForm form;
    form.Show();
    EXPECT_EQ(form.log, (Log{"build", "load", "resize", "activate"}));
    form.Hide();
    form.Show();
    EXPECT_EQ(form.log, (Log{"build", "load", "resize", "activate", "activate"}));
    EXPECT_TRUE(form.Visible());
    form.Unload();
}

// Notes what the client area shows at its first paint.
class FirstPaint final : public QObject {
public:
    // The client widget must exist already, so the form has to be loaded before this object is
    // made.
    explicit FirstPaint(tk::Form& form) : form_(form) { form.Client()->installEventFilter(this); }
    QImage shown;

protected:
    // A filter runs before the widget handles the event, so the copy holds what the surface had
    // ready when the first paint began. The null check keeps later paints from replacing it, and
    // the deep copy keeps later drawing out of it.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && shown.isNull())
            shown = form_.Surface().ScreenImage().copy();
        // False passes the event on, so the client still paints normally.
        return false;
    }

private:
    tk::Form& form_;
};

TEST_F(FormTest, AWindowReachesTheScreenWithWhatItsActivationDrawsFirst)
{
    // Runs once with auto redraw off and once with it on, since drawing made during Activate must
    // be in the first paint either way.
    for (const bool transient : {true, false}) {
        SCOPED_TRACE(transient);
        TestForm form;
        form.Load();
        FirstPaint firstPaint(form);
        form.onActivate = [&] {
            form.Surface().SetAutoRedraw(!transient);
            form.Surface().FilledBox(0, 0, 199, 99, 0x0000FF);
            form.Surface().Refresh();
        };
        form.Show();
        ASSERT_FALSE(firstPaint.shown.isNull());
        // Surface colours have red in the low byte and QImage has it in the high byte, so 0x0000FF
        // drawn above reads back as 0xFF0000. The mask drops the alpha byte.
        EXPECT_EQ(firstPaint.shown.pixel(10, 10) & 0xFFFFFFu, 0xFF0000u);  // not the empty back colour
        form.Unload();
    }
}

// Show with an owner blocks until the dialog is hidden or unloaded. Only the owner's timer can end
// it here, so the test would hang if a modal show held up the owner's timers.
TEST_F(FormTest, ModalShowReturnsOnHideAndOnUnloadWhileTheOwnersTimerTicks)
{
    for (const bool unload : {false, true}) {
        TestForm owner;
        TestForm dialog;
        int ticks = 0;
        owner.build = [&](TestForm& f) {
            auto* timer = new tk::Timer(f, 1);
            timer->onTimer = [&] {
                // Equality makes the third tick alone act. Later ticks can still arrive before the
                // owner unloads, and they must not hide or unload the dialog again.
                if (++ticks == 3)
                    unload ? dialog.Unload() : dialog.Hide();
            };
            timer->SetEnabled(true);
        };
        owner.Show();
        dialog.Show(owner);
        EXPECT_GE(ticks, 3);
        EXPECT_FALSE(dialog.Visible());
        // A hidden dialog stays loaded with its modal window, while an unloaded one has no window
        // at all, hence the null check in the next line.
        EXPECT_EQ(dialog.Loaded(), !unload);
        EXPECT_TRUE(dialog.Window() == nullptr || dialog.Window()->isModal());
        owner.Unload();
    }
}

// The dialog is already hidden when Activate returns, and nothing later would end the show. Show
// must notice this by itself, or the test never gets past it.
TEST_F(FormTest, HandlerThatHidesInsideActivateEndsTheModalShowAtOnce)
{
    TestForm owner;
    TestForm dialog;
    dialog.onActivate = [&] { dialog.Hide(); };
    owner.Show();
    dialog.Show(owner);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(dialog.Loaded());
    owner.Unload();
}

TEST_F(FormTest, UnloadDestroysTheControlsAndTheNextUseLoadsAfresh)
{
    TestForm form;
    // A QPointer turns null when its object is destroyed, so the label can be checked after the
    // unload without touching freed memory. The build handler fills it again at the second load.
    QPointer<tk::Label> label;
    form.build = [&](TestForm& f) { label = new tk::Label(f, QStringLiteral("x")); };
    form.Show();
    const QPointer<QWidget> firstWindow = form.Window();
    form.Unload();
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(form.Window(), nullptr);
    // Window() is null as soon as Unload returns, but the widget itself lives until its deferred
    // deletion is delivered. Only then can the two pointers be expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstWindow.isNull());
    EXPECT_TRUE(label.isNull());
    form.Show();
    EXPECT_EQ(form.log, (Log{"build", "load", "resize", "activate", "unload", "build", "load", "resize", "activate"}));
    EXPECT_FALSE(label.isNull());
    form.Unload();
}

// The dialog is hidden but still loaded when its owner goes, and its window is destroyed along
// with the owner's. The form object outlives that window and must drop its state, or its next Show
// would use a dead widget.
TEST_F(FormTest, AnOwnedWindowDestroyedWithItsOwnerIsUnloadedAndLoadsAgain)
{
    TestForm owner;
    TestForm dialog;
    dialog.onActivate = [&] { dialog.Hide(); };
    owner.Show();
    dialog.Show(owner);
    owner.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_EQ(dialog.Window(), nullptr);
    // Without this the handler would hide the dialog again during the second showing.
    dialog.onActivate = nullptr;
    dialog.Show();
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "load"), 2);
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "unload"), 0);  // it had no say
    dialog.Unload();
}

// A non-zero value left in the handler's argument cancels the unload, and the form then stays both
// loaded and visible.
TEST_F(FormTest, CloseBoxUnloadsUnlessFormUnloadCancels)
{
    for (const int cancel : {0, 1}) {
        TestForm form;
        form.onUnload = [cancel](int& c) { c = cancel; };
        form.Show();
        form.Window()->close();
        EXPECT_EQ(form.Loaded(), cancel != 0);
        EXPECT_EQ(form.Visible(), cancel != 0);
        // The handler must go first, or it would cancel this clean-up too. In the round with 0 the
        // form is already unloaded, so Unload is also called on a form with nothing to unload.
        form.onUnload = nullptr;
        form.Unload();
    }
}

TEST_F(FormTest, UnloadStopsTheTimersAtOnce)
{
    TestForm form;
    tk::Timer* timer = nullptr;
    int ticks = 0;
    form.build = [&](TestForm& f) {
        timer = new tk::Timer(f, 1);
        timer->onTimer = [&] { ++ticks; };
        timer->SetEnabled(true);
    };
    form.Show();
    form.Unload();
    // Showing and unloading may let some ticks through, so the test compares against the count at
    // this point and not against zero.
    const int ticksAtUnload = ticks;
    QTest::qWait(20);
    EXPECT_EQ(ticks, ticksAtUnload);
}

TEST_F(FormTest, OuterGeometryCountsTheDesignDecorationsIn)
{
    struct Case {
        tk::BorderStyle border;
        bool menu;
        double width, height;  // twips
    };
    // The client is 9240 / 15 = 616 by 6000 / 15 = 400 pixels. Borders add 3 on each side, giving
    // 622 x 406; a title bar and a menu bar add 19 each to the height, giving 425 with the title
    // alone and 444 with both.
    for (const Case& c : {Case{tk::BorderStyle::FixedSingle, true, 622 * 15, 444 * 15},
                          Case{tk::BorderStyle::FixedDialog, false, 622 * 15, 425 * 15},
                          Case{tk::BorderStyle::NoTitleBar, false, 622 * 15, 406 * 15}}) {
        tk::FormStyle style = PixelStyle(9240, 6000);
        style.border = c.border;
        TestForm form(style);
        if (c.menu)
            form.build = [](TestForm& f) { f.AddMenu(QStringLiteral("&F"))->AddItem(QStringLiteral("&T")); };
        form.Load();
        EXPECT_EQ(form.Width(), c.width);
        EXPECT_EQ(form.Height(), c.height);
        EXPECT_EQ(form.ScaleWidth(), 616);
        EXPECT_EQ(form.ScaleHeight(), 400);
        EXPECT_EQ(form.Client()->size(), QSize(616, 400));
        // Move takes twips: 3015 / 15 = 201 and 2430 / 15 = 162 pixels. Left and Top give the
        // twips back unchanged.
        form.Move(3015, 2430);
        EXPECT_EQ(form.Window()->pos(), QPoint(201, 162));
        EXPECT_EQ(form.Left(), 3015);
        EXPECT_EQ(form.Top(), 2430);
        form.Unload();
    }
}

// The minimize button needs both minButton and a FixedSingle border: a FixedDialog shows none even
// when the style asks for it. The close button comes with the title bar.
TEST_F(FormTest, TitleBarsOfferOnlyTheDesignedButtons)
{
    struct Case {
        tk::BorderStyle border;
        bool minButton;
        bool titleBar, minimize;
    };
    for (const Case& c : {Case{tk::BorderStyle::FixedSingle, true, true, true},
                          Case{tk::BorderStyle::FixedSingle, false, true, false},
                          Case{tk::BorderStyle::FixedDialog, true, true, false},
                          Case{tk::BorderStyle::NoTitleBar, false, false, false}}) {
        tk::FormStyle style = PixelStyle();
        style.border = c.border;
        style.minButton = c.minButton;
        TestForm form(style);
        form.Show();
        const Qt::WindowFlags flags = form.Window()->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowTitleHint), c.titleBar);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.titleBar);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimize);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(form.Window()->minimumSize(), form.Window()->maximumSize());  // not resizable
        form.Unload();
    }
}

TEST_F(FormTest, AWindowWithoutTitleBarDrawsAThreePixelDialogFrame)
{
    tk::FormStyle style = PixelStyle(9240, 6000);
    style.border = tk::BorderStyle::NoTitleBar;
    style.backColor = 0x0000FF;  // red
    TestForm form(style);
    form.Show();
    EXPECT_TRUE(form.Window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.Window()->size(), QSize(622, 406));
    EXPECT_EQ(form.Client()->pos(), QPoint(3, 3));
    const QImage shot = form.Window()->grab().toImage();
    const QColor face = form.Window()->palette().color(QPalette::Button);
    // Column 2 is the innermost of the three frame columns, and the client begins at column 3. Row
    // 200 is about half way down, clear of the corners.
    EXPECT_EQ(shot.pixelColor(2, 200), face);  // the inner ring
    EXPECT_NE(shot.pixelColor(0, 200), shot.pixelColor(621, 200));  // light left, dark right
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(Qt::red));
    form.Unload();
}

TEST_F(FormTest, MoveWithASizeResizesTheClientAndRaisesResize)
{
    // The screen is set before the form is made. At 12 twips per pixel the designed client is 770
    // x 500, so the Move below really changes the size.
    tk::testing::SetScreen(12, 1280, 1024);
    TestForm form(PixelStyle(9240, 6000));
    form.build = [](TestForm& f) { f.AddMenu(QStringLiteral("&F")); };
    form.Load();
    // Drops the entries from loading, so that only what Move raises is left to compare.
    form.log.clear();
    // The height is title bar, menu bar and framed client: 19 + 19 + 406 = 444 pixels. The top of
    // -7995 twips is -666.25 pixels and lands on -666.
    form.Move(0, -7995, 622 * 12, (19 + 19 + 406) * 12);
    EXPECT_EQ(form.log, (Log{"resize"}));
    EXPECT_EQ(form.Client()->size(), QSize(616, 400));
    EXPECT_EQ(form.Surface().PersistentImage().size(), QSize(616, 400));
    EXPECT_EQ(form.Window()->pos(), QPoint(0, -666));
    form.Move(0, 0, 622 * 12, (19 + 19 + 406) * 12);
    EXPECT_EQ(form.log, (Log{"resize"}));  // same size: no second Resize
    form.Unload();
}

TEST_F(FormTest, FirstShowingAfterEachLoadCentresOnTheOwnerOrTheScreen)
{
    tk::FormStyle ownerStyle = PixelStyle(9240, 6000);
    ownerStyle.startPosition = tk::StartPosition::Manual;
    ownerStyle.left = 1500;
    ownerStyle.top = 750;
    TestForm owner(ownerStyle);  // outer 622 x 425 px at (100, 50)
    owner.Show();
    EXPECT_EQ(owner.Window()->pos(), QPoint(100, 50));

    TestForm centred(PixelStyle(3000, 1500));  // outer 206 x 125 px
    // Both showings of this form are modal, so each Activate handler has to end its own, by Hide
    // or Unload, for Show to return. With the numbers here the expected corner is (100 + 208, 50 +
    // 150) = (308, 200).
    centred.onActivate = [&] {
        EXPECT_EQ(centred.Window()->pos(), QPoint(100 + (622 - 206) / 2, 50 + (425 - 125) / 2));
        // Moved off the centre so that the second showing can tell a kept position from a fresh
        // centring. Hide leaves the form loaded, which is what keeps the position.
        centred.Window()->move(5, 5);
        centred.Hide();
    };
    centred.Show(owner);
    centred.onActivate = [&] {
        EXPECT_EQ(centred.Window()->pos(), QPoint(5, 5));  // not centred again while loaded
        centred.Unload();
    };
    centred.Show(owner);

    tk::FormStyle splashStyle = PixelStyle(6000, 1500);
    splashStyle.border = tk::BorderStyle::NoTitleBar;
    splashStyle.startPosition = tk::StartPosition::CenterScreen;
    TestForm splash(splashStyle);  // outer 406 x 106 px
    splash.Show();
    EXPECT_EQ(splash.Window()->pos(), QPoint((1024 - 406) / 2, (768 - 106) / 2));
    EXPECT_TRUE(splash.Window()->windowFlags() & Qt::FramelessWindowHint);
    splash.Unload();
    owner.Unload();
}

TEST_F(FormTest, WindowStateChangesRaiseResizeAlsoWhenTheUserMinimizes)
{
    TestForm form;
    form.Show();
    form.log.clear();
    form.SetWindowState(tk::WindowState::Minimized);
    EXPECT_EQ(form.State(), tk::WindowState::Minimized);
    // Setting the state the form already has raises no further Resize.
    form.SetWindowState(tk::WindowState::Minimized);
    EXPECT_EQ(form.log, (Log{"resize"}));
    form.SetWindowState(tk::WindowState::Normal);
    EXPECT_EQ(form.log, (Log{"resize", "resize"}));
    // This bypasses the form and changes the Qt window directly. The form has to learn of it from
    // the window's events, so they are processed before the state is read.
    form.Window()->setWindowState(Qt::WindowMinimized);  // as the user does
    QCoreApplication::processEvents();
    EXPECT_EQ(form.State(), tk::WindowState::Minimized);
    EXPECT_EQ(form.log, (Log{"resize", "resize", "resize"}));
    form.Unload();
}

TEST_F(FormTest, StartStateGoesToTheFirstFormShownModelessOnly)
{
    tk::testing::SetStartWindowState(tk::WindowState::Minimized);
    TestForm splash;
    TestForm second;
    tk::WindowState stateAtResize = tk::WindowState::Normal;
    // The handler runs twice, nested. The outer call stores Minimized and then restores the
    // window, which raises the inner Resize; that one stores Normal and stops there. Both come
    // before "activate".
    splash.onResize = [&] {
        stateAtResize = splash.State();
        if (splash.State() == tk::WindowState::Minimized)
            splash.SetWindowState(tk::WindowState::Normal);
    };
    splash.Show();
    QCoreApplication::processEvents();  // the window system's echoes of both states change nothing
    EXPECT_EQ(stateAtResize, tk::WindowState::Normal);  // the last Resize, raised by the handler itself
    EXPECT_EQ(splash.log, (Log{"build", "load", "resize", "resize", "activate"}));
    EXPECT_EQ(splash.State(), tk::WindowState::Normal);
    // The first showing has used up the start state, so this form opens in the normal one.
    second.Show();
    EXPECT_EQ(second.State(), tk::WindowState::Normal);
    second.Unload();
    splash.Unload();
}

// Setting the state loads the form without showing it, and the state is kept until Show applies
// it.
TEST_F(FormTest, SetWindowStateOnAnUnloadedFormLoadsItAndItShowsInThatState)
{
    TestForm form;
    form.SetWindowState(tk::WindowState::Minimized);
    EXPECT_TRUE(form.Loaded());
    EXPECT_FALSE(form.Visible());
    form.Show();
    EXPECT_TRUE(form.Window()->isMinimized());
    EXPECT_EQ(form.State(), tk::WindowState::Minimized);
    form.Unload();
}

TEST_F(FormTest, MousePointerAndPropertiesGoBackToTheirDesignAtEveryLoad)
{
    TestForm form;
    form.Show();
    form.SetMousePointer(tk::vbHourglass);
    form.SetCaption(QStringLiteral("other"));
    EXPECT_EQ(form.Window()->cursor().shape(), Qt::WaitCursor);
    form.SetMousePointer(tk::vbDefault);
    EXPECT_EQ(form.Window()->cursor().shape(), Qt::ArrowCursor);
    // Leaves a changed pointer and caption behind, so that the reload has something to put back.
    form.SetMousePointer(tk::vbHourglass);
    form.Unload();
    form.Load();
    EXPECT_EQ(form.MousePointer(), tk::vbDefault);
    EXPECT_EQ(form.Caption(), QStringLiteral("test"));
    form.Unload();
}

// EXPECT_EXIT runs the block in a process of its own. End must not return to the handler: if it
// did, Unload would finish and the block would exit with 3 instead of 0.
TEST_F(FormTest, EndStopsTheProcessAtOnceWithExitCodeZero)
{
    EXPECT_EXIT(
        {
            TestForm form;
            form.onUnload = [](int&) { tk::End(); };
            form.Show();
            form.Unload();
            std::fprintf(stderr, "still running\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace toolkit_test

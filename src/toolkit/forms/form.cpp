/*
 * Runs the life of a form: builds its window on demand, shows it modelessly or modally, places and
 * sizes it in twips, and tears it down, calling the form's handlers on the way. Methods that need
 * the window call Load first and then test the loaded flag, since a handler may have unloaded the
 * form meanwhile. A first showing raises Resize, then Activate. The window owns the widgets behind
 * client, layout and surface, so these pointers are cleared when it goes. Moves take effect with a
 * delay, so an asked position stands in for the real one until it is confirmed.
 */
#include "toolkit/forms/form.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

#include "toolkit/forms/client_area.h"
#include "toolkit/drawing/font_substitutes.h"
#include "toolkit/forms/form_window.h"
#include "toolkit/forms/key_router.h"
#include "toolkit/controls/label.h"
#include "toolkit/forms/menu.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/forms/start_window_state.h"
#include "toolkit/forms/window_exposure.h"
#include "toolkit/controls/timer.h"
#include "toolkit/runtime/vb_math.h"

namespace tk {
namespace {

// Window decorations at 96 dpi, in pixels: they count in the outer geometry.
constexpr int kBorder = 3;
constexpr int kCaption = 19;
constexpr int kMenuBar = 19;
// How long a position asked of the window system stands for the window's own before it confirms.
constexpr int kMoveConfirmWaitMs = 2000;

// Never below 1, because the results are used as divisors.
int TwipsPerPixel()
{
    return std::max(Screen::TwipsPerPixelX(), 1);
}

int ToPixels(double twips)
{
    return RoundHalfEven(twips / TwipsPerPixel());
}

// isVisibleTo asks whether the widget would show if the window did, so this also works before the
// window is shown, as RestoreFocus needs.
bool CanTakeFocus(const QWidget* widget, const QWidget* window)
{
    return widget && widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) &&
           widget->isVisibleTo(window) && widget->isEnabled();
}

// Like CanTakeFocus but without the focus policy: a button that Tab skips can still be the default
// or cancel button.
bool Usable(const QWidget* button, const QWidget* window)
{
    return button && button->window() == window && button->isVisibleTo(window) && button->isEnabled();
}

}  // namespace

// The state of one form. It outlives the window: style and outerPixels answer for the geometry
// while the form is not loaded, and a later load builds a new window from style.
struct Form::Private {
    explicit Private(FormStyle formStyle) : style(std::move(formStyle)) {}

    FormStyle style;
    QPointer<FormWindow> window;
    FormWindow* windowIdentity = nullptr;  // to recognise the window when Qt destroys it
    QMetaObject::Connection windowDestroyed;
    ClientArea* client = nullptr;
    QMenuBar* menuBar = nullptr;
    QVBoxLayout* layout = nullptr;
    DrawingSurface* surface = nullptr;  // the client area's
    QPointer<QEventLoop> modalLoop;

    bool loaded = false;
    bool firstShowingPending = false;  // the first showing after a load centres and raises Resize
    QSize clientPixels;
    QPoint outerPixels;  // outer top-left when not loaded
    // A window on the screen moves once the window manager has done it: till then (or for a while
    // at most, should it choose another place) the position asked for is the window's.
    std::optional<QPoint> askedPosition;
    QElapsedTimer askedAt;
    std::optional<QPoint> placement;  // where the first showing centres the window, till it is framed

    // Run-time properties, back to their designed values at every load.
    WindowState state = WindowState::Normal;
    // Set while this class itself changes the window's state, so that OnQtWindowState does not
    // raise a Resize of its own for it.
    bool applyingState = false;
    int mousePointer = vbDefault;
    bool keyPreview = false;
    uint32_t backColor = 0x8000000F;
    QPointer<QWidget> lastFocus;  // the control that had the focus when the window was hidden
    QPointer<PictureButton> defaultButton;
    QPointer<PictureButton> cancelButton;
    std::vector<QPointer<QWidget>> tabOrder;
};

Form::Form(FormStyle style) : d_(std::make_unique<Private>(std::move(style)))
{
    // A fixed 15 twips per pixel, so that constructing a form asks nothing of the screen.
    // CreateWindow computes the position again with the screen's ratio.
    d_->outerPixels = QPoint(RoundHalfEven(d_->style.left / 15.0), RoundHalfEven(d_->style.top / 15.0));
}

Form::~Form()
{
    // Disconnected first: the handler for the window's destruction uses this form's members, and
    // deleting the window below would call it.
    QObject::disconnect(d_->windowDestroyed);
    if (d_->window) {
        d_->window->Detach();
        if (QCoreApplication::instance())
            delete d_->window.data();
    }
}

// ---- life cycle ----------------------------------------------------------------------------

void Form::Load()
{
    if (d_->loaded)
        return;
    CreateWindow();
    // Set before the controls are built, because methods such as AddMenu and SetFont call Load
    // themselves; with the flag set they return from it at once and do not start a second load.
    d_->loaded = true;
    d_->firstShowingPending = true;
    BuildControls();
    // BuildControls may have unloaded the form, and then there is no window for the tab order or
    // Form_Load to work on.
    if (!d_->loaded)
        return;
    ApplyTabOrder();
    Form_Load();
}

void Form::CreateWindow()
{
    FontSubstitutes::Install();
    KeyRouter::Install();
    const FormStyle& style = d_->style;
    d_->state = WindowState::Normal;
    d_->mousePointer = vbDefault;
    d_->keyPreview = style.keyPreview;
    d_->backColor = style.backColor;
    d_->lastFocus.clear();
    d_->defaultButton.clear();
    d_->cancelButton.clear();
    d_->tabOrder.clear();
    d_->clientPixels = QSize(std::max(ToPixels(style.clientWidth), 1), std::max(ToPixels(style.clientHeight), 1));
    d_->outerPixels = QPoint(ToPixels(style.left), ToPixels(style.top));

    auto* window = new FormWindow(*this);
    d_->window = window;
    d_->windowIdentity = window;
    // QPointers to the window are already null when this signal comes, so the plain address tells
    // whether it is still the form's current window. A window that was released and replaced must
    // not clear the state of its successor.
    d_->windowDestroyed = QObject::connect(window, &QObject::destroyed, [this, window] {
        // Destroyed with its owner's window: the form is unloaded without further events.
        if (d_->windowIdentity != window)
            return;
        d_->loaded = false;
        d_->windowIdentity = nullptr;
        d_->client = nullptr;
        d_->menuBar = nullptr;
        d_->layout = nullptr;
        d_->surface = nullptr;
        EndModalLoop();
    });
    window->setWindowTitle(style.caption);
    window->setFont(FontSubstitutes::Make(QStringLiteral("ＭＳ Ｐゴシック"), 9, false));
    d_->layout = new QVBoxLayout(window);
    d_->layout->setContentsMargins(0, 0, 0, 0);
    d_->layout->setSpacing(0);
    // The window takes its size from its contents: a new fixed size of the client area, or an
    // added menu bar, resizes it without a further call.
    d_->layout->setSizeConstraint(QLayout::SetFixedSize);
    d_->client = new ClientArea(window, d_->clientPixels);
    d_->layout->addWidget(d_->client);
    d_->menuBar = nullptr;
    d_->surface = &d_->client->Surface();
    d_->surface->SetScale(PixelsPerUnit());
    d_->surface->SetBackColor(d_->backColor);
    ApplyWindowFlags(nullptr);
    MoveFrame(d_->outerPixels);
}

// Takes the top left corner of the frame, not of the client area. Every move by the form goes
// through here, so that FramePosition can answer with the new place at once.
void Form::MoveFrame(QPoint position)
{
    FormWindow* window = d_->window;
    QWindow* handle = window->windowHandle();
    if (handle && window->testAttribute(Qt::WA_WState_Created)) {
        // Framed: place the client area, as the widget keeps it. Not framed yet: the window manager
        // puts the frame it adds there.
        const QMargins frame = handle->frameMargins();
        if (frame.isNull())
            handle->setFramePosition(position);
        else
            window->setGeometry(QRect(position + QPoint(frame.left(), frame.top()), window->size()));
        d_->askedPosition = position;
        d_->askedAt.start();
    } else {
        // Without a native window nothing has to confirm the move: pos() gives the new place at
        // once.
        window->move(position);
        d_->askedPosition.reset();
    }
}

QPoint Form::FramePosition() const
{
    if (!d_->window)
        return d_->outerPixels;
    // Once the wait is over, the reported place counts even if it differs from the one asked for.
    if (d_->askedPosition && d_->askedAt.elapsed() < kMoveConfirmWaitMs)
        return *d_->askedPosition;
    return ReportedFramePosition();
}

QPoint Form::ReportedFramePosition() const
{
    const FormWindow* window = d_->window;
    const QWindow* handle = window->windowHandle();
    return handle && window->testAttribute(Qt::WA_WState_Created) ? handle->framePosition() : window->pos();
}

// Only a report of the very place asked for ends the wait. Places passed on the way, or reports
// from before the request, leave it running.
void Form::OnWindowMoved()
{
    if (d_->askedPosition && ReportedFramePosition() == *d_->askedPosition)
        d_->askedPosition.reset();
}

void Form::SettlePlacement()
{
    // Shown before the window manager framed it, a window with a title bar took the place as its
    // client area's: once it is on the screen, its frame goes there.
    const std::optional<QPoint> placement = std::exchange(d_->placement, std::nullopt);
    if (!placement || d_->style.border == BorderStyle::NoTitleBar)
        return;
    WaitUntilOnScreen(*d_->window);
    const FormWindow* window = d_->window;
    // Acts only if the client area sits exactly where the frame should be. For a placement of
    // (757, 377), a client area there means that the frame lies further up and left. A window that
    // has since moved elsewhere matches neither place and is left alone.
    if (d_->loaded && window && window->isVisible() && ReportedFramePosition() != *placement &&
        window->geometry().topLeft() == *placement)
        MoveFrame(*placement);
}

void Form::ReleaseWindow()
{
    FormWindow* window = d_->window;
    if (!window)
        return;
    // Read while the window still exists, so that Left and Top keep answering after the unload.
    d_->outerPixels = FramePosition();
    d_->askedPosition.reset();
    d_->placement.reset();
    // The window is deleted later, perhaps after a new load; its end must not reach this form any
    // more.
    QObject::disconnect(d_->windowDestroyed);
    d_->windowIdentity = nullptr;
    window->Detach();
    window->hide();
    // Timers stop at once; the widgets go when the handler that unloaded them has returned.
    for (Timer* timer : window->findChildren<Timer*>())
        timer->SetEnabled(false);
    window->deleteLater();
    d_->window.clear();
    d_->client = nullptr;
    d_->menuBar = nullptr;
    d_->layout = nullptr;
    d_->surface = nullptr;
}

void Form::Show()
{
    // Loading runs Form_Load, which may unload the form again, so there may be nothing to show.
    Load();
    if (!d_->loaded)
        return;
    if (Visible()) {
        d_->window->raise();
        d_->window->activateWindow();
        return;
    }
    ShowWindow(false, nullptr);
}

// Shows the form modally and returns when it is hidden, unloaded or destroyed, each of which ends
// the loop. A form that is already visible is left as it is, and the call returns at once.
void Form::Show(Form& owner)
{
    Load();
    if (!d_->loaded || Visible())
        return;
    QWidget* ownerWindow = owner.Window();
    ShowWindow(true, ownerWindow);
    // Resize or Activate may have hidden or unloaded the form. No loop existed then for
    // EndModalLoop to stop, so one started now would have nothing to end it.
    if (!d_->loaded || !Visible())
        return;
    QEventLoop loop;
    d_->modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
}

// The order matters: flags and modality are set while the window is hidden, then come place and
// focus, the showing itself, Resize at the first showing and Activate. After each handler the
// window is compared with the one at the start, since a handler may unload the form and load it
// again with a new window.
void Form::ShowWindow(bool modal, QWidget* ownerWindow)
{
    FormWindow* window = d_->window;
    if (!modal) {
        // Only a modeless showing takes the requested start state; a modal one leaves it
        // untouched. Normal means no request, so a state set earlier by the form stands.
        const WindowState requested = TakeStartWindowState();
        if (requested != WindowState::Normal)
            d_->state = requested;
    }
    ApplyWindowFlags(ownerWindow);
    window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    const bool firstShowing = d_->firstShowingPending;
    if (firstShowing)
        PlaceAtFirstShowing(ownerWindow);
    RestoreFocus();
    d_->applyingState = true;
    if (d_->state == WindowState::Minimized)
        window->showMinimized();
    else
        window->show();
    d_->applyingState = false;
    // The window system shows the window only once events are next processed: what the first
    // Resize draws is there in its first frame.
    if (firstShowing) {
        // Cleared before the handler runs, so that a showing from within Form_Resize does not
        // count as the first again.
        d_->firstShowingPending = false;
        RaiseResize();
        if (!d_->loaded || d_->window != window)
            return;
    }
    if (!window->isVisible())
        return;
    // Activate runs before the window system has put the window on the screen: its first drawing
    // meant to be seen at once waits for that, so that the window appears with that drawing.
    Form_Activate();
    if (!d_->loaded || d_->window != window)
        return;
    // A modeless showing returns with the window on the screen (a modal one waits in its loop); at
    // the first, the window manager frames and maps it, and activates it once it has.
    if (!modal && firstShowing)
        WaitUntilActive(*window);
    else if (!modal)
        WaitUntilOnScreen(*window);
    if (firstShowing)
        SettlePlacement();
}

// Tries the window's present focus widget, then the control that had the focus at the last Hide,
// then the first suitable one in the tab order. If none can take the focus, nothing changes.
void Form::RestoreFocus()
{
    FormWindow* window = d_->window;
    QWidget* focus = window->focusWidget();
    if (!CanTakeFocus(focus, window))
        focus = CanTakeFocus(d_->lastFocus, window) ? d_->lastFocus.data() : nullptr;
    for (auto it = d_->tabOrder.begin(); !focus && it != d_->tabOrder.end(); ++it) {
        if (CanTakeFocus(*it, window))
            focus = *it;
    }
    if (focus && focus != window->focusWidget())
        focus->setFocus(Qt::OtherFocusReason);
}

void Form::ApplyWindowFlags(QWidget* ownerWindow)
{
    FormWindow* window = d_->window;
    const FormStyle& style = d_->style;
    Qt::WindowFlags flags = ownerWindow ? Qt::Dialog : Qt::Window;
    const bool noTitleBar = style.border == BorderStyle::NoTitleBar;
    window->SetDrawnFrame(noTitleBar);
    // Without a title bar the window draws its own frame, and the margins keep the client area off
    // it. The 3 pixels on each side match what Width and Height count for the border.
    d_->layout->setContentsMargins(noTitleBar ? QMargins(kBorder, kBorder, kBorder, kBorder) : QMargins());
    if (noTitleBar) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style.border == BorderStyle::FixedSingle && style.minButton)
            flags |= Qt::WindowMinimizeButtonHint;
    }
    // setParent hides the window and gives up its place, so it is called only when owner or flags
    // really change, and the position is carried across it.
    if (window->parentWidget() == ownerWindow && window->windowFlags() == flags)
        return;
    const QPoint position = FramePosition();
    window->setParent(ownerWindow, flags);
    MoveFrame(position);
}

// Centres the outer frame, border and title bar included, on the screen or the owner. A form to be
// centred on its owner but shown without one goes to the middle of the screen.
void Form::PlaceAtFirstShowing(QWidget* ownerWindow)
{
    const StartPosition start = d_->style.startPosition;
    if (start == StartPosition::Manual)
        return;
    const QSize outer(RoundHalfEven(Width() / TwipsPerPixel()), RoundHalfEven(Height() / TwipsPerPixel()));
    QRect area(0, 0, RoundHalfEven(Screen::Width() / TwipsPerPixel()), RoundHalfEven(Screen::Height() / TwipsPerPixel()));
    if (start == StartPosition::CenterOwner && ownerWindow) {
        const auto* ownerForm = qobject_cast<FormWindow*>(ownerWindow);
        Form* owner = ownerForm ? ownerForm->OwningForm() : nullptr;
        if (owner) {
            // A form as owner is asked for its own position, since a move of its window may not
            // have been confirmed yet.
            area = QRect(owner->FramePosition(),
                         QSize(RoundHalfEven(owner->Width() / TwipsPerPixel()), RoundHalfEven(owner->Height() / TwipsPerPixel())));
        } else {
            area = ownerWindow->frameGeometry();
        }
    }
    // On a 1920 x 1080 screen a frame of 406 x 325 goes to x = (1920 - 406) / 2 = 757 and y =
    // (1080 - 325) / 2 = 377, the half pixel being dropped.
    d_->placement = QPoint(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    MoveFrame(*d_->placement);
}

// Hiding a form that is not loaded loads it, so Form_Load runs without a showing. The form stays
// loaded afterwards, and a modal Show returns.
void Form::Hide()
{
    if (!d_->loaded)
        Load();
    if (!d_->loaded)
        return;
    // Noted before hiding, for RestoreFocus to use at the next showing.
    d_->lastFocus = d_->window->focusWidget();
    d_->window->hide();
    EndModalLoop();
}

// Form_Unload can keep the form by setting cancel to anything but 0. The flag is tested again
// afterwards because the handler may itself have brought about the unload.
void Form::Unload()
{
    if (!d_->loaded)
        return;
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0 || !d_->loaded)
        return;
    // Cleared before the window is hidden, so that events from the hiding raise no more handlers
    // that depend on it.
    d_->loaded = false;
    ReleaseWindow();
    EndModalLoop();
}

void Form::EndModalLoop()
{
    // exit only asks the loop to stop; the modal Show returns once control is back in the loop.
    if (d_->modalLoop)
        d_->modalLoop->exit();
    d_->modalLoop.clear();
}

void Form::OnWindowClosing()
{
    Unload();
}

bool Form::Loaded() const
{
    return d_->loaded;
}

bool Form::Visible() const
{
    return d_->loaded && d_->window && d_->window->isVisible();
}

// ---- geometry -------------------------------------------------------------------------------

int Form::DecorationHeight() const
{
    const bool titleBar = d_->style.border != BorderStyle::NoTitleBar;
    // With title bar and menu this is 6 + 19 + 19 = 44 pixels, with a title bar alone 25. These
    // are fixed figures, whatever frame the window manager really draws.
    return 2 * kBorder + (titleBar ? kCaption : 0) + (d_->menuBar ? kMenuBar : 0);
}

double Form::Left() const
{
    return double(FramePosition().x()) * TwipsPerPixel();
}

double Form::Top() const
{
    return double(FramePosition().y()) * TwipsPerPixel();
}

double Form::Width() const
{
    const int clientWidth = d_->loaded ? d_->clientPixels.width() : ToPixels(d_->style.clientWidth);
    return double(clientWidth + 2 * kBorder) * TwipsPerPixel();
}

double Form::Height() const
{
    // Before a load the designed size answers. A client height of 300 pixels with a title bar and
    // no menu gives 325 pixels, or 4875 twips at 15 per pixel.
    const int clientHeight = d_->loaded ? d_->clientPixels.height() : ToPixels(d_->style.clientHeight);
    return double(clientHeight + DecorationHeight()) * TwipsPerPixel();
}

void Form::Move(double left, double top)
{
    Load();
    if (!d_->loaded)
        return;
    d_->placement.reset();  // the window's own place from now on
    MoveFrame(QPoint(ToPixels(left), ToPixels(top)));
}

void Form::Move(double left, double top, double width, double height)
{
    Load();
    if (!d_->loaded)
        return;
    d_->placement.reset();  // the window's own place from now on
    MoveFrame(QPoint(ToPixels(left), ToPixels(top)));
    // The size given is the outer one: 6090 twips at 15 per pixel are 406 pixels, less 6 for the
    // borders, which leaves a client width of 400.
    ResizeClient(ToPixels(width) - 2 * kBorder, ToPixels(height) - DecorationHeight());
}

void Form::ResizeClient(int widthPixels, int heightPixels)
{
    const QSize size(std::max(widthPixels, 1), std::max(heightPixels, 1));
    // An unchanged size raises no Resize, so a Form_Resize that sets the same size again does not
    // go round in circles.
    if (size == d_->clientPixels)
        return;
    // The stored size, the widget and the drawing surface all change before Form_Resize runs, so
    // the handler reads the new ScaleWidth and draws on an image of the new size.
    d_->clientPixels = size;
    d_->client->setFixedSize(size);
    d_->surface->Resize(size.width(), size.height());
    RaiseResize();
}

double Form::ScaleWidth() const
{
    const int pixels = d_->loaded ? d_->clientPixels.width() : ToPixels(d_->style.clientWidth);
    // A client width of 400 pixels is 400 in pixel mode and 6000 in twips at 15 per pixel.
    return pixels / PixelsPerUnit();
}

double Form::ScaleHeight() const
{
    const int pixels = d_->loaded ? d_->clientPixels.height() : ToPixels(d_->style.clientHeight);
    return pixels / PixelsPerUnit();
}

double Form::PixelsPerUnit() const
{
    // Every scale mode other than Pixels is treated as twips. The drawing surface gets the same
    // factor, so drawing coordinates and ScaleWidth agree.
    return d_->style.scaleMode == ScaleMode::Pixels ? 1.0 : 1.0 / TwipsPerPixel();
}

// ---- window state and looks ------------------------------------------------------------------

WindowState Form::State() const
{
    return d_->state;
}

void Form::SetWindowState(WindowState state)
{
    Load();
    if (!d_->loaded || state == d_->state)
        return;
    d_->state = state;
    // While the window is hidden the state is only stored, and ShowWindow applies it later. Resize
    // is raised in both cases.
    if (d_->window->isVisible()) {
        d_->applyingState = true;
        if (state == WindowState::Minimized)
            d_->window->showMinimized();
        else
            d_->window->showNormal();
        d_->applyingState = false;
    }
    RaiseResize();
}

void Form::OnQtWindowState(Qt::WindowStates states)
{
    if (d_->applyingState || !d_->loaded)
        return;
    // Qt can report minimised and maximised together, for a maximised window that was minimised;
    // minimised then wins.
    const WindowState state = (states & Qt::WindowMinimized)   ? WindowState::Minimized
                              : (states & Qt::WindowMaximized) ? WindowState::Maximized
                                                               : WindowState::Normal;
    // A late report of a state that the form set itself ends here, so Resize is not raised twice
    // for it.
    if (state == d_->state)
        return;
    d_->state = state;
    RaiseResize();
}

void Form::RaiseResize()
{
    if (d_->loaded)
        Form_Resize();
}

void Form::SetMousePointer(int pointer)
{
    Load();
    if (!d_->loaded)
        return;
    // The value is kept for MousePointer to return, though the hourglass alone has a cursor of its
    // own here; every other value shows the inherited cursor.
    d_->mousePointer = pointer;
    if (pointer == vbHourglass)
        d_->window->setCursor(Qt::WaitCursor);
    else
        d_->window->unsetCursor();
}

int Form::MousePointer() const
{
    return d_->mousePointer;
}

QString Form::Caption() const
{
    return d_->window ? d_->window->windowTitle() : d_->style.caption;
}

void Form::SetCaption(const QString& caption)
{
    Load();
    if (d_->loaded)
        d_->window->setWindowTitle(caption);
}

void Form::SetIcon(const QIcon& icon)
{
    Load();
    if (d_->loaded)
        d_->window->setWindowIcon(icon);
}

void Form::SetBackColor(uint32_t vbColor)
{
    Load();
    if (!d_->loaded)
        return;
    d_->backColor = vbColor;
    d_->surface->SetBackColor(vbColor);
}

uint32_t Form::BackColor() const
{
    return d_->backColor;
}

DrawingSurface& Form::Surface()
{
    Load();
    return *d_->surface;
}

// ---- focus and keys --------------------------------------------------------------------------

void Form::SetTabOrder(std::initializer_list<QWidget*> order)
{
    // Labels belong in this list too: ApplyTabOrder passes over them, but NextFocusableAfter
    // starts from them to find the control that an access key leads to.
    d_->tabOrder.assign(order.begin(), order.end());
    ApplyTabOrder();
}

void Form::ApplyTabOrder()
{
    QWidget* previous = nullptr;
    for (const auto& widget : d_->tabOrder) {
        // An entry turns null when its control is destroyed. For A, a label, B and C, the calls
        // link A to B and B to C.
        if (!widget || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

QWidget* Form::ActiveControl() const
{
    return d_->window ? d_->window->focusWidget() : nullptr;
}

void Form::SetDefaultButton(PictureButton* button)
{
    d_->defaultButton = button;
}

void Form::SetCancelButton(PictureButton* button)
{
    d_->cancelButton = button;
}

PictureButton* Form::DefaultButton() const
{
    return d_->defaultButton;
}

void Form::SetKeyPreview(bool on)
{
    d_->keyPreview = on;
}

// True means that the key was used up. The form's own handler comes first, then access keys with
// Alt, then Enter, then Escape.
bool Form::OnKeyPress(int keyCode, int shift, int qtKey, Qt::KeyboardModifiers modifiers)
{
    const QPointer<FormWindow> window = d_->window;
    if (d_->keyPreview && keyCode != 0) {
        Form_KeyDown(keyCode, shift);
        // Form_KeyDown may have unloaded the form; the steps below would then press buttons of a
        // window that is going away.
        if (!d_->loaded || !window || d_->window != window)
            return false;
    }
    if ((modifiers & Qt::AltModifier) && keyCode >= '0' && keyCode <= 'Z' && PressAccessKey(QChar(keyCode)))
        return true;
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        auto* focused = qobject_cast<PictureButton*>(window->focusWidget());
        // A usable focused button takes Enter before the default button does.
        PictureButton* button = Usable(focused, window) ? focused : d_->defaultButton.data();
        if (Usable(button, window)) {
            button->Press();
            return true;
        }
    }
    if (qtKey == Qt::Key_Escape && Usable(d_->cancelButton, window)) {
        d_->cancelButton->Press();
        return true;
    }
    return false;
}

// Expects a capital letter or a digit, as the label's key is raised to upper case before
// comparing. The first matching label decides, and the key counts as used even if no control can
// take the focus.
bool Form::PressAccessKey(QChar letter)
{
    FormWindow* window = d_->window;
    for (Label* label : window->findChildren<Label*>()) {
        if (label->AccessKey().toUpper() != letter || !label->isVisibleTo(window) || !label->isEnabled())
            continue;
        if (QWidget* next = NextFocusableAfter(label))
            next->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return false;
}

QWidget* Form::NextFocusableAfter(QWidget* widget) const
{
    const QWidget* window = d_->window;
    const auto listed = std::find(d_->tabOrder.begin(), d_->tabOrder.end(), widget);
    // The search wraps round: from index 2 of four entries it tries 3, 0 and 1. A widget that is
    // not listed is followed through Qt's own focus chain, which is circular and so ends back at
    // the widget.
    if (listed != d_->tabOrder.end()) {
        const size_t count = d_->tabOrder.size();
        const size_t start = size_t(listed - d_->tabOrder.begin());
        for (size_t step = 1; step < count; ++step) {
            QWidget* candidate = d_->tabOrder[(start + step) % count];
            if (CanTakeFocus(candidate, window))
                return candidate;
        }
        return nullptr;
    }
    for (QWidget* candidate = widget->nextInFocusChain(); candidate && candidate != widget;
         candidate = candidate->nextInFocusChain()) {
        if (CanTakeFocus(candidate, window))
            return candidate;
    }
    return nullptr;
}

// ---- menus and widgets -----------------------------------------------------------------------

Menu* Form::AddMenu(const QString& caption)
{
    Load();
    if (!d_->loaded)
        return nullptr;
    // The bar is made with the first menu only, and from then on DecorationHeight counts it.
    if (!d_->menuBar) {
        d_->menuBar = new QMenuBar(d_->window);
        d_->layout->setMenuBar(d_->menuBar);
    }
    return new Menu(d_->menuBar->addMenu(caption), d_->menuBar);
}

void Form::SetFont(const QString& name, double points)
{
    Load();
    // Set on the client area, so its controls inherit the font while the menu bar keeps the
    // window's.
    if (d_->loaded)
        d_->client->setFont(FontSubstitutes::Make(name, points, false));
}

void Form::Repaint()
{
    // Unlike the setters, this does not load the form: without a window there is nothing to paint.
    if (d_->loaded)
        d_->client->repaint();
}

QWidget* Form::Client() const
{
    return d_->client;
}

QWidget* Form::Window() const
{
    return d_->window;
}

}  // namespace tk

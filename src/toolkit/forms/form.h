#pragma once
// A window of the program, with the life cycle of the original toolkit:
// - Loaded on first use (Show, SetWindowState or Load): BuildControls() creates the controls, then
//   Form_Load runs. Unload (also the title-bar close box) raises Form_Unload, destroys the window and
//   its controls (timers included); the next use loads it afresh. The Form object itself, with the
//   window-level variables of the subclass, lives on.
// - Show() modeless; Show(owner) modal: returns once the window is hidden or unloaded and the handler
//   that did it has returned; the owner takes no input meanwhile, every timer keeps ticking.
// - Form_Activate runs at every showing, inside the showing call, once the window is shown. The
//   window system puts it on the screen at its first drawing meant to be seen at once (a transient
//   draw or a Refresh), else when the modal loop runs or before a modeless showing returns; so a
//   window's first frame on the screen is its picture.
// - Form_Resize runs inside the first showing (before Form_Activate), at every change of the window
//   state (by code or by the user) and when Move changes the size. The first form shown modeless
//   starts in the window state that the launcher asked for (testing::SetStartWindowState).
// - The first showing after each load centres the window on its owner or the screen as its style
//   says, after Form_Load.
// - Key preview: Form_KeyDown gets the virtual-key code and the shift state (1 Shift, 2 Ctrl, 4 Alt)
//   before the control with the focus; the key then goes on to that control as usual.
// - Enter presses the focused picture button, or else the visible, enabled default button; Esc
//   presses the visible, enabled cancel button. A label captioned "&X" gives Alt+X: the focus moves to
//   the next control in tab order after the label that can take it.
// - Geometry: Left/Top/Width/Height are the outer window in twips, with the 96-dpi decorations
//   (3-pixel border, 19-pixel caption, 19-pixel menu bar) counted in; the client area is what the
//   controls and the drawing live in, in the form's scale unit. A move shows in Left/Top at once,
//   also before the window manager has carried it out; centring on an owner uses the same place.

#include <cstdint>
#include <initializer_list>
#include <memory>

#include <QIcon>
#include <Qt>
#include <QString>

#include "toolkit/drawing/drawing_surface.h"
#include "toolkit/runtime/run_time.h"

class QWidget;

namespace tk {

class Control;
class PictureButton;
class Menu;
class FormWindow;
class KeyRouter;

enum class ScaleMode { Twips, Pixels };
enum class BorderStyle {
    FixedSingle,  // title bar, close box, optional minimize button
    FixedDialog,  // title bar and close box, no minimize / maximize
    NoTitleBar,   // no caption and no control box: no title bar, no close box
};
enum class StartPosition { Manual, CenterOwner, CenterScreen };

inline constexpr int vbDefault = 0;
inline constexpr int vbHourglass = 11;

struct FormStyle {
    QString caption;
    BorderStyle border = BorderStyle::FixedDialog;
    bool minButton = false;
    bool showInTaskbar = false;
    StartPosition startPosition = StartPosition::CenterOwner;
    double left = 0;  // outer top-left in twips as designed; used with StartPosition::Manual
    double top = 0;
    ScaleMode scaleMode = ScaleMode::Pixels;
    double clientWidth = 0;   // in twips, as designed
    double clientHeight = 0;  // in twips, as designed
    bool keyPreview = false;
    uint32_t backColor = 0x8000000F;  // the system's button-face colour
};

class Form {
public:
    explicit Form(FormStyle style);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Life cycle.
    void Load();
    void Show();
    void Show(Form& owner);  // modal
    void Hide();
    void Unload();
    bool Loaded() const;
    bool Visible() const;

    // Outer geometry in twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    // Client area in the scale unit.
    double ScaleWidth() const;
    double ScaleHeight() const;

    WindowState State() const;
    void SetWindowState(WindowState state);  // loads the form when needed
    void SetMousePointer(int pointer);       // vbDefault or vbHourglass
    int MousePointer() const;
    QString Caption() const;
    void SetCaption(const QString& caption);
    void SetIcon(const QIcon& icon);
    void SetBackColor(uint32_t vbColor);     // also clears the persistent drawing
    uint32_t BackColor() const;
    // The window's own font, which its controls do not take; in points, as Control::SetFont.
    void SetFont(const QString& name, double points);

    // Drawing on the client area (in the scale unit).
    DrawingSurface& Surface();
    // Paints the client area with its controls at once, without waiting for the event loop.
    void Repaint();

    // Focus and keys. The tab order may list labels and frames; they never take the focus. At every
    // showing the control that had the focus when the window was hidden gets it back, else the first
    // control of the order that can take it.
    void SetTabOrder(std::initializer_list<QWidget*> order);
    QWidget* ActiveControl() const;
    void SetDefaultButton(PictureButton* button);  // nullptr: none
    void SetCancelButton(PictureButton* button);
    PictureButton* DefaultButton() const;

    // The menu bar (created on first use; it lies above the client area).
    Menu* AddMenu(const QString& caption);

    // The client widget: parent of every control placed directly on the form.
    QWidget* Client() const;
    // The top-level Qt window (for tests: grab(), key events).
    QWidget* Window() const;

    double PixelsPerUnit() const;  // 1 for the pixel scale, 1 / twips-per-pixel for twips

    void SetKeyPreview(bool on);

protected:
    virtual void BuildControls() = 0;  // creates the controls as designed; runs at every load
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_Unload(int& /*cancel*/) {}
    virtual void Form_KeyDown(int /*keyCode*/, int /*shift*/) {}

private:
    friend class FormWindow;
    friend class KeyRouter;
    struct Private;

    void ShowWindow(bool modal, QWidget* ownerWindow);
    void CreateWindow();
    void ReleaseWindow();
    void ApplyWindowFlags(QWidget* ownerWindow);
    void PlaceAtFirstShowing(QWidget* ownerWindow);
    void SettlePlacement();
    void MoveFrame(QPoint position);  // the outer top-left corner, frame included, in pixels
    QPoint FramePosition() const;          // where the window is or is being moved to
    QPoint ReportedFramePosition() const;  // where the window system last said it was
    void OnWindowMoved();
    void RestoreFocus();
    void ResizeClient(int widthPixels, int heightPixels);
    void RaiseResize();
    void EndModalLoop();
    int DecorationHeight() const;
    void OnWindowClosing();
    void OnQtWindowState(Qt::WindowStates states);
    bool OnKeyPress(int keyCode, int shift, int qtKey, Qt::KeyboardModifiers modifiers);
    bool PressAccessKey(QChar letter);
    QWidget* NextFocusableAfter(QWidget* widget) const;
    void ApplyTabOrder();

    std::unique_ptr<Private> d_;
};

// Virtual-key codes used by the windows.
namespace vk {
inline constexpr int Tab = 9, Return = 13, Escape = 27, PageUp = 33, PageDown = 34;
inline constexpr int F1 = 112, F5 = 116;
}  // namespace vk
inline constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;

}  // namespace tk

#pragma once
// The controls of the window toolkit. Every control lives in a container (a form's client area, a
// frame, a picture box) and is placed in that container's scale unit: the form's (pixels or twips),
// twips inside a frame. Setting a value in code raises the control's Click or Change at once, inside
// the assignment, and only when the value changed. Handlers are plain callbacks (onClick, ...).
// Colours are 0x00BBGGRR values; a high byte of 0x02 (palette-relative) shows the same colour.

#include <cstdint>
#include <functional>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "toolkit/drawing_surface.h"

namespace tk {

class Form;
class Frame;
class PictureBox;

// Where a control is placed: a widget and the size of its scale unit in pixels.
struct Container {
    Container(Form& form);
    Container(Frame& frame);
    Container(PictureBox& pictureBox);
    QWidget* widget = nullptr;
    double pixelsPerUnit = 1.0;
};

// Properties that every visible control shares.
class Control {
public:
    virtual ~Control() = default;
    virtual QWidget* Widget() = 0;

    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    double Left();
    double Top();
    double Width();
    double Height();
    bool Visible();
    void SetVisible(bool visible);
    bool Enabled();
    void SetEnabled(bool enabled);
    void SetFocus();

    // A font chosen by name keeps its size and weight; a missing font is replaced, and FontName()
    // then reads back the replacement's name. Sizes in points (fractions allowed).
    void SetFont(const QString& name, double points, bool bold = false);
    void SetFontName(const QString& name);
    void SetFontSize(double points);
    void SetFontBold(bool bold);
    QString FontName();
    double FontSize();
    bool FontBold();

    void SetForeColor(uint32_t vbColor);
    void SetBackColor(uint32_t vbColor);
    uint32_t ForeColor();
    uint32_t BackColor();

protected:
    void Place(const Container& parent);
    double pixelsPerUnit_ = 1.0;
};

enum class Alignment { Left, Right, Center };

class Label : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Label(const Container& parent, const QString& caption = {});
    QWidget* Widget() override { return this; }

    QString Caption() const;
    void SetCaption(const QString& caption);
    void SetAutoSize(bool on);            // sizes itself to its text
    void SetAlignment(Alignment alignment);
    void SetTransparent(bool on);         // BackStyle: transparent or opaque
    void SetUseMnemonic(bool on);         // "&X" is an access key (true) or shown literally (false)
    void SetBorder(bool fixedSingle);
    QChar AccessKey() const;              // the letter after "&", or a null QChar

    std::function<void()> onClick;
    std::function<void(int button, int shift, double x, double y)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A button without caption text: its face picture is drawn centred; a second face while disabled.
class PictureButton : public QAbstractButton, public Control {
    Q_OBJECT
public:
    explicit PictureButton(const Container& parent, const QImage& face = {}, const QImage& disabledFace = {});
    QWidget* Widget() override { return this; }
    void SetFace(const QImage& face);
    void SetDisabledFace(const QImage& face);
    void Press();  // runs onClick as a click would

    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TextBox : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit TextBox(const Container& parent);
    QWidget* Widget() override { return this; }
    QString Text() const;
    void SetText(const QString& text);  // raises onChange when it differs
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int start);
    void SetSelLength(int length);
    void SetLocked(bool readOnly);      // selectable and copyable, not editable
    void SetBorder(bool on);

    std::function<void()> onChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class HScrollBar : public QScrollBar, public Control {
    Q_OBJECT
public:
    explicit HScrollBar(const Container& parent, int min = 0, int max = 32767, int value = 0);
    QWidget* Widget() override { return this; }
    int Value() const;
    void SetValue(int value);  // raises onChange inside the call when it changes (also nested)

    std::function<void()> onChange;
};

class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    explicit CheckBox(const Container& parent, const QString& caption = {});  // "&X" is the access key
    QWidget* Widget() override { return this; }
    int Value() const;          // 0 unchecked, 1 checked
    void SetValue(int value);   // raises onClick when it changes

    std::function<void()> onClick;
};

// Option buttons of one container form one group.
class OptionButton : public QRadioButton, public Control {
    Q_OBJECT
public:
    explicit OptionButton(const Container& parent, const QString& caption = {});
    QWidget* Widget() override { return this; }
    bool Value() const;
    void SetValue(bool selected);  // selecting raises onClick of this button (when it was not selected)

    std::function<void()> onClick;
};

// A drop-down list the user can only pick from.
class ComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    explicit ComboBox(const Container& parent);
    QWidget* Widget() override { return this; }
    void AddItem(const QString& text);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const;          // -1: nothing selected
    void SetListIndex(int index);   // raises onClick when it changes
    QString Text() const;           // the selected entry, "" when none

    std::function<void()> onClick;
};

// A list of the ordinary files (neither hidden nor system) of a folder that match a pattern such
// as "*.mid;*.rmi", sorted by name; never shown by this program.
class FileListBox : public QWidget, public Control {
    Q_OBJECT
public:
    explicit FileListBox(const Container& parent);
    QWidget* Widget() override { return this; }
    void SetPattern(const QString& pattern);
    void SetPath(const QString& folder);  // lists the folder again
    int ListCount() const;
    QString List(int index) const;

private:
    QString pattern_ = QStringLiteral("*.*");
    QStringList names_;
};

// A borderless frame, or a captioned frame with a border. Children are placed in twips.
class Frame : public QFrame, public Control {
    Q_OBJECT
public:
    explicit Frame(const Container& parent, const QString& caption = {}, bool border = false);
    QWidget* Widget() override { return this; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture, stretched to the control or shown at its own size.
class Image : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Image(const Container& parent, bool stretch = true);
    QWidget* Widget() override { return this; }
    void SetPicture(const QImage& picture);  // repaints at once when visible
    const QImage& Picture() const;
    void SetBorder(bool fixedSingle);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture box with its own persistent drawing; its device context holds its picture.
class PictureBox : public QWidget, public Control {
    Q_OBJECT
public:
    PictureBox(const Container& parent, int widthPixels, int heightPixels);  // scale unit: pixel
    QWidget* Widget() override { return this; }
    void SetPicture(const QImage& picture);  // drawn into the persistent image
    DrawingSurface& Surface();
    HDC hDC();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A timer of a form: ticks on the UI thread between events while enabled; destroyed with the form's
// controls at Unload.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(Form& form, int intervalMs = 0);
    void SetInterval(int milliseconds);
    int Interval() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;

    std::function<void()> onTimer;

private:
    QTimer timer_;
};

// The menu bar's menus and items ("&X" access keys, optional shortcut, "-" separators).
class MenuItem : public QObject {
    Q_OBJECT
public:
    explicit MenuItem(QObject* parent = nullptr);
    std::function<void()> onClick;
};

class Menu : public QObject {
    Q_OBJECT
public:
    MenuItem* AddItem(const QString& caption, const QKeySequence& shortcut = {});
    void AddSeparator();
};

// A picture from the built-in resources by its path (":/pictures/...").
QImage LoadPicture(const QString& resourcePath);

}  // namespace tk

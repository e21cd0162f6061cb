#pragma once
// A label: transparent or opaque, sized to its text or wrapping inside its box; "&X" marks an access
// key (shown underlined) unless the label shows "&" literally.

#include <functional>

#include <QChar>
#include <QString>
#include <QWidget>

#include "toolkit/controls/control.h"

namespace tk {

enum class Alignment { Left, Right, Center };

class Label : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Label(const Container& parent, const QString& caption = {});

    QString Caption() const;
    void SetCaption(const QString& caption);
    void SetAutoSize(bool on);            // sizes itself to its text
    void SetAlignment(Alignment alignment);
    void SetTransparent(bool on);         // BackStyle: transparent or opaque
    void SetUseMnemonic(bool on);         // "&X" is an access key (true) or shown literally (false)
    void SetBorder(bool fixedSingle);
    QChar AccessKey() const;              // the letter after "&", or a null QChar
    // Spaces the caption's letters so that it spans this width (in the container's scale unit).
    void FitCaptionToWidth(double width);

    // button: 1 left, 2 right, 4 middle; x, y in the container's scale unit.
    std::function<void()> onClick;
    std::function<void(int button, int shift, double x, double y)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int TextFlags() const;
    void FitToText();

    QString caption_;
    bool autoSize_ = false;
    Alignment alignment_ = Alignment::Left;
    bool transparent_ = false;
    bool useMnemonic_ = true;
    bool border_ = false;
};

}  // namespace tk

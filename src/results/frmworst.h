#pragma once
// frmWorst: the announcement of the sign at rank 12. Its activation zooms from the whole picture
// into the character's face, shows her shocked close-up, holds, then darkens it and shows the result
// with OK (Enter) and Cancel (Esc).

#include <QImage>
#include <QRectF>

#include "results/announcement_form.h"

class frmWorst : public AnnouncementForm {
public:
    frmWorst();

    // The part of the picture that zoom frame i (0 to 18 * speed) shows, in picture pixels.
    static QRectF ズーム枠(int32_t i, int32_t speed);

protected:
    void BuildControls() override;
    void Form_Activate() override;

private:
    void 書体設定();

    QImage imgWorst;  // the announcement picture, 500 x 320: source of the zoom
    QImage imgOhNo;   // the close-up, 125 x 80
};

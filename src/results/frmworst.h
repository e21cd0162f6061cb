#pragma once
// frmWorst: the announcement of the sign at rank 12. Its activation zooms from the whole picture
// into the character's face, shows her shocked close-up, holds, then darkens it and shows the result
// with OK (Enter) and Cancel (Esc).

#include <QImage>

#include "results/announcement_form.h"

class frmWorst : public AnnouncementForm {
public:
    frmWorst();

protected:
    void BuildControls() override;
    void Form_Activate() override;

private:
    void ズーム(int32_t speed);
    void 書体設定();

    QImage imgWorst;  // the announcement picture, 500 x 320: source of the zoom
    QImage imgOhNo;   // the close-up, 125 x 80
};

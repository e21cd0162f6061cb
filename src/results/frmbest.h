#pragma once
// frmBest: the announcement of the sign at rank 1. Its activation plays the whole animation (a zoom
// out from the character's face, a white flash, rays and rings from the star on her wand, a hold),
// then washes the picture pale and shows the result with OK (Enter) and Cancel (Esc).

#include <QImage>
#include <QPoint>
#include <QRectF>

#include "results/announcement_form.h"

class frmBest : public AnnouncementForm {
public:
    frmBest();

    // The burst point on the wand's star, and the end point of ray i, in pixels at `twipsPerPixel`.
    static QPoint 光源(int32_t twipsPerPixel);
    static QPoint 光線終点(int i, int32_t twipsPerPixel);
    // The part of the picture that zoom frame i (1 to 20 * speed) shows, in picture pixels.
    static QRectF ズーム枠(int32_t i, int32_t speed);

protected:
    void BuildControls() override;
    void Form_Activate() override;

private:
    void 光線(int32_t twipsPerPixel);
    void 書体設定();

    QImage imgBest;  // the announcement picture, 500 x 320: source of every painting
};

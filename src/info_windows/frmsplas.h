#pragma once
// frmSplas: the start-up window. Its load shows the title picture with the version and notice lines,
// lets it paint, shows the main window and hides itself for good.

#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"

class frmSplas : public tk::Form {
public:
    frmSplas();

    tk::Image* imgSplash = nullptr;
    tk::Label* lblVersion = nullptr;
    tk::Label* lblNotice = nullptr;

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Resize() override;
};

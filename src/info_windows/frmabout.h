#pragma once
// frmAbout: the version window: the program icon, title, version, notice and the maker's web
// address, which can be selected and copied but not changed.

#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"

class frmAbout : public tk::Form {
public:
    frmAbout();

    void cmdOK_Click();

    // Controls, as designed (valid while the window is loaded).
    tk::Frame* fraVersion = nullptr;
    tk::Image* imgStar = nullptr;
    tk::Label* lblTitle = nullptr;
    tk::Label* lblVersion = nullptr;
    tk::Label* lblNotice = nullptr;
    tk::TextBox* txtURL = nullptr;
    tk::PictureButton* cmdOK = nullptr;

protected:
    void BuildControls() override;
    void Form_Load() override;
};

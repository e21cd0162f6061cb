#pragma once
// Stands in for the main window in the tests of the windows it shows modally: their owner, with the
// animation timer that the introduction stops while its text slides.

#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"

namespace dialog_test {

class OwnerForm : public tk::Form {
public:
    OwnerForm() : tk::Form(Style()) {}

    tk::Timer* timSpace = nullptr;

private:
    static tk::FormStyle Style()
    {
        tk::FormStyle style;
        style.caption = QStringLiteral("owner");
        style.startPosition = tk::StartPosition::CenterScreen;
        style.clientWidth = 9240;
        style.clientHeight = 4800;
        return style;
    }
    void BuildControls() override { timSpace = new tk::Timer(*this, 72); }
};

}  // namespace dialog_test

// Stand-ins for the introduction and the version window until they exist: each hides itself as soon
// as it is shown.

#include "main_window/window_instances.h"
#include "toolkit/form.h"

namespace {

class PlaceholderInfoWindow : public tk::Form {
public:
    PlaceholderInfoWindow()
        : tk::Form(tk::FormStyle{})
    {
    }

protected:
    void BuildControls() override {}
    void Form_Activate() override { Hide(); }
};

}  // namespace

tk::Form& FrmIntro()
{
    static PlaceholderInfoWindow window;
    return window;
}

tk::Form& FrmAbout()
{
    static PlaceholderInfoWindow window;
    return window;
}

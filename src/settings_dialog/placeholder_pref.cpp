// Stand-in for the settings dialog until it exists: it hides itself as soon as it is shown.

#include "main_window/window_instances.h"
#include "toolkit/form.h"

namespace {

class PlaceholderPref : public tk::Form {
public:
    PlaceholderPref()
        : tk::Form(tk::FormStyle{})
    {
    }

protected:
    void BuildControls() override {}
    void Form_Activate() override { Hide(); }
};

}  // namespace

std::unique_ptr<tk::Form> NewFrmPref()
{
    return std::make_unique<PlaceholderPref>();
}

/*
 * Hands out the program's windows. The accessors share one template that builds a window at the
 * first call and returns the same object afterwards, while NewFrmPref builds a new dialog at each
 * call and gives its ownership to the caller.
 */
#include "windows/window_registry.h"

#include "info_windows/frmabout.h"
#include "info_windows/frmintro.h"
#include "info_windows/frmsplas.h"
#include "main_window/frmmain.h"
#include "results/frmbest.h"
#include "results/frmrank.h"
#include "results/frmworst.h"
#include "settings_dialog/frmpref.h"

namespace {

// Created on first use; never deleted, so the process's end destroys no window after Qt.
template <typename Window>
Window& Instance()
{
    // Each Window type gets its own static from the template, so FrmBest and FrmWorst do not share
    // an instance.
    static Window* const instance = new Window;
    return *instance;
}

}  // namespace

frmMain& FrmMain() { return Instance<frmMain>(); }
frmSplas& FrmSplas() { return Instance<frmSplas>(); }
tk::Form& FrmBest() { return Instance<frmBest>(); }
tk::Form& FrmWorst() { return Instance<frmWorst>(); }
tk::Form& FrmRank() { return Instance<frmRank>(); }
tk::Form& FrmIntro() { return Instance<frmIntro>(); }
tk::Form& FrmAbout() { return Instance<frmAbout>(); }

std::unique_ptr<tk::Form> NewFrmPref()
{
    return std::make_unique<frmPref>();
}

#pragma once
// The one instance of each window. Every window is created on first use and lives until the process
// ends, so none is destroyed after the application object; the settings dialog is built anew at every
// opening and destroyed when it closes.

#include <memory>

namespace tk {
class Form;
}
class frmMain;
class frmSplas;

frmMain& FrmMain();
frmSplas& FrmSplas();
tk::Form& FrmBest();
tk::Form& FrmWorst();
tk::Form& FrmRank();
tk::Form& FrmIntro();
tk::Form& FrmAbout();
std::unique_ptr<tk::Form> NewFrmPref();

#pragma once
// The one instance of each window, created on first use. The settings dialog is built anew at every
// opening and destroyed when it closes.

#include <memory>

namespace tk {
class Form;
}
class frmMain;
class frmSplas;

frmMain& FrmMain();      // main_window/frmmain.cpp
frmSplas& FrmSplas();    // info_windows/frmsplas.cpp
tk::Form& FrmBest();     // results/frmbest.cpp
tk::Form& FrmWorst();    // results/frmworst.cpp
tk::Form& FrmRank();     // results/frmrank.cpp
tk::Form& FrmIntro();    // info_windows/frmintro.cpp
tk::Form& FrmAbout();    // info_windows/frmabout.cpp
std::unique_ptr<tk::Form> NewFrmPref();  // settings_dialog/frmpref.cpp

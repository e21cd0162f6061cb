#include <QApplication>

#include "info_windows/frmsplas.h"
#include "toolkit/sound/mci_send_string.h"
#include "windows/window_registry.h"
#include "shared/resource_ids.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/runtime/run_time.h"

int main(int argc, char** argv)
{
    // The synthesizer loads on the music device's thread while the windows start.
    tk::PreloadMusicDevice();
    QApplication app(argc, argv);   // the program takes nothing from its command line
    // No display name: Qt would append it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Selka"));
    tk::App::SetTitle(tk::LoadResString(modSelka::kStringTitle));
    // The program ends in the main window's unload, never because a window was closed or hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    FrmSplas().Load();   // the whole start-up runs inside the splash's load
    return QApplication::exec();
}

#pragma once
// Stand-ins for the few system calls of the original platform that the windows use.

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringView>

namespace tk {

inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CYMENU = 15;
// Heights in pixels at the 96-dpi metrics that the layouts were designed with (19 and 19).
int GetSystemMetrics(int index);

uintptr_t GetDesktopWindow();

inline constexpr int SW_SHOWNORMAL = 1;
// "open": hands the file to the desktop's opener without waiting. The wide form of the call, so
// that a path may hold any character a file name here can. Returns a value above 32 on success, as
// the original does.
intptr_t ShellExecuteW(uintptr_t hwnd, QStringView operation, QStringView file, QStringView parameters,
                       QStringView directory, int showCommand);

namespace testing {
void SetShellOpenHandler(std::function<bool(const QString& path)> handler);
}

}  // namespace tk

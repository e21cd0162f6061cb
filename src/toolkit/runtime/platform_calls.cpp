/*
 * Answers a few system calls with fixed values, and opens files through the desktop or an
 * installed handler. ShellExecuteW checks its arguments, then that the path exists, and turns the
 * outcome into a result code.
 */
#include "toolkit/runtime/platform_calls.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace tk {
namespace {

constexpr intptr_t kSucceeded = 42;
constexpr intptr_t kFileNotFound = 2;
constexpr intptr_t kNoAssociation = 31;

std::function<bool(const QString&)>& ShellOpenHandler()
{
    static std::function<bool(const QString&)> handler;
    return handler;
}

}  // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CYCAPTION: return 19;
    case SM_CYMENU: return 19;
    default: return 0;
    }
}

uintptr_t GetDesktopWindow()
{
    return 0;
}

intptr_t ShellExecuteW(uintptr_t /*hwnd*/, QStringView operation, QStringView file, QStringView /*parameters*/,
                       QStringView /*directory*/, int /*showCommand*/)
{
    // A null operation passes as "open"; an empty one that is not null is refused like any other
    // verb.
    if (file.isEmpty() || (!operation.isNull() && operation != u"open"))
        return kNoAssociation;
    const QString path = file.toString();
    if (!QFileInfo::exists(path))
        return kFileNotFound;
    // An empty handler tests false and leaves the file to the desktop. fromLocalFile keeps
    // characters such as # and % as part of the path.
    const bool opened = ShellOpenHandler() ? ShellOpenHandler()(path)
                                           : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return opened ? kSucceeded : kNoAssociation;
}

namespace testing {

void SetShellOpenHandler(std::function<bool(const QString& path)> handler)
{
    ShellOpenHandler() = std::move(handler);
}

}  // namespace testing
}  // namespace tk

#pragma once

#include <QString>

#include <optional>

namespace platform {

// Where drive letters live: $WINEPREFIX/dosdevices, WINEPREFIX defaulting to ~/.wine.
QString winePrefix();

// Resolves a Windows path ("C:\Program Files\x.exe", any letter case) to the
// Unix path that Wine would open: the drive through
// $WINEPREFIX/dosdevices/<letter>:, then component by component with the
// backslash (or slash) as separator, an exact name first, else a name that
// differs only in letter case (the first in sorted order among several).
// Gives nullopt when a component does not exist. Raises run-time error 52
// for a name that is no path (no drive, wildcard or control characters) and
// 68 when the drive is not mapped. Touches nothing outside the resolved path.
std::optional<QString> resolveWindowsPath(const QString& windowsPath);

}  // namespace platform

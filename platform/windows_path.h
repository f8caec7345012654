#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Where drive letters live: $WINEPREFIX/dosdevices, WINEPREFIX defaulting to
// ~/.wine. The bytes of the environment, whatever they hold.
QByteArray winePrefix();

// Resolves a Windows path ("C:\Program Files\x.exe", any letter case) to the
// Unix path that Wine would open, as the file system's bytes: the drive
// through $WINEPREFIX/dosdevices/<letter>:, then component by component with
// the backslash (or slash) as separator, an exact name first, else a name
// that differs only in letter case (the first in sorted order among several).
// Gives nullopt when a component does not exist. Drive C: is always there:
// without a prefix, or in one that has no C:, it is an empty drive and every
// path on it is absent. Raises run-time error 52 for a name that is no path
// (no drive, wildcard or control characters) and 68 when another drive is
// not mapped. Touches nothing outside the resolved path.
std::optional<QByteArray> resolveWindowsPath(const QString& windowsPath);

}  // namespace platform

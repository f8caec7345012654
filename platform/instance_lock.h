#pragma once

#include <QString>

namespace platform {

// The previous-instance test: true when another copy of the program named
// programName already runs for this user. The first call takes an advisory
// lock (flock) on a per-user file under $XDG_RUNTIME_DIR; when that place
// cannot be used (unset, not a folder of ours, the file a link or a folder),
// under a private per-user folder in the temporary directory. The file is
// opened close-on-exec and never through a symbolic link, so programs
// started later do not hold the lock, and the lock goes with the process
// however it ends. Only when no place can be used does it answer false,
// saying so on standard error.
bool previousInstanceRunning(const QString& programName);

}  // namespace platform

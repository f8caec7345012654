#pragma once

#include <QString>

namespace platform {

// The previous-instance test: true when another copy of the program named
// programName already runs for this user. The first call takes an advisory
// lock (flock) on a per-user file under $XDG_RUNTIME_DIR, or under a private
// per-user folder in the temporary directory when that is not set. The file
// is opened close-on-exec, so programs started later do not hold the lock,
// and the lock goes with the process however it ends.
bool previousInstanceRunning(const QString& programName);

}  // namespace platform

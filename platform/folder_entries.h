#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The entries of folder whose names equal name without regard to letter
// case: the exact name first when it is there, then the others in sorted
// order. Only reads the folder; a folder that cannot be read has none.
QStringList matchingEntries(const QString& folder, const QString& name);

}  // namespace platform

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// The entries of folder whose names equal name without regard to letter
// case: the exact name first when it is there, then the others in sorted
// order. Names and folder are the file system's own bytes; a name that is
// not UTF-8 can only match exactly. Only reads the folder; a folder that
// cannot be read has none. A folder's listing is kept while its
// modification and change times stay as they were, so that lookups repeated
// on every timer tick do not read unchanged folders again.
QList<QByteArray> matchingEntries(const QByteArray& folder, const QString& name);

}  // namespace platform

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// findProgram with the folders given: ownFolder stands for the folder of the
// running program and pathFolders for the folders of PATH, in their order
// (empty entries are skipped). Only ordinary files are found (a symbolic
// link counts as what it points to). In each folder an exact name, or the
// exact name without ".exe", comes before names that differ in letter case.
std::optional<QString> findProgramIn(const QString& name, const QString& ownFolder, const QStringList& pathFolders);

}  // namespace platform

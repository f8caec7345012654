#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// findProgram with the folders given, as the file system's bytes: ownFolder
// stands for the folder of the running program and pathFolders for the
// folders of PATH, in their order. Only absolute folders are searched: an
// empty or relative entry would name the current folder, which may be anyone's. Only ordinary files are found (a
// symbolic link counts as what it points to). In each folder an exact name, or the exact name without ".exe", comes
// before names that differ in letter case.
std::optional<QByteArray> findProgramIn(const QString& name, const QByteArray& ownFolder,
                                        const QList<QByteArray>& pathFolders);

}  // namespace platform

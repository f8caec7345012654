#include "platform/folder_entries.h"

#include <QFile>

#include <dirent.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

QStringList matchingEntries(const QString& folder, const QString& name)
{
    const std::unique_ptr<DIR, FolderCloser> entries(::opendir(QFile::encodeName(folder).constData()));
    if (!entries) return {};
    bool exact = false;
    QStringList others;
    while (const dirent* entry = ::readdir(entries.get())) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (entryName == name)
            exact = true;
        else if (entryName.compare(name, Qt::CaseInsensitive) == 0)
            others.append(entryName);
    }
    std::sort(others.begin(), others.end());
    if (exact) others.prepend(name);
    return others;
}

}  // namespace platform

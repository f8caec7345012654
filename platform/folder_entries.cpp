#include "folder_entries.h"

#include <QHash>
#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {
namespace {

// A listing is reused only when the folder's times lie this far before the
// moment it was read: a change made within the same timestamp tick (coarse
// kernel clocks, two-second FAT times) would otherwise keep the old times
// and go unseen.
constexpr std::int64_t kSettledNs = 3'000'000'000;
// Folders kept at most; the probes look at a few dozen.
constexpr qsizetype kMaxFolders = 256;

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

std::int64_t nanoseconds(const timespec& time)
{
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool reusable = false;
    QList<QByteArray> names;

    bool describes(const struct stat& status) const
    {
        return device == status.st_dev && inode == status.st_ino && modified == nanoseconds(status.st_mtim) &&
               changed == nanoseconds(status.st_ctim);
    }
};

std::mutex listingsMutex;
QHash<QByteArray, Listing>& listings()
{
    static QHash<QByteArray, Listing> kept;
    return kept;
}

// The names in folder, other than "." and "..": from the kept listing when
// the folder is the same and unchanged, else read now.
QList<QByteArray> folderNames(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return {};
    }
    {
        const std::lock_guard lock(listingsMutex);
        const auto kept = listings().constFind(folder);
        if (kept != listings().cend() && kept->reusable && kept->describes(status)) {
            ::close(fd);
            return kept->names;
        }
    }

    timespec readAt{};
    ::clock_gettime(CLOCK_REALTIME, &readAt);
    const std::unique_ptr<DIR, FolderCloser> entries(::fdopendir(fd));
    if (!entries) {
        ::close(fd);
        return {};
    }
    Listing listing{status.st_dev, status.st_ino, nanoseconds(status.st_mtim), nanoseconds(status.st_ctim), false, {}};
    while (const dirent* entry = ::readdir(entries.get())) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") listing.names.append(name);
    }
    listing.reusable = nanoseconds(readAt) - std::max(listing.modified, listing.changed) > kSettledNs;

    const std::lock_guard lock(listingsMutex);
    if (listings().size() >= kMaxFolders) listings().clear();
    listings().insert(folder, listing);
    return listing.names;
}

// The name as text when it is UTF-8, else nullopt.
std::optional<QString> textOf(const QByteArray& name)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(name);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

QList<QByteArray> matchingEntries(const QByteArray& folder, const QString& name)
{
    const QByteArray exactName = name.toUtf8();
    bool exact = false;
    QList<std::pair<QString, QByteArray>> others;
    for (const QByteArray& entryName : folderNames(folder)) {
        if (entryName == exactName) {
            exact = true;
            continue;
        }
        const std::optional<QString> text = textOf(entryName);
        if (text && text->compare(name, Qt::CaseInsensitive) == 0) others.append({*text, entryName});
    }
    std::sort(others.begin(), others.end());
    QList<QByteArray> result;
    if (exact) result.append(exactName);
    for (const auto& other : others) result.append(other.second);
    return result;
}

}  // namespace platform

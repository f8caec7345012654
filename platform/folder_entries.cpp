#include "platform/folder_entries.h"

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

// A folder's names, with the case-folded text of those that are UTF-8 for
// the lookups by name.
struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool reusable = false;
    QList<QByteArray> names;
    QMultiHash<QString, qsizetype> byFoldedName;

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

// The name as text when it is UTF-8, else nullopt.
std::optional<QString> textOf(const QByteArray& name)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(name);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

Listing readListing(const QByteArray& folder)
{
    Listing listing;
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return listing;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return listing;
    }
    timespec readAt{};
    ::clock_gettime(CLOCK_REALTIME, &readAt);
    const std::unique_ptr<DIR, FolderCloser> entries(::fdopendir(fd));
    if (!entries) {
        ::close(fd);
        return listing;
    }
    listing.device = status.st_dev;
    listing.inode = status.st_ino;
    listing.modified = nanoseconds(status.st_mtim);
    listing.changed = nanoseconds(status.st_ctim);
    while (const dirent* entry = ::readdir(entries.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        if (const std::optional<QString> text = textOf(name))
            listing.byFoldedName.insert(text->toCaseFolded(), listing.names.size());
        listing.names.append(name);
    }
    listing.reusable = nanoseconds(readAt) - std::max(listing.modified, listing.changed) > kSettledNs;
    return listing;
}

// The listing of folder: the kept one while the folder at that path is the
// same and unchanged, else read now (and kept).
Listing folderListing(const QByteArray& folder)
{
    struct stat status {};
    const bool present = ::stat(folder.constData(), &status) == 0;
    const std::lock_guard lock(listingsMutex);
    const auto kept = listings().constFind(folder);
    if (present && kept != listings().cend() && kept->reusable && kept->describes(status)) return *kept;

    Listing listing = readListing(folder);
    if (listings().size() >= kMaxFolders) listings().clear();
    if (listing.reusable)
        listings().insert(folder, listing);
    else
        listings().remove(folder);
    return listing;
}

}  // namespace

QList<QByteArray> matchingEntries(const QByteArray& folder, const QString& name)
{
    const Listing listing = folderListing(folder);
    const QByteArray exactName = name.toUtf8();
    bool exact = false;
    QList<std::pair<QString, QByteArray>> others;
    for (const qsizetype index : listing.byFoldedName.values(name.toCaseFolded())) {
        const QByteArray& entryName = listing.names.at(index);
        if (entryName == exactName)
            exact = true;
        else if (const std::optional<QString> text = textOf(entryName); text->compare(name, Qt::CaseInsensitive) == 0)
            others.append({*text, entryName});
    }
    std::sort(others.begin(), others.end());
    QList<QByteArray> result;
    if (exact) result.append(exactName);
    for (const auto& other : others) result.append(other.second);
    return result;
}

}  // namespace platform

#include "platform/instance_lock.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace platform {
namespace {

// The lock file: open, and so locked, until the process ends; never closed by hand.
int heldLockFile = -1;

// A folder of our own in the temporary directory that nobody else can have
// made or can write to: made 0700 if missing, and refused when it is a link,
// someone else's, or open to others.
std::optional<QByteArray> privateFolder(const QByteArray& temp)
{
    const QByteArray folder = temp + "/tavrolin-" + QByteArray::number(::getuid());
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat status {};
    if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
        (status.st_mode & 07777) != 0700)
        return std::nullopt;
    return folder;
}

// The program name as one file name: no slash, no control character.
QByteArray lockFileName(const QString& programName)
{
    QString name = programName;
    for (QChar& c : name) {
        if (c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7f) c = u'_';
    }
    return "tavrolin-" + name.toUtf8() + ".lock";
}

// The lock file in folder, open; -1 when it cannot be used: not there to be
// made, a symbolic link (O_NOFOLLOW), or not an ordinary file of ours.
int openLockFile(const QByteArray& folder, const QByteArray& fileName)
{
    const QByteArray path = folder + '/' + fileName;
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::getuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The runtime folder first; the private folder in the temporary directory
// ($TMPDIR, else /tmp) is made only when that cannot be used.
int openFirstUsable(const QByteArray& fileName)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/')) {
        if (const int fd = openLockFile(runtime, fileName); fd >= 0) return fd;
    }
    const QByteArray temp = qgetenv("TMPDIR");
    const std::optional<QByteArray> folder = privateFolder(temp.startsWith('/') ? temp : QByteArray("/tmp"));
    return folder ? openLockFile(*folder, fileName) : -1;
}

bool takeLock(const QString& programName)
{
    heldLockFile = openFirstUsable(lockFileName(programName));
    if (heldLockFile < 0) {
        std::fputs("No usable place for the single-instance lock: running without the previous-instance test.\n",
                   stderr);
        return false;
    }
    int result = 0;
    do {
        result = ::flock(heldLockFile, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result != 0 && errno == EWOULDBLOCK;
}

}  // namespace

bool previousInstanceRunning(const QString& programName)
{
    // The answer holds for the whole run, as the lock does.
    static const bool running = takeLock(programName);
    return running;
}

}  // namespace platform

#include "platform/instance_lock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace platform {
namespace {

// The lock file: open, and so locked, until the process ends; never closed by hand.
int heldLockFile = -1;

// The lock's folder: the user's runtime folder, else a folder of our own in
// the temporary directory that nobody else can have made or can write to.
std::optional<QString> lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return runtime;
    const QString folder = QDir::tempPath() + QStringLiteral("/tavrolin-") + QString::number(::getuid());
    const QByteArray nativeFolder = QFile::encodeName(folder);
    if (::mkdir(nativeFolder.constData(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat status {};
    if (::lstat(nativeFolder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
        (status.st_mode & 07777) != 0700)
        return std::nullopt;
    return folder;
}

// The program name as one file name: no slash, no control character.
QString lockFileName(const QString& programName)
{
    QString name = programName;
    for (QChar& c : name) {
        if (c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7f) c = u'_';
    }
    return QStringLiteral("tavrolin-") + name + QStringLiteral(".lock");
}

bool takeLock(const QString& programName)
{
    const std::optional<QString> folder = lockFolder();
    if (!folder) return false;
    const QByteArray path = QFile::encodeName(*folder + u'/' + lockFileName(programName));
    heldLockFile = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (heldLockFile < 0) return false;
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

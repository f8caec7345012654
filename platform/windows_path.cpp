#include "platform/windows_path.h"

#include "platform/errors.h"
#include "platform/folder_entries.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <algorithm>

namespace platform {
namespace {

// Characters that no Windows file name may hold: wildcards, quotation mark,
// redirections, the drive colon, and control characters.
bool isNameCharacter(QChar c)
{
    // A switch, not a search of a string: the probes check every character
    // of their paths many times a second.
    switch (c.unicode()) {
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
        case u':': return false;
        default: return c.unicode() >= 0x20;
    }
}

bool isDriveLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isFolder(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The components below the drive's root, with "." and ".." taken away the
// way Windows does before it looks at any folder; ".." stops at the root.
// Both slashes separate; empty names drop out.
QStringList components(QStringView pathBelowDrive)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= pathBelowDrive.size(); ++i) {
        if (i < pathBelowDrive.size() && pathBelowDrive[i] != u'\\' && pathBelowDrive[i] != u'/') continue;
        const QStringView name = pathBelowDrive.sliced(start, i - start);
        start = i + 1;
        if (name.isEmpty() || name == u".") continue;
        if (name == u"..") {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts.append(name.toString());
    }
    return parts;
}

}  // namespace

QByteArray winePrefix()
{
    QByteArray prefix = qgetenv("WINEPREFIX");
    if (prefix.isEmpty()) {
        const QByteArray home = qgetenv("HOME");
        return (home.isEmpty() ? QFile::encodeName(QDir::homePath()) : home) + "/.wine";
    }
    while (prefix.size() > 1 && prefix.endsWith('/')) prefix.chop(1);
    return prefix;
}

std::optional<QByteArray> resolveWindowsPath(const QString& windowsPath)
{
    if (windowsPath.size() < 2 || !isDriveLetter(windowsPath.at(0)) || windowsPath.at(1) != u':')
        raise(err::BadFileName);
    const QStringView belowDrive = QStringView(windowsPath).mid(2);
    if (!std::all_of(belowDrive.begin(), belowDrive.end(), isNameCharacter)) raise(err::BadFileName);

    const char drive = static_cast<char>(windowsPath.at(0).toLower().unicode());
    QByteArray path = winePrefix() + "/dosdevices/" + drive + ':';
    if (!isFolder(path)) {
        if (drive == 'c') return std::nullopt;
        raise(err::DeviceUnavailable);
    }

    const QStringList parts = components(belowDrive);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0 && !isFolder(path)) return std::nullopt;
        const QList<QByteArray> names = matchingEntries(path, parts.at(i));
        if (names.isEmpty()) return std::nullopt;
        path += '/' + names.first();
    }
    return path;
}

}  // namespace platform

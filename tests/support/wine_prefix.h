#pragma once

// A throw-away Wine prefix for one test: drive C: is dosdevices/c: -> ../drive_c,
// and WINEPREFIX names it while the object lives; the caller's WINEPREFIX, or
// its absence, comes back after.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace test_support {

class WinePrefix {
public:
    // base: the folder to make the prefix in (the temporary directory when empty).
    explicit WinePrefix(const QString& base = {})
        : dir_((base.isEmpty() ? QDir::tempPath() : base) + QStringLiteral("/prefix-XXXXXX")),
          savedPrefix_(qgetenv("WINEPREFIX"))
    {
        QDir(dir_.path()).mkpath(QStringLiteral("dosdevices"));
        QDir(dir_.path()).mkpath(QStringLiteral("drive_c"));
        valid_ = dir_.isValid() && ::symlink("../drive_c", QFile::encodeName(dosDrive(u'c')).constData()) == 0;
        qputenv("WINEPREFIX", QFile::encodeName(dir_.path()));
    }
    ~WinePrefix()
    {
        if (savedPrefix_.isNull())
            qunsetenv("WINEPREFIX");
        else
            qputenv("WINEPREFIX", savedPrefix_);
    }
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    bool isValid() const { return valid_; }
    QString root() const { return dir_.path(); }
    // The path of a drive's mapping, through which resolved paths go.
    QString dosDrive(QChar letter) const { return dir_.path() + QStringLiteral("/dosdevices/") + letter + u':'; }
    // Unix path of a path below drive C:, through its mapping.
    QString onC(const QString& relative) const
    {
        return relative.isEmpty() ? dosDrive(u'c') : dosDrive(u'c') + u'/' + relative;
    }

    // Makes a file (its folders too) below drive_c; a path ending in "/" makes
    // a folder. Gives its path, or an empty string when it could not be made.
    QString make(const QString& relative, const QByteArray& content = {}) const
    {
        const QString path = dir_.path() + QStringLiteral("/drive_c/") + relative;
        if (relative.endsWith(u'/')) return QDir().mkpath(path) ? path : QString();
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() ? path : QString();
    }

private:
    QTemporaryDir dir_;
    QByteArray savedPrefix_;
    bool valid_ = false;
};

}  // namespace test_support

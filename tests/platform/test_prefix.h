#pragma once

// A throw-away Wine prefix for one test: drive C: is dosdevices/c: -> ../drive_c,
// and WINEPREFIX names it while the object lives.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

class TestPrefix {
public:
    // base: the folder to make the prefix in (the temporary directory when empty).
    explicit TestPrefix(const QString& base = {})
        : dir_(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/prefix-XXXXXX")
                              : base + QStringLiteral("/prefix-XXXXXX")),
          savedPrefix_(qgetenv("WINEPREFIX"))
    {
        QDir(dir_.path()).mkpath(QStringLiteral("dosdevices"));
        QDir(dir_.path()).mkpath(QStringLiteral("drive_c"));
        valid_ = dir_.isValid() && ::symlink("../drive_c", QFile::encodeName(dosDrive(u'c')).constData()) == 0;
        qputenv("WINEPREFIX", QFile::encodeName(dir_.path()));
    }
    ~TestPrefix()
    {
        if (savedPrefix_.isNull())
            qunsetenv("WINEPREFIX");
        else
            qputenv("WINEPREFIX", savedPrefix_);
    }
    TestPrefix(const TestPrefix&) = delete;
    TestPrefix& operator=(const TestPrefix&) = delete;

    bool isValid() const { return valid_; }
    QString root() const { return dir_.path(); }
    // The path of a drive's mapping, through which resolved paths go.
    QString dosDrive(QChar letter) const { return dir_.path() + QStringLiteral("/dosdevices/") + letter + u':'; }
    // Unix path of a path below drive C:, through its mapping.
    QString onC(const QString& relative) const
    {
        return relative.isEmpty() ? dosDrive(u'c') : dosDrive(u'c') + u'/' + relative;
    }

    // Makes a file (its folders too) below drive_c; a path ending in "/" makes a folder.
    QString make(const QString& relative, const QByteArray& content = {}) const
    {
        const QString path = dir_.path() + QStringLiteral("/drive_c/") + relative;
        if (relative.endsWith(u'/')) {
            QDir().mkpath(path);
            return path;
        }
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(content);
        return path;
    }

private:
    QTemporaryDir dir_;
    QByteArray savedPrefix_;
    bool valid_ = false;
};

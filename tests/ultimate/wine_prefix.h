#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// A throw-away Wine-like prefix for the program's drive C:, made the
// program's WINEPREFIX for as long as it lives.
class WinePrefix {
public:
    WinePrefix()
    {
        QDir root(dir_.path());
        root.mkpath(QStringLiteral("drive_c/Program Files"));
        root.mkpath(QStringLiteral("dosdevices"));
        QFile::link(QStringLiteral("../drive_c"), root.filePath(QStringLiteral("dosdevices/c:")));
        qputenv("WINEPREFIX", QFile::encodeName(dir_.path()));
    }

    bool isValid() const { return dir_.isValid() && QFile::exists(dir_.filePath(QStringLiteral("dosdevices/c:"))); }

    // Puts an ordinary file at a path under drive_c ("Program Files/x/y.exe").
    bool addFile(const QString& underDriveC)
    {
        const QString path = dir_.filePath(QStringLiteral("drive_c/") + underDriveC);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("MZ") == 2;
    }

private:
    QTemporaryDir dir_;
};

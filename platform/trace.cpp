#include "platform/trace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>

#include <fcntl.h>
#include <unistd.h>

namespace platform::trace {
namespace {

int traceFile()
{
    static const int fd = [] {
        const QByteArray path = qgetenv("TAVROLIN_TRACE");
        return path.isEmpty() ? -1 : ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }();
    return fd;
}

QString programName()
{
    static const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name;
}

}  // namespace

bool enabled()
{
    return traceFile() >= 0;
}

void write(const QString& event, const QJsonObject& fields)
{
    if (!enabled()) return;
    QJsonObject line = fields;
    line.insert(QStringLiteral("t"), QDateTime::currentMSecsSinceEpoch());
    line.insert(QStringLiteral("program"), programName());
    line.insert(QStringLiteral("pid"), static_cast<qint64>(::getpid()));
    line.insert(QStringLiteral("event"), event);
    QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact);
    bytes.append('\n');
    // One write of the whole line: O_APPEND keeps lines of several writers whole.
    [[maybe_unused]] const ssize_t written = ::write(traceFile(), bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace platform::trace

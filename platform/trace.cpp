#include "platform/trace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform::trace {
namespace {

int traceFile()
{
    static const int fd = [] {
        const QByteArray path = qgetenv("TAVROLIN_TRACE");
        // Never waits: a FIFO with no reader fails to open (ENXIO), and then
        // there is no trace.
        return path.isEmpty() ? -1
                              : ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    }();
    return fd;
}

// One write of the whole line: O_APPEND keeps lines of several writers
// whole. A failed write is dropped; the trace must never stop the program. A
// pipe whose reader has gone raises SIGPIPE for the writing thread: it is
// blocked around the write in this thread only, and a SIGPIPE that the write
// raised is taken off before the old mask comes back. Ignoring SIGPIPE for
// the whole process instead would change what Qt and the programs we start
// inherit.
void writeLine(const QByteArray& bytes)
{
    sigset_t pipeSignal;
    ::sigemptyset(&pipeSignal);
    ::sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    ::sigpending(&pending);
    const bool alreadyPending = ::sigismember(&pending, SIGPIPE) == 1;
    sigset_t previousMask;
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previousMask);

    const ssize_t written = ::write(traceFile(), bytes.constData(), static_cast<size_t>(bytes.size()));
    if (written < 0 && errno == EPIPE && !alreadyPending) {
        const timespec noWait{};
        while (::sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
}

// Milliseconds on the system's monotonic clock: comparable between the
// programs of one run, and unmoved when the wall clock is set or stepped.
qint64 monotonicMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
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
    line.insert(QStringLiteral("t"), monotonicMilliseconds());
    line.insert(QStringLiteral("program"), programName());
    line.insert(QStringLiteral("pid"), static_cast<qint64>(::getpid()));
    line.insert(QStringLiteral("event"), event);
    QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact);
    bytes.append('\n');
    writeLine(bytes);
}

}  // namespace platform::trace

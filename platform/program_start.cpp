#include "platform/program_start.h"

#include "platform/command_line.h"
#include "platform/errors.h"
#include "platform/folder_entries.h"
#include "platform/program_search.h"
#include "platform/trace.h"
#include "platform/windows_path.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {
namespace {

bool isOrdinaryFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool hasDrive(const QString& name)
{
    return name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter() && name.at(0).unicode() < 0x80;
}

QStringList pathFolders()
{
    return qEnvironmentVariable("PATH").split(u':');
}

// The candidates in one folder: exact names first, then those that differ
// in letter case; "x.exe" also stands for "x", since our programs carry no suffix.
std::optional<QString> findInFolder(const QString& folder, const QString& name)
{
    QStringList names{name};
    if (name.size() > 4 && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) names.append(name.chopped(4));
    QStringList ordered;
    QStringList differingInCase;
    for (const QString& candidate : names) {
        QStringList found = matchingEntries(folder, candidate);
        if (!found.isEmpty() && found.first() == candidate) ordered.append(found.takeFirst());
        differingInCase.append(found);
    }
    ordered.append(differingInCase);
    for (const QString& entry : ordered) {
        const QString path = folder + u'/' + entry;
        if (isOrdinaryFile(path)) return path;
    }
    return std::nullopt;
}

std::optional<QString> onlyOrdinaryFile(const std::optional<QString>& path)
{
    return path && isOrdinaryFile(*path) ? path : std::nullopt;
}

// A Windows program, as Wine's own stubs are: its first two bytes are "MZ".
bool isWindowsProgram(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    char magic[2] = {};
    const ssize_t size = ::read(fd, magic, sizeof magic);
    ::close(fd);
    return size == 2 && magic[0] == 'M' && magic[1] == 'Z';
}

bool mayExecute(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), X_OK) == 0;
}

std::optional<QString> findWine()
{
    for (const QString& folder : pathFolders()) {
        const QString path = folder + QStringLiteral("/wine");
        if (!folder.isEmpty() && isOrdinaryFile(path) && mayExecute(path)) return path;
    }
    return std::nullopt;
}

// The starter's environment with the window style put in.
std::vector<QByteArray> childEnvironment(WindowStyle style)
{
    const QByteArray styleEntry = QByteArray(kWindowStyleVariable) + '=';
    std::vector<QByteArray> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!QByteArray(*entry).startsWith(styleEntry)) environment.emplace_back(*entry);
    }
    environment.push_back(styleEntry + QByteArray::number(static_cast<int>(style)));
    return environment;
}

// A NULL-terminated vector over the texts, as execve wants it.
std::vector<char*> pointers(std::vector<QByteArray>& texts)
{
    std::vector<char*> result;
    for (QByteArray& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// From here on the child of a multi-threaded process: async-signal-safe calls only.

[[noreturn]] void reportAndExit(int reportFd, int error)
{
    [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

void resetSignals()
{
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &defaultAction, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Every descriptor from 3 up goes at exec, the report pipe's included.
void closeInheritedDescriptors(int reportFd, int maxFd)
{
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    for (int fd = 3; fd < maxFd; ++fd) {
        if (fd != reportFd) ::close(fd);
    }
}

// The intermediate child: it starts the program in a session of its own and
// ends at once, so that the program is nobody's child to reap but init's.
[[noreturn]] void startGrandchild(char* const* argv, char* const* envp, int reportFd, int maxFd)
{
    const pid_t grandchild = ::fork();
    if (grandchild < 0) reportAndExit(reportFd, errno);
    if (grandchild > 0) ::_exit(0);
    ::setsid();
    resetSignals();
    closeInheritedDescriptors(reportFd, maxFd);
    ::execve(argv[0], argv, envp);
    reportAndExit(reportFd, errno);
}

// Runs argv detached; raises 70 when the program could not be started. The
// close-on-exec pipe stays silent when exec succeeds and carries errno when not.
void runDetached(std::vector<QByteArray> argv, std::vector<QByteArray> environment)
{
    const std::vector<char*> argvPointers = pointers(argv);
    const std::vector<char*> environmentPointers = pointers(environment);
    const int maxFd = static_cast<int>(::sysconf(_SC_OPEN_MAX));

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) raise(err::PermissionDenied);
    FileDescriptor reportReader(pipeFds[0]);
    FileDescriptor reportWriter(pipeFds[1]);

    const pid_t child = ::fork();
    if (child == 0) startGrandchild(argvPointers.data(), environmentPointers.data(), reportWriter.get(), maxFd);
    reportWriter.reset();
    if (child < 0) raise(err::PermissionDenied);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t size = 0;
    do {
        size = ::read(reportReader.get(), &error, sizeof error);
    } while (size < 0 && errno == EINTR);
    if (size != 0) raise(err::PermissionDenied);
}

}  // namespace

std::optional<QString> findProgramIn(const QString& name, const QString& ownFolder, const QStringList& pathFolders)
{
    if (name.isEmpty()) return std::nullopt;
    if (hasDrive(name)) return onlyOrdinaryFile(resolveWindowsPath(name));
    if (name.contains(u'/')) return onlyOrdinaryFile(name);
    for (const QString& folder : QStringList{ownFolder} + pathFolders) {
        if (folder.isEmpty()) continue;
        if (std::optional<QString> path = findInFolder(folder, name)) return path;
    }
    return std::nullopt;
}

std::optional<QString> findProgram(const QString& name)
{
    return findProgramIn(name, QCoreApplication::applicationDirPath(), pathFolders());
}

void startProgram(const QStringList& argv, WindowStyle style)
{
    if (argv.isEmpty())  // an empty command line names nothing to look for
        raise(err::InvalidProcedureCall);
    const std::optional<QString> program = findProgram(argv.first());
    if (!program) raise(err::FileNotFound);

    QStringList command = argv;
    command.first() = *program;
    std::vector<QByteArray> execArgv;
    if (isWindowsProgram(*program)) {
        const std::optional<QString> wine = findWine();
        if (!wine) raise(err::PermissionDenied);
        execArgv.push_back(QFile::encodeName(*wine));
    } else if (!mayExecute(*program)) {
        raise(err::PermissionDenied);
    }
    for (const QString& word : command) execArgv.push_back(word.toLocal8Bit());
    runDetached(std::move(execArgv), childEnvironment(style));

    trace::write(QStringLiteral("launch"), {{QStringLiteral("style"), static_cast<int>(style)},
                                            {QStringLiteral("argv"), QJsonArray::fromStringList(command)}});
}

void startCommandLine(const QString& commandLine, WindowStyle style)
{
    startProgram(splitCommandLine(commandLine), style);
}

}  // namespace platform

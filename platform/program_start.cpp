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
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {
namespace {

bool isOrdinaryFile(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool hasDrive(const QString& name)
{
    return name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter() && name.at(0).unicode() < 0x80;
}

// The folders of PATH that can be trusted: an empty or relative entry
// names the current folder, which may be anyone's, so it is skipped.
QList<QByteArray> pathFolders()
{
    QList<QByteArray> folders;
    for (const QByteArray& folder : qgetenv("PATH").split(':')) {
        if (folder.startsWith('/')) folders.append(folder);
    }
    return folders;
}

// The folder of the running program, as the bytes of /proc/self/exe.
QByteArray ownFolder()
{
    std::array<char, 4096> buffer{};
    const ssize_t size = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (size <= 0 || static_cast<size_t>(size) >= buffer.size())
        return QFile::encodeName(QCoreApplication::applicationDirPath());
    const QByteArray path(buffer.data(), size);
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray("/");
}

// The candidates in one folder: exact names first, then those that differ
// in letter case; "x.exe" also stands for "x", since our programs carry no suffix.
std::optional<QByteArray> findInFolder(const QByteArray& folder, const QString& name)
{
    QStringList names{name};
    if (name.size() > 4 && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) names.append(name.chopped(4));
    QList<QByteArray> ordered;
    QList<QByteArray> differingInCase;
    for (const QString& candidate : names) {
        QList<QByteArray> found = matchingEntries(folder, candidate);
        if (!found.isEmpty() && found.first() == candidate.toUtf8()) ordered.append(found.takeFirst());
        differingInCase.append(found);
    }
    ordered.append(differingInCase);
    for (const QByteArray& entry : ordered) {
        const QByteArray path = folder + '/' + entry;
        if (isOrdinaryFile(path)) return path;
    }
    return std::nullopt;
}

std::optional<QByteArray> onlyOrdinaryFile(const std::optional<QByteArray>& path)
{
    return path && isOrdinaryFile(*path) ? path : std::nullopt;
}

// A Windows program, as Wine's own stubs are: its first two bytes are "MZ".
bool isWindowsProgram(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    char magic[2] = {};
    const ssize_t size = ::read(fd, magic, sizeof magic);
    ::close(fd);
    return size == 2 && magic[0] == 'M' && magic[1] == 'Z';
}

bool mayExecute(const QByteArray& path)
{
    return ::access(path.constData(), X_OK) == 0;
}

std::optional<QByteArray> findWine()
{
    for (const QByteArray& folder : pathFolders()) {
        const QByteArray path = folder + "/wine";
        if (isOrdinaryFile(path) && mayExecute(path)) return path;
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

// How the program is started: a session of its own, every signal at its
// default and none blocked, and no descriptor of ours but 0, 1 and 2.
class SpawnSettings {
public:
    SpawnSettings()
    {
        ::posix_spawnattr_init(&attributes_);
        ::posix_spawn_file_actions_init(&actions_);
        sigset_t all;
        ::sigfillset(&all);
        sigset_t none;
        ::sigemptyset(&none);
        ok_ = ::posix_spawnattr_setflags(&attributes_,
                                         POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0 &&
              ::posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
              ::posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
              ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3) == 0;
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
    ~SpawnSettings()
    {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    bool ok() const { return ok_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_{};
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

// Runs argv detached; raises 70 when the program could not be started.
// QProcess::startDetached is not used: it takes the program and its
// arguments as text and encodes them again, so a path whose bytes are not
// UTF-8 cannot be named, and it forks the whole Qt process, twice. glibc's
// posix_spawn starts the program in one light step (a vfork-like clone) and
// returns exec's own error, so a program that cannot run is a failure here.
// The program stays our child only until we end, which the callers do at once.
void runDetached(std::vector<QByteArray> argv, std::vector<QByteArray> environment)
{
    const std::vector<char*> argvPointers = pointers(argv);
    const std::vector<char*> environmentPointers = pointers(environment);
    const SpawnSettings settings;
    if (!settings.ok()) raise(err::PermissionDenied);
    pid_t child = 0;
    if (::posix_spawn(&child, argvPointers[0], settings.actions(), settings.attributes(), argvPointers.data(),
                      environmentPointers.data()) != 0)
        raise(err::PermissionDenied);
}

}  // namespace

std::optional<QByteArray> findProgramIn(const QString& name, const QByteArray& ownFolder,
                                        const QList<QByteArray>& pathFolders)
{
    if (name.isEmpty()) return std::nullopt;
    if (hasDrive(name)) return onlyOrdinaryFile(resolveWindowsPath(name));
    if (name.contains(u'/')) return onlyOrdinaryFile(name.toUtf8());
    for (const QByteArray& folder : QList<QByteArray>{ownFolder} + pathFolders) {
        if (!folder.startsWith('/')) continue;
        if (std::optional<QByteArray> path = findInFolder(folder, name)) return path;
    }
    return std::nullopt;
}

std::optional<QByteArray> findProgram(const QString& name)
{
    return findProgramIn(name, ownFolder(), pathFolders());
}

void startProgram(const QStringList& argv, WindowStyle style)
{
    if (argv.isEmpty())  // an empty command line names nothing to look for
        raise(err::InvalidProcedureCall);
    const std::optional<QByteArray> program = findProgram(argv.first());
    if (!program) raise(err::FileNotFound);

    std::vector<QByteArray> execArgv;
    if (isWindowsProgram(*program)) {
        const std::optional<QByteArray> wine = findWine();
        if (!wine) raise(err::PermissionDenied);
        execArgv.push_back(*wine);
    } else if (!mayExecute(*program)) {
        raise(err::PermissionDenied);
    }
    execArgv.push_back(*program);
    for (const QString& word : argv.mid(1)) execArgv.push_back(word.toUtf8());
    runDetached(std::move(execArgv), childEnvironment(style));

    QStringList command = argv;
    command.first() = QFile::decodeName(*program);
    trace::write(QStringLiteral("launch"), {{QStringLiteral("style"), static_cast<int>(style)},
                                            {QStringLiteral("argv"), QJsonArray::fromStringList(command)}});
}

void startCommandLine(const QString& commandLine, WindowStyle style)
{
    startProgram(splitCommandLine(commandLine), style);
}

}  // namespace platform

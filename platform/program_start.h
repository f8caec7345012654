#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// How the first window of a started program comes up.
enum class WindowStyle { Normal = 1, Minimized = 2 };

// The environment variable that carries the window style to the started program.
inline constexpr char kWindowStyleVariable[] = "TAVROLIN_WINDOW_STYLE";

// Finds the program a command line names. A bare name is looked for in the
// folder of the running program first, then in each absolute folder of
// PATH; names match without regard to letter case, and "x.exe" also finds
// "x". A name with a drive ("c:\...") is a Windows path
// (resolveWindowsPath); any other name with a slash is taken as it stands.
// Gives the file system's bytes; nullopt when nothing is found.
std::optional<QByteArray> findProgram(const QString& name);

// Starts argv[0] (found by findProgram) with the remaining words as its
// arguments and the window style in its environment, detached: in a session
// of its own, not waited for, holding no file descriptor of the starter but
// standard input, output and error. A Windows program (a file whose first two
// bytes are "MZ") is started through "wine" from PATH. Writes the "launch"
// trace line. Raises run-time error 53 when no such program is found and 70
// when it may not be run (no execute right, or a Windows program without
// wine); nothing has been started then.
void startProgram(const QStringList& argv, WindowStyle style);

// The same for a command line, split by splitCommandLine.
void startCommandLine(const QString& commandLine, WindowStyle style);

}  // namespace platform

#pragma once

#include <QString>

// The helpers that the three programs share. None keeps state between calls.
// A failure of the platform reaches the caller as a platform::RuntimeError.

// Waits nSecond seconds while the program's windows stay alive: messages are
// dispatched meanwhile, so clicks and other timers' ticks are handled.
void Pause(float nSecond);

// Starts the command line with the window style (1 normal, 2 minimised)
// without waiting for it, then ends the program.
[[noreturn]] void LaunchAndEnd(const QString& sCommandLine, int nWindowStyle);

// Starts the browser at its fixed path with the page address as its one
// argument, window style 1, then ends the program.
[[noreturn]] void OpenPageAndEnd(const QString& sPageAddress);

// True when an ordinary file is present at the path: folders, hidden and
// system files do not count.
bool FileExists(const QString& sPath);

// Ends the program at once: nothing after the call runs, no unload or
// terminate handler; programs started earlier run on.
[[noreturn]] void EndProgram();

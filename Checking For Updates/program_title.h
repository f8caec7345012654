#pragma once

#include <QString>

namespace update_checker {

// Captions every message box of the program and its default error report.
inline QString programTitle()
{
    return QStringLiteral("Checking for update");
}

// The program file's name, under which a running copy is recognised.
inline QString programName()
{
    return QStringLiteral("Tavrolin v1.0.1");
}

}  // namespace update_checker

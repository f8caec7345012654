#pragma once

#include <QString>

// The update checker's title: it captions every message box of the program
// and the default error report.
inline const QString kProgramTitle = QStringLiteral("Checking for update");
// The program file's name, under which a running copy is recognised.
inline const QString kProgramName = QStringLiteral("Tavrolin v1.0.1");

#pragma once

#include <QString>

namespace start {

// Captions the program's message boxes and its default error report.
inline const QString kProgramTitle = QStringLiteral("Tavrolin v1.0 ( Corvessa )");

}  // namespace start

#pragma once

#include <QString>

namespace site_chooser {

// Captions the program's message boxes and its default error report.
inline QString programTitle()
{
    return QStringLiteral("Tavrolin v1.0 ( Corvessa )");
}

}  // namespace site_chooser

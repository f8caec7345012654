#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Splits a command line into words without any shell: blanks and tabs
// separate words, a part in quotation marks is one word (with its blanks),
// and the quotation marks are dropped. Nothing else is special.
QStringList splitCommandLine(const QString& commandLine);

}  // namespace platform

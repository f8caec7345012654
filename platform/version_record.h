#pragma once

#include <QString>

#include <string_view>

namespace platform {

// The program's version record, defined by each program's generated
// version-record source: NUL-separated "Key=Value" strings.
std::string_view programVersionRecord();

// One field of a record ("ProductName", "FileVersion", ...); empty when absent.
QString versionField(std::string_view record, const QString& key);

}  // namespace platform

#pragma once

#include <QString>

namespace platform {

// The directory query with the normal attribute set: the name of the entry
// at windowsPath when it is an ordinary file (a symbolic link counts as what
// it points to), else the empty text. Folders, hidden files (a dot-name
// without a user.DOSATTRIB attribute, or that attribute's bit 0x2) and system
// files (bit 0x4) do not count; a read-only file does. The attribute is read
// in Samba's text form ("0x22"); any other value counts as no bits. A missing
// file or folder gives the empty text, without error; the path's own errors
// are those of resolveWindowsPath.
QString directoryQuery(const QString& windowsPath);

// DOS attribute bits as Wine keeps them.
namespace dosattr {
inline constexpr unsigned Hidden = 0x2;
inline constexpr unsigned System = 0x4;
}  // namespace dosattr

}  // namespace platform

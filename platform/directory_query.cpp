#include "platform/directory_query.h"

#include "platform/windows_path.h"

#include <QByteArray>
#include <QFile>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>

namespace platform {
namespace {

constexpr char kDosAttributeName[] = "user.DOSATTRIB";

// The value of the file's DOS attribute, or nullopt when it has none.
std::optional<QByteArray> dosAttributeValue(const QByteArray& path)
{
    for (;;) {
        const ssize_t size = ::getxattr(path.constData(), kDosAttributeName, nullptr, 0);
        if (size < 0) return std::nullopt;
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t read = ::getxattr(path.constData(), kDosAttributeName, value.data(), value.size());
        if (read >= 0) return value.left(read);
        if (errno != ERANGE)  // ERANGE: the value grew in between; ask again
            return std::nullopt;
    }
}

// Samba's text form: "0x" and hexadecimal digits, optionally ended by a NUL
// (after which Samba may keep more data). Anything else carries no bits.
unsigned parseDosAttributes(const QByteArray& value)
{
    const qsizetype end = value.indexOf('\0');
    const QByteArray text = end < 0 ? value : value.left(end);
    if (text.size() < 3 || !text.startsWith("0x")) return 0;
    bool ok = false;
    const QByteArray digits = text.mid(2);
    const bool allHex =
        std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    // Only the low bits matter; longer numbers keep their last eight digits.
    const unsigned bits = allHex ? digits.right(8).toUInt(&ok, 16) : 0;
    return ok ? bits : 0;
}

}  // namespace

QString directoryQuery(const QString& windowsPath)
{
    const std::optional<QByteArray> path = resolveWindowsPath(windowsPath);
    if (!path) return {};
    struct stat status {};
    if (::stat(path->constData(), &status) != 0 || !S_ISREG(status.st_mode)) return {};

    const QString name = QFile::decodeName(path->mid(path->lastIndexOf('/') + 1));
    const std::optional<QByteArray> attribute = dosAttributeValue(*path);
    const unsigned bits = attribute ? parseDosAttributes(*attribute) : (name.startsWith(u'.') ? dosattr::Hidden : 0u);
    if (bits & (dosattr::Hidden | dosattr::System)) return {};
    return name;
}

}  // namespace platform

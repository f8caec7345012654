/*
 * Scans a record of NUL-separated fields for the first field that starts with the key and '='. For
 * example, "FileVersion=1.2" with the key FileVersion gives "1.2".
 */
#include "platform/version_record.h"

namespace platform {

QString versionField(std::string_view record, const QString& key)
{
    const QByteArray prefix = key.toUtf8() + '=';
    while (!record.empty()) {
        const std::size_t end = record.find('\0');
        const std::string_view field = record.substr(0, end);
        if (field.starts_with(std::string_view(prefix.constData(), static_cast<std::size_t>(prefix.size()))))
            return QString::fromUtf8(field.data() + prefix.size(),
                                     static_cast<qsizetype>(field.size()) - prefix.size());
        // The last field may lack a trailing NUL; npos then ends the scan.
        if (end == std::string_view::npos) break;
        record.remove_prefix(end + 1);
    }
    return {};
}

}  // namespace platform

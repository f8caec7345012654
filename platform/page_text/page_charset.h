#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The text of a page's bytes, decoded as a browser decodes them: a byte order
// mark first, then the charset of the HTTP Content-Type header, then a
// <meta charset> or http-equiv declaration near the top of the page, else
// UTF-8. Labels of the Latin-1 family mean windows-1252, as browsers take
// them. Invalid bytes become U+FFFD.
QString decodePage(const QByteArray& bytes, const QByteArray& contentTypeHeader);

}  // namespace platform

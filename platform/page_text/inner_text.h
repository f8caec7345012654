#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The text of a page's body as a browser's innerText gives it. The bytes are
// decoded as a browser decodes them (see decodePage) and parsed as HTML5.
// The text holds no markup and no content of script, style, template, head,
// noscript, form fields or hidden elements; character references are
// decoded; runs of white space collapse to one blank and vanish at the ends
// of lines, except inside pre; block elements start and end lines (p leaves an
// empty line), br breaks a line, table cells are separated by tabs and rows
// by line breaks; the line breaks of blocks at the very start and end are
// dropped. A text/plain page gives its text as it is (line ends as LF).
// Time and memory are bounded by the length of the page, however its markup
// nests (see boundedMarkup).
QString innerText(const QByteArray& html, const QByteArray& contentTypeHeader = {});

}  // namespace platform

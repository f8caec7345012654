// libFuzzer target for the browser control's page-to-text conversion: any
// bytes, under a Content-Type chosen by the first byte, must give a text in
// bounded time and memory, without a crash or a leak.
#include "platform/page_text/inner_text.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QByteArray kContentTypes[] = {
        "",
        "text/html",
        "text/html; charset=windows-1252",
        "text/html; charset=utf-16le",
        "text/html; charset=shift_jis",
        "text/plain",
        "text/html; charset=\"no-such-charset\"",
    };
    if (size == 0) return 0;
    const QByteArray& contentType = kContentTypes[data[0] % std::size(kContentTypes)];
    const QByteArray page =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString text = platform::innerText(page, contentType);
    // The text stays within a small multiple of the page: the most that
    // markup makes out of few bytes is the parser's 51-character prompt for
    // a 9-byte <isindex>.
    if (text.size() > 6 * page.size() + 2) std::abort();
    return 0;
}

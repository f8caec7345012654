#include "platform/page_text/page_charset.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <initializer_list>

namespace platform {
namespace {

// How far into the page a <meta> charset declaration is looked for.
constexpr qsizetype kPrescanBytes = 1024;

bool oneOf(const QByteArray& label, std::initializer_list<const char*> labels)
{
    return std::any_of(labels.begin(), labels.end(), [&](const char* l) { return label == l; });
}

// The decoder name for an encoding label, or an empty name for a label that
// names no encoding that we can decode.
QByteArray decoderName(QByteArray label)
{
    label = label.trimmed().toLower();
    if (label.isEmpty() || label.size() > 40) return {};
    if (oneOf(label, {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"}))
        return "UTF-8";
    if (oneOf(label, {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso88591", "iso_8859-1",
                      "iso_8859-1:1987", "latin1", "l1", "ascii", "us-ascii", "ansi_x3.4-1968", "cp819", "csisolatin1",
                      "ibm819", "iso-ir-100", "x-user-defined"}))
        return "windows-1252";
    if (oneOf(label, {"utf-16", "utf-16le", "unicode", "ucs-2", "csunicode", "iso-10646-ucs-2", "unicodefeff"}))
        return "UTF-16LE";
    if (oneOf(label, {"utf-16be", "unicodefffe"})) return "UTF-16BE";
    if (oneOf(label, {"replacement", "csiso2022kr", "hz-gb-2312", "iso-2022-cn", "iso-2022-cn-ext", "iso-2022-kr"}))
        return {};
    return QStringDecoder(label.constData()).isValid() ? label : QByteArray();
}

QByteArray unquoted(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// The charset parameter of a Content-Type header value.
QByteArray headerCharset(const QByteArray& contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf('=');
        if (equals > 0 && parts[i].left(equals).trimmed().toLower() == "charset")
            return unquoted(parts[i].mid(equals + 1));
    }
    return {};
}

// The decoder name that a <meta> charset declaration near the top of the
// page gives, as Qt's prescan finds it. Qt takes the Latin-1 labels for
// Latin-1 and a UTF-16 label as it stands, where browsers take them for
// windows-1252 and UTF-8 (a page that declares itself in ASCII is no UTF-16
// page); decoderName maps them as browsers do.
QByteArray metaCharset(const QByteArray& bytes)
{
    const QStringDecoder html = QStringDecoder::decoderForHtml(bytes.first(std::min(bytes.size(), kPrescanBytes)));
    if (!html.isValid() || !html.name()) return {};
    QByteArray name = decoderName(html.name());
    if (name.startsWith("UTF-16")) name = "UTF-8";
    return name;
}

}  // namespace

QString decodePage(const QByteArray& bytes, const QByteArray& contentTypeHeader)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) return QStringDecoder(QStringConverter::Utf8).decode(bytes);
    if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringConverter::Utf16BE).decode(bytes);
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringConverter::Utf16LE).decode(bytes);
    QByteArray name = decoderName(headerCharset(contentTypeHeader));
    if (name.isEmpty()) name = metaCharset(bytes);
    if (name.isEmpty() || name == "UTF-8") return QStringDecoder(QStringConverter::Utf8).decode(bytes);
    return QStringDecoder(name.constData()).decode(bytes);
}

}  // namespace platform

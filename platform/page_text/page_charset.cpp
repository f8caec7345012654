#include "page_charset.h"

#include "html_chars.h"

#include <QByteArrayView>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace platform {
namespace {

// How far into the page a <meta> charset declaration is looked for.
constexpr qsizetype kPrescanBytes = 1024;

using html::asciiLower;
using html::isAlpha;
using html::isSpace;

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

// The charset named in the content attribute of an http-equiv meta element.
QByteArray contentCharset(const QByteArray& content)
{
    const QByteArray lower = content.toLower();
    qsizetype pos = 0;
    while ((pos = lower.indexOf("charset", pos)) >= 0) {
        pos += 7;
        while (pos < lower.size() && isSpace(lower[pos])) ++pos;
        if (pos >= lower.size() || lower[pos] != '=') continue;
        ++pos;
        while (pos < lower.size() && isSpace(lower[pos])) ++pos;
        if (pos >= lower.size()) return {};
        if (lower[pos] == '"' || lower[pos] == '\'') {
            const qsizetype close = lower.indexOf(lower[pos], pos + 1);
            return close < 0 ? QByteArray() : content.mid(pos + 1, close - pos - 1);
        }
        qsizetype end = pos;
        while (end < lower.size() && !isSpace(lower[end]) && lower[end] != ';') ++end;
        return content.mid(pos, end - pos);
    }
    return {};
}

struct Attribute {
    QByteArray name;
    QByteArray value;
};

// Reads one attribute of a tag during the prescan; none at the tag's end.
std::optional<Attribute> nextAttribute(QByteArrayView head, qsizetype& pos)
{
    const qsizetype n = head.size();
    while (pos < n && (isSpace(head[pos]) || head[pos] == '/')) ++pos;
    if (pos >= n || head[pos] == '>') return std::nullopt;
    Attribute attribute;
    while (pos < n && !isSpace(head[pos]) && head[pos] != '/' && head[pos] != '>' &&
           (head[pos] != '=' || attribute.name.isEmpty()))
        attribute.name.append(asciiLower(head[pos++]));
    while (pos < n && isSpace(head[pos])) ++pos;
    if (pos >= n || head[pos] != '=') return attribute;
    ++pos;
    while (pos < n && isSpace(head[pos])) ++pos;
    if (pos < n && (head[pos] == '"' || head[pos] == '\'')) {
        const char quote = head[pos++];
        while (pos < n && head[pos] != quote) attribute.value.append(head[pos++]);
        ++pos;
    } else {
        while (pos < n && !isSpace(head[pos]) && head[pos] != '>') attribute.value.append(head[pos++]);
    }
    return attribute;
}

bool startsWithNoCase(QByteArrayView head, qsizetype pos, QByteArrayView word)
{
    return head.size() - pos >= word.size() && head.sliced(pos, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// The decoder name that a <meta> element near the top of the page declares.
QByteArray metaCharset(QByteArrayView head)
{
    qsizetype pos = 0;
    while (pos < head.size()) {
        if (startsWithNoCase(head, pos, "<!--")) {
            const qsizetype end = head.indexOf("-->", pos + 2);
            if (end < 0) return {};
            pos = end + 3;
        } else if (startsWithNoCase(head, pos, "<meta") && pos + 5 < head.size() &&
                   (isSpace(head[pos + 5]) || head[pos + 5] == '/')) {
            pos += 5;
            bool gotPragma = false;
            std::optional<bool> needPragma;
            QByteArray charset;
            QList<QByteArray> seen;
            while (const auto attribute = nextAttribute(head, pos)) {
                if (seen.contains(attribute->name)) continue;
                seen.append(attribute->name);
                if (attribute->name == "http-equiv") {
                    gotPragma = gotPragma || attribute->value.trimmed().toLower() == "content-type";
                } else if (attribute->name == "content" && charset.isEmpty()) {
                    charset = contentCharset(attribute->value);
                    if (!charset.isEmpty()) needPragma = true;
                } else if (attribute->name == "charset") {
                    charset = attribute->value;
                    needPragma = false;
                }
            }
            if (!needPragma || (*needPragma && !gotPragma)) continue;
            QByteArray name = decoderName(charset);
            if (name.startsWith("UTF-16")) name = "UTF-8";  // a page that can declare itself in ASCII is no UTF-16 page
            if (!name.isEmpty()) return name;
        } else if (head[pos] == '<' && pos + 1 < head.size() &&
                   (isAlpha(head[pos + 1]) ||
                    (head[pos + 1] == '/' && pos + 2 < head.size() && isAlpha(head[pos + 2])))) {
            while (pos < head.size() && !isSpace(head[pos]) && head[pos] != '>') ++pos;
            while (nextAttribute(head, pos)) {
            }
        } else if (startsWithNoCase(head, pos, "<!") || startsWithNoCase(head, pos, "</") ||
                   startsWithNoCase(head, pos, "<?")) {
            const qsizetype end = head.indexOf('>', pos);
            if (end < 0) return {};
            pos = end + 1;
        } else {
            ++pos;
        }
    }
    return {};
}

}  // namespace

QString decodePage(const QByteArray& bytes, const QByteArray& contentTypeHeader)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) return QStringDecoder(QStringConverter::Utf8).decode(bytes);
    if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringConverter::Utf16BE).decode(bytes);
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringConverter::Utf16LE).decode(bytes);
    QByteArray name = decoderName(headerCharset(contentTypeHeader));
    if (name.isEmpty()) name = metaCharset(QByteArrayView(bytes).first(std::min(bytes.size(), kPrescanBytes)));
    if (name.isEmpty() || name == "UTF-8") return QStringDecoder(QStringConverter::Utf8).decode(bytes);
    return QStringDecoder(name.constData()).decode(bytes);
}

}  // namespace platform

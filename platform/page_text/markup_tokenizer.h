#pragma once

#include "platform/page_text/html_chars.h"
#include "platform/page_text/markup_bounds.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

// The tokenizer half of the bounding pass (see markup_bounds.h): reads the
// page's markup token by token as the HTML5 tokenizer does, and copies it,
// or what the model of the open elements makes of it, to the output.
namespace platform::markup {

using html::asciiLower;
using html::isAlpha;
using html::isSpace;

inline bool sameNoCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (asciiLower(text[i]) != lower[i]) return false;
    return true;
}

// A tag as the tokenizer reads it.
struct Tag {
    std::string name;           // in lower case
    const char* end = nullptr;  // just past its '>'; none when the page ends inside it
    const char* cut = nullptr;  // just past the last attribute kept, when some are dropped
    bool selfClosing = false;
    bool htmlEncoding = false;  // its encoding attribute names HTML (for MathML annotation-xml)
    int attributes = 0;         // how many are kept
};

class Tokenizer {
protected:
    explicit Tokenizer(QByteArrayView html) : p_(html.data()), end_(html.data() + html.size())
    {
        out_.reserve(html.size() + html.size() / 8 + 16);
    }

    void copyTo(const char* to)
    {
        out_.append(p_, to - p_);
        p_ = to;
    }

    // A tag that the page ends inside: the parser drops it, and left to it,
    // would first compare each of its attributes with all before it.
    void dropRest() { p_ = end_; }

    const char* afterNext(char c, const char* from) const
    {
        const auto* found = static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end_ - from)));
        return found ? found + 1 : end_;
    }

    const char* find(std::string_view text, const char* from) const
    {
        const std::string_view rest(from, static_cast<size_t>(end_ - from));
        const size_t at = rest.find(text);
        return at == std::string_view::npos ? nullptr : from + at;
    }

    struct Declaration {
        const char* end;
        bool cdata;
    };

    // Reads the comment, doctype or CDATA section (which the tokenizer knows
    // only in SVG or MathML content) at p_.
    Declaration markupDeclaration(bool foreignContent) const
    {
        const char* q = p_ + 2;
        if (end_ - q >= 2 && q[0] == '-' && q[1] == '-') {
            q += 2;
            if (q < end_ && *q == '>') return {q + 1, false};
            if (end_ - q >= 2 && q[0] == '-' && q[1] == '>') return {q + 2, false};
            while (const char* dashes = find("--", q)) {
                if (end_ - dashes > 2 && dashes[2] == '>') return {dashes + 3, false};
                if (end_ - dashes > 3 && dashes[2] == '!' && dashes[3] == '>') return {dashes + 4, false};
                q = dashes + 1;
            }
            return {end_, false};
        }
        // The tokenizer knows CDATA sections inside any SVG or MathML element.
        if (foreignContent && std::string_view(q, static_cast<size_t>(end_ - q)).starts_with("[CDATA[")) {
            const char* close = find("]]>", q + 7);
            return {close ? close + 3 : end_, true};
        }
        return {afterNext('>', q), false};  // doctype or bogus comment
    }

    // Reads the tag whose name starts at q.
    Tag readTag(const char* q) const
    {
        Tag tag;
        while (q < end_ && !isSpace(*q) && *q != '/' && *q != '>') tag.name.push_back(asciiLower(*q++));
        int attributes = 0;
        bool seenEncoding = false;
        for (;;) {
            while (q < end_ && (isSpace(*q) || *q == '/')) {
                if (*q == '/' && q + 1 < end_ && q[1] == '>') {
                    tag.selfClosing = true;
                    tag.end = q + 2;
                    return tag;
                }
                ++q;
            }
            if (q >= end_) return tag;
            if (*q == '>') {
                tag.end = q + 1;
                return tag;
            }
            const char* name = q++;  // an attribute name may start with any of these, even '='
            while (q < end_ && !isSpace(*q) && *q != '/' && *q != '>' && *q != '=') ++q;
            const std::string_view attribute(name, static_cast<size_t>(q - name));
            std::string_view value;
            while (q < end_ && isSpace(*q)) ++q;
            if (q < end_ && *q == '=') {
                ++q;
                while (q < end_ && isSpace(*q)) ++q;
                if (q < end_ && (*q == '"' || *q == '\'')) {
                    const auto* close =
                        static_cast<const char*>(std::memchr(q + 1, *q, static_cast<size_t>(end_ - q - 1)));
                    if (!close) return tag;
                    value = std::string_view(q + 1, static_cast<size_t>(close - q - 1));
                    q = close + 1;
                } else {
                    const char* start = q;
                    while (q < end_ && !isSpace(*q) && *q != '>') ++q;
                    value = std::string_view(start, static_cast<size_t>(q - start));
                }
            }
            if (!seenEncoding && sameNoCase(attribute, "encoding")) {
                seenEncoding = true;  // of a repeated attribute, the parser keeps the first
                tag.htmlEncoding = sameNoCase(value, "text/html") || sameNoCase(value, "application/xhtml+xml");
            }
            if (++attributes == kMaxTagAttributes) tag.cut = q;
            tag.attributes = std::min(attributes, kMaxTagAttributes);
        }
    }

    void writeTag(const char* from, const Tag& tag)
    {
        if (tag.cut && tag.cut < tag.end) {
            out_.append(from, tag.cut - from);
            out_.append(tag.selfClosing ? " />" : ">");
        } else {
            out_.append(from, tag.end - from);
        }
    }

    // A void element, written self-closing: so the parser never keeps it
    // open, even where it takes it for an SVG or MathML element.
    void writeVoid(const char* from, const Tag& tag)
    {
        if (tag.selfClosing) return writeTag(from, tag);
        const char* close = tag.cut && tag.cut < tag.end ? tag.cut : tag.end - 1;
        out_.append(from, close - from);
        out_.append(" />");
    }

    // Where the raw text at p_ of the element `name` ends: at its end tag.
    const char* rawTextEnd(const std::string& name) const
    {
        if (name == "plaintext") return end_;
        for (const char* q = p_; (q = find("</", q)); q += 2) {
            const char* after = q + 2 + name.size();
            if (after > end_) break;
            bool same = true;
            for (size_t i = 0; same && i < name.size(); ++i) same = asciiLower(q[2 + i]) == name[i];
            if (same && (after == end_ || isSpace(*after) || *after == '/' || *after == '>')) return q;
        }
        return end_;
    }

    // Writes raw text as text that the parser reads back unchanged: escapes
    // only what would start a tag, comment or character reference.
    void copyEscapedTo(const char* to)
    {
        for (; p_ < to; ++p_) {
            const char next = p_ + 1 < to ? p_[1] : '\0';
            if (*p_ == '<' && (isAlpha(next) || next == '/' || next == '!' || next == '?'))
                out_.append("&lt;");
            else if (*p_ == '&' && (isAlpha(next) || (next >= '0' && next <= '9') || next == '#'))
                out_.append("&amp;");
            else
                out_.append(*p_);
        }
    }

    const char* p_;
    const char* end_;
    QByteArray out_;
};

}  // namespace platform::markup

#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace platform {

// How deep the elements of a page may nest; start tags nested deeper are
// dropped with their end tags (browsers cap the depth of a page's tree too).
inline constexpr int kMaxMarkupDepth = 512;

// At most this many attributes of a tag are kept.
inline constexpr int kMaxTagAttributes = 64;

// How many nodes (elements, attributes, comments, runs of text) the parser
// may make of a page; beyond, start tags and comments are dropped. Each
// costs it a few hundred bytes, so a page of nothing but tags would cost it
// some 80 times its length; ordinary pages hold far fewer.
inline constexpr int kMaxMarkupNodes = 65536;

// Rewrites a page's HTML (UTF-8) so that an HTML5 parser builds a tree of
// bounded depth and size from it in time linear in its length, whatever the
// page holds. Tree construction walks the stack of open elements for many
// tokens, and reconstructs inline formatting elements for every character, so
// deep or misnested markup costs it time quadratic in the page's length and
// more.
//
// The rewrite follows the parser's tree building closely enough to keep the
// text and its blocks: it closes every element that it takes as closed with
// an explicit end tag, so that the parser's stack of open elements follows
// its own; it drops start tags nested deeper than kMaxMarkupDepth and those of
// the inline formatting elements (a, b, font, i, ...), which never change a
// page's text, the attributes of a tag beyond kMaxTagAttributes, and start
// tags and comments beyond kMaxMarkupNodes (a raw text element whole, keeping
// the text of xmp and plaintext); and it leaves text, comments, raw text
// (script, style, ...) and other tags as they were.
QByteArray boundedMarkup(QByteArrayView html);

}  // namespace platform

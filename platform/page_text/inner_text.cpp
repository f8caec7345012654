/*
 * Turns a fetched page into the text a browser shows of it. innerText decodes the bytes and
 * returns a text/plain page with its line ends made LF; any other page goes through boundedMarkup
 * before gumbo parses it. The parse draws its memory from the GumboArena that ParsedPage owns, so
 * the whole tree is freed by one loop when the page goes. TextWalk visits the body with an
 * explicit stack and feeds RenderedText. RenderedText collapses white space and holds back block
 * line breaks until text follows, so those breaks never appear at the very start or end.
 */
#include "platform/page_text/inner_text.h"

#include "platform/page_text/markup_bounds.h"
#include "platform/page_text/page_charset.h"

#include <gumbo.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Holds all of gumbo's memory and frees it at once: gumbo_destroy_output
// recurses down the tree, as deep as it is.
class GumboArena {
public:
    GumboArena() = default;
    GumboArena(const GumboArena&) = delete;
    GumboArena& operator=(const GumboArena&) = delete;

    ~GumboArena()
    {
        // The list is circular with head_ as its sentinel, so the walk stops on coming back to it;
        // blocks that gumbo released itself are already unlinked.
        for (Header* block = head_.next; block != &head_;) {
            Header* next = block->next;
            std::free(block);
            block = next;
        }
    }

    // Each block starts with a Header, which is linked in at the front of the list; gumbo gets the
    // memory just past that header.
    static void* allocate(void* arena, size_t size)
    {
        auto* self = static_cast<GumboArena*>(arena);
        auto* block = static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (!block) std::abort();  // gumbo would write through the null pointer
        block->prev = &self->head_;
        block->next = self->head_.next;
        self->head_.next->prev = block;
        self->head_.next = block;
        return block + 1;
    }

    static void release(void*, void* memory)
    {
        if (!memory) return;
        Header* block = static_cast<Header*>(memory) - 1;
        block->prev->next = block->next;
        block->next->prev = block->prev;
        std::free(block);
    }

private:
    // The alignas makes sizeof(Header) a multiple of the strictest alignment, so block + 1 is
    // aligned for anything gumbo stores there.
    struct alignas(std::max_align_t) Header {
        Header* prev;
        Header* next;
    };
    // An empty list points at itself, so allocate and release always find a neighbour to relink.
    Header head_{&head_, &head_};
};

// A page parsed by gumbo; the tree lives as long as this object.
class ParsedPage {
public:
    explicit ParsedPage(QByteArray html) : html_(std::move(html))
    {
        GumboOptions options = kGumboDefaultOptions;
        options.allocator = &GumboArena::allocate;
        options.deallocator = &GumboArena::release;
        // gumbo passes userdata back as the first argument of allocate and release, which is how
        // they reach this arena.
        options.userdata = &arena_;
        options.max_errors = 0;  // each error keeps a copy of the stack of open elements
        output_ = gumbo_parse_with_options(&options, html_.constData(), static_cast<size_t>(html_.size()));
    }

    const GumboNode* body() const
    {
        // A null output or a root that is no element gives nullptr; only the root's direct
        // children are searched for body.
        const GumboNode* root = output_ ? output_->root : nullptr;
        if (!root || root->type != GUMBO_NODE_ELEMENT) return nullptr;
        const GumboVector& children = root->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY) return child;
        }
        return nullptr;
    }

private:
    GumboArena arena_;
    QByteArray html_;  // the tree points into it
    GumboOutput* output_ = nullptr;
};

bool isHtml(const GumboNode* node, std::initializer_list<GumboTag> tags)
{
    // Only elements in the HTML namespace match, so an SVG or MathML element named like p or table
    // never counts as one.
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           std::find(tags.begin(), tags.end(), node->v.element.tag) != tags.end();
}

// Elements whose content a browser does not render as text.
bool rendered(const GumboNode* element)
{
    if (element->v.element.tag_namespace == GUMBO_NAMESPACE_SVG) return false;
    // Any hidden attribute counts, whatever its value, and it drops the element with everything
    // inside it.
    if (gumbo_get_attribute(&element->v.element.attributes, "hidden")) return false;
    return !isHtml(element,
                   {GUMBO_TAG_HEAD,     GUMBO_TAG_TITLE,    GUMBO_TAG_BASE,     GUMBO_TAG_LINK,     GUMBO_TAG_META,
                    GUMBO_TAG_STYLE,    GUMBO_TAG_SCRIPT,   GUMBO_TAG_NOSCRIPT, GUMBO_TAG_TEMPLATE, GUMBO_TAG_NOEMBED,
                    GUMBO_TAG_NOFRAMES, GUMBO_TAG_IFRAME,   GUMBO_TAG_OBJECT,   GUMBO_TAG_EMBED,    GUMBO_TAG_APPLET,
                    GUMBO_TAG_PARAM,    GUMBO_TAG_AUDIO,    GUMBO_TAG_VIDEO,    GUMBO_TAG_CANVAS,   GUMBO_TAG_AREA,
                    GUMBO_TAG_INPUT,    GUMBO_TAG_TEXTAREA, GUMBO_TAG_SELECT,   GUMBO_TAG_DATALIST, GUMBO_TAG_KEYGEN,
                    GUMBO_TAG_RP});
}

// Required line breaks at the edges of a block element: 2 for p, 1 for the
// other blocks, 0 for inline content.
int blockBreaks(const GumboNode* element)
{
    // The 2 breaks of p are what leave the empty line between paragraphs.
    if (isHtml(element, {GUMBO_TAG_P})) return 2;
    const bool block = isHtml(
        element, {GUMBO_TAG_ADDRESS,  GUMBO_TAG_ARTICLE,  GUMBO_TAG_ASIDE,   GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_CENTER,
                  GUMBO_TAG_DD,       GUMBO_TAG_DETAILS,  GUMBO_TAG_DIR,     GUMBO_TAG_DIV,        GUMBO_TAG_DL,
                  GUMBO_TAG_DT,       GUMBO_TAG_FIELDSET, GUMBO_TAG_FIGURE,  GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FOOTER,
                  GUMBO_TAG_FORM,     GUMBO_TAG_H1,       GUMBO_TAG_H2,      GUMBO_TAG_H3,         GUMBO_TAG_H4,
                  GUMBO_TAG_H5,       GUMBO_TAG_H6,       GUMBO_TAG_HEADER,  GUMBO_TAG_HGROUP,     GUMBO_TAG_HR,
                  GUMBO_TAG_LEGEND,   GUMBO_TAG_LI,       GUMBO_TAG_LISTING, GUMBO_TAG_MAIN,       GUMBO_TAG_MENU,
                  GUMBO_TAG_NAV,      GUMBO_TAG_OL,       GUMBO_TAG_UL,      GUMBO_TAG_PLAINTEXT,  GUMBO_TAG_PRE,
                  GUMBO_TAG_SECTION,  GUMBO_TAG_SUMMARY,  GUMBO_TAG_XMP,     GUMBO_TAG_TABLE,      GUMBO_TAG_CAPTION,
                  GUMBO_TAG_MULTICOL, GUMBO_TAG_FRAMESET});
    return block ? 1 : 0;
}

bool preformatted(const GumboNode* element)
{
    return isHtml(element, {GUMBO_TAG_PRE, GUMBO_TAG_LISTING, GUMBO_TAG_XMP, GUMBO_TAG_PLAINTEXT});
}

bool insideTableStructure(const GumboNode* node)
{
    // White-space nodes directly inside these elements are skipped, so they add no blanks between
    // cells and rows.
    return node->parent && isHtml(node->parent, {GUMBO_TAG_TABLE, GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT,
                                                 GUMBO_TAG_TR, GUMBO_TAG_COLGROUP});
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Collects text the way a browser lays it out in lines.
class RenderedText {
public:
    // Text of a text node; white space collapses unless it is preformatted.
    void text(QStringView text, bool keepSpaces)
    {
        // Preformatted text goes in unchanged; a trailing line feed marks a line start, so
        // collapsed space that follows it is dropped.
        if (keepSpaces) {
            if (text.isEmpty()) return;
            flushBreaks();
            out_ += text;
            pendingSpace_ = false;
            lineStart_ = text.endsWith(u'\n');
            return;
        }
        for (const QChar c : text) {
            if (isSpace(c)) {
                // A blank is only remembered once the line has text, so leading blanks vanish.
                pendingSpace_ = pendingSpace_ || !lineStart_;
                continue;
            }
            // Example: 'a ', then a div start, then ' b' gives 'a\nb'. The blank after a is still
            // pending when requireBreaks clears it, the leading blank is ignored at the line
            // start, and the break is written just before b.
            if (pendingBreaks_ > 0)
                flushBreaks();
            else if (pendingSpace_)
                out_ += u' ';
            pendingSpace_ = false;
            lineStart_ = false;
            out_ += c;
        }
    }

    // Text that layout adds itself: a line break for br, tabs and line
    // breaks between table cells and rows.
    void literal(QChar c)
    {
        // Pending block breaks are written first and a pending blank is dropped, so 'x <br>' gives
        // 'x\n'.
        flushBreaks();
        out_ += c;
        pendingSpace_ = false;
        lineStart_ = true;
    }

    // The edge of a block: at least `count` line breaks before what follows.
    void requireBreaks(int count)
    {
        // The larger count wins rather than the sum, so the end of one block and the start of the
        // next share their breaks: </p><div> asks for 2, not 3.
        pendingBreaks_ = std::max(pendingBreaks_, count);
        pendingSpace_ = false;
        lineStart_ = true;
    }

    // Breaks still pending are never written, so blocks that end the page add no trailing line
    // feeds.
    QString take() { return std::move(out_); }

private:
    void flushBreaks()
    {
        // With nothing written yet, the breaks are discarded, so blocks at the top of the page add
        // no leading line feeds.
        if (pendingBreaks_ > 0 && !out_.isEmpty()) out_.append(QString(pendingBreaks_, u'\n'));
        pendingBreaks_ = 0;
    }

    QString out_;
    int pendingBreaks_ = 0;
    bool pendingSpace_ = false;
    bool lineStart_ = true;
};

// Walks the body's tree with a stack of its own, as deep as the tree is.
class TextWalk {
public:
    QString run(const GumboNode* body)
    {
        // A body that is not rendered, for example one with a hidden attribute, gives empty text.
        if (!rendered(body)) return {};
        stack_.push_back({body, 0});
        while (!stack_.empty()) {
            const GumboNode* node = stack_.back().node;
            const GumboVector& children = node->v.element.children;
            // Each frame holds a node and the index of its next child; when that index reaches the
            // child count, the node is left and its end breaks are asked for.
            if (stack_.back().next == children.length) {
                leave(node);
                stack_.pop_back();
                continue;
            }
            // The post-increment moves the frame on before a child is pushed, so the parent
            // resumes at its following child.
            const auto* child = static_cast<const GumboNode*>(children.data[stack_.back().next++]);
            switch (child->type) {
                case GUMBO_NODE_WHITESPACE:
                    if (insideTableStructure(child)) break;
                    [[fallthrough]];
                case GUMBO_NODE_TEXT:
                // gumbo holds text as UTF-8, the form the decoded page was put into before
                // parsing.
                case GUMBO_NODE_CDATA: text_.text(QString::fromUtf8(child->v.text.text), preformatted_ > 0); break;
                case GUMBO_NODE_ELEMENT:
                    // An element that is not rendered is never pushed, so all of its descendants
                    // are skipped with it.
                    if (rendered(child)) {
                        enter(child);
                        stack_.push_back({child, 0});
                    }
                    break;
                default: break;  // comments, and template content
            }
        }
        return text_.take();
    }

private:
    void enter(const GumboNode* element)
    {
        if (isHtml(element, {GUMBO_TAG_BR})) text_.literal(u'\n');
        if (const int breaks = blockBreaks(element)) text_.requireBreaks(breaks);
        if (preformatted(element)) ++preformatted_;
        // Row and cell counts are stacks, so a nested table counts its own rows and cells without
        // disturbing the outer ones.
        if (isHtml(element, {GUMBO_TAG_TABLE})) rowsSeen_.push_back(0);
        if (isHtml(element, {GUMBO_TAG_TR})) {
            // The first row of a table adds nothing, and each later row starts with a line break.
            // Example: a row with cells a and b, then a row with c, gives 'a\tb\nc'.
            if (!rowsSeen_.empty() && rowsSeen_.back()++ > 0) text_.literal(u'\n');
            cellsSeen_.push_back(0);
        }
        if (isHtml(element, {GUMBO_TAG_TD, GUMBO_TAG_TH})) {
            if (!cellsSeen_.empty() && cellsSeen_.back()++ > 0) text_.literal(u'\t');
            // This adds no break but drops a blank pending at the cell's edge, so the blanks
            // around a cell vanish beside the tab.
            text_.requireBreaks(0);
        }
    }

    void leave(const GumboNode* element)
    {
        if (const int breaks = blockBreaks(element)) text_.requireBreaks(breaks);
        if (preformatted(element)) --preformatted_;
        if (isHtml(element, {GUMBO_TAG_TABLE}) && !rowsSeen_.empty()) rowsSeen_.pop_back();
        if (isHtml(element, {GUMBO_TAG_TR}) && !cellsSeen_.empty()) cellsSeen_.pop_back();
        if (isHtml(element, {GUMBO_TAG_TD, GUMBO_TAG_TH})) text_.requireBreaks(0);
    }

    struct Frame {
        const GumboNode* node;
        unsigned next;
    };
    std::vector<Frame> stack_;
    std::vector<int> rowsSeen_;   // per open table
    std::vector<int> cellsSeen_;  // per open row
    int preformatted_ = 0;
    RenderedText text_;
};

bool isPlainText(const QByteArray& contentType)
{
    // Only the media type before any ';' is compared, trimmed and lowercased: ' Text/Plain;
    // charset=utf-8' matches.
    const qsizetype parameters = contentType.indexOf(';');
    return (parameters < 0 ? contentType : contentType.left(parameters)).trimmed().toLower() == "text/plain";
}

}  // namespace

QString innerText(const QByteArray& html, const QByteArray& contentTypeHeader)
{
    QString text = decodePage(html, contentTypeHeader);
    if (isPlainText(contentTypeHeader)) {
        // A browser shows a plain-text page as one preformatted block.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // This runs after the CRLF replacement, so a lone CR becomes one LF and a CRLF pair does
        // not become two.
        text.replace(u'\r', u'\n');
        return text;
    }
    // The decoded text is re-encoded as UTF-8 and bounded before gumbo sees it; the tree lives in
    // page's arena, so page must outlive the walk.
    const ParsedPage page(boundedMarkup(text.toUtf8()));
    const GumboNode* body = page.body();
    // A parse with no body element gives empty text.
    return body ? TextWalk().run(body) : QString();
}

}  // namespace platform

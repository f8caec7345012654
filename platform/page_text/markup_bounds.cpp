// The open-elements half of the bounding pass: a model of HTML5 tree
// building, just deep enough to close what the parser would take as closed.
// It exists because Debian's gumbo 0.10.1 recurses as deep as the page nests,
// takes quadratic time on deep or misnested markup and on long attribute
// lists, and spends a few hundred bytes on every node it makes, some 80 times
// the length of a page of nothing but tags. We measured libxml2's HTML parser
// in its place (bench/page_text.sh): it is quadratic on long attribute lists
// too, drops the text of deeply nested pages and builds a differently shaped
// tree from misnested markup, so the pass stays, in front of gumbo.
#include "platform/page_text/markup_bounds.h"

#include "platform/page_text/markup_tokenizer.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// What the HTML5 tree builder does with an element of a name, as far as the
// nesting of elements goes.
enum Trait : unsigned {
    Special = 1u << 0,        // the "special" category: stops end tags of ordinary elements
    Boundary = 1u << 1,       // ends "has an element in scope" searches
    ListBoundary = 1u << 2,   // ends list-item scope searches as well (ol, ul)
    TableBoundary = 1u << 3,  // ends table scope searches (html, table, template)
    ClosesP = 1u << 4,        // its start tag closes an open p
    Void = 1u << 5,           // never holds content
    RawText = 1u << 6,        // its content is text up to its end tag
    Formatting = 1u << 7,     // inline formatting element
    Breakout = 1u << 8,       // its start tag leaves SVG or MathML content
    TablePart = 1u << 9,      // means something only inside a table
    Heading = 1u << 10,
};

const std::unordered_map<std::string_view, unsigned>& htmlTraits()
{
    static const std::unordered_map<std::string_view, unsigned> traits{
        {"a", Formatting},
        {"address", Special | ClosesP},
        {"applet", Special | Boundary},
        {"area", Special | Void},
        {"article", Special | ClosesP},
        {"aside", Special | ClosesP},
        {"b", Formatting | Breakout},
        {"base", Special | Void},
        {"basefont", Special | Void},
        {"bgsound", Special | Void},
        {"big", Formatting | Breakout},
        {"blockquote", Special | ClosesP | Breakout},
        {"body", Special | Breakout},
        {"br", Special | Void | Breakout},
        {"button", Special},
        {"caption", Special | Boundary | TablePart},
        {"center", Special | ClosesP | Breakout},
        {"code", Formatting | Breakout},
        {"col", Special | Void},
        {"colgroup", Special | TablePart},
        {"dd", Special | ClosesP | Breakout},
        {"details", Special | ClosesP},
        {"dir", Special | ClosesP},
        {"div", Special | ClosesP | Breakout},
        {"dl", Special | ClosesP | Breakout},
        {"dt", Special | ClosesP | Breakout},
        {"em", Formatting | Breakout},
        {"embed", Special | Void | Breakout},
        {"fieldset", Special | ClosesP},
        {"figcaption", Special | ClosesP},
        {"figure", Special | ClosesP},
        {"font", Formatting | Breakout},
        {"footer", Special | ClosesP},
        {"form", Special | ClosesP},
        {"frame", Special | Void},
        {"frameset", Special},
        {"h1", Special | ClosesP | Heading | Breakout},
        {"h2", Special | ClosesP | Heading | Breakout},
        {"h3", Special | ClosesP | Heading | Breakout},
        {"h4", Special | ClosesP | Heading | Breakout},
        {"h5", Special | ClosesP | Heading | Breakout},
        {"h6", Special | ClosesP | Heading | Breakout},
        {"head", Special | Breakout},
        {"header", Special | ClosesP},
        {"hgroup", Special | ClosesP},
        {"hr", Special | Void | ClosesP | Breakout},
        {"html", Special | Boundary | TableBoundary},
        {"i", Formatting | Breakout},
        {"iframe", Special | RawText},
        {"image", Void},
        {"img", Special | Void | Breakout},
        {"input", Special | Void},
        {"isindex", Special | Void},
        {"keygen", Special | Void},
        {"li", Special | ClosesP | Breakout},
        {"link", Special | Void},
        {"listing", Special | ClosesP | Breakout},
        {"main", Special | ClosesP},
        {"marquee", Special | Boundary},
        {"menu", Special | ClosesP | Breakout},
        {"meta", Special | Void | Breakout},
        {"nav", Special | ClosesP},
        {"nobr", Formatting | Breakout},
        {"noembed", Special | RawText},
        {"noframes", Special | RawText},
        {"noscript", Special},
        {"object", Special | Boundary},
        {"ol", Special | ClosesP | ListBoundary | Breakout},
        {"p", Special | ClosesP | Breakout},
        {"param", Special | Void},
        {"plaintext", Special | ClosesP | RawText},
        {"pre", Special | ClosesP | Breakout},
        {"ruby", Breakout},
        {"s", Formatting | Breakout},
        {"script", Special | RawText},
        {"section", Special | ClosesP},
        {"select", Special},
        {"small", Formatting | Breakout},
        {"source", Special | Void},
        {"span", Breakout},
        {"strike", Formatting | Breakout},
        {"strong", Formatting | Breakout},
        {"style", Special | RawText},
        {"sub", Breakout},
        {"summary", Special | ClosesP},
        {"sup", Breakout},
        {"table", Special | Boundary | TableBoundary | Breakout},
        {"tbody", Special | TablePart},
        {"td", Special | Boundary | TablePart},
        {"template", Special | Boundary | TableBoundary},
        {"textarea", Special | RawText},
        {"tfoot", Special | TablePart},
        {"th", Special | Boundary | TablePart},
        {"thead", Special | TablePart},
        {"title", Special | RawText},
        {"tr", Special | TablePart},
        {"track", Special | Void},
        {"tt", Formatting | Breakout},
        {"u", Formatting | Breakout},
        {"ul", Special | ClosesP | ListBoundary | Breakout},
        {"var", Breakout},
        {"wbr", Special | Void},
        {"xmp", Special | ClosesP | RawText},
    };
    return traits;
}

unsigned traitsOf(std::string_view name)
{
    const auto& traits = htmlTraits();
    const auto found = traits.find(name);
    return found == traits.end() ? 0 : found->second;
}

using html::asciiLower;
using html::isAlpha;
using html::isSpace;
using markup::sameNoCase;
using markup::Tag;

enum class Space { Html, Svg, Math };

// An element that the model takes as open.
struct Open {
    std::string name;
    Space space = Space::Html;
    unsigned traits = 0;  // for HTML elements; integration points count as special boundaries

    bool html(std::string_view n) const { return space == Space::Html && name == n; }
};

class Bounder : private markup::Tokenizer {
public:
    explicit Bounder(QByteArrayView html) : Tokenizer(html) {}

    QByteArray run()
    {
        while (p_ < end_) {
            const auto* lt = static_cast<const char*>(std::memchr(p_, '<', static_cast<size_t>(end_ - p_)));
            if (!lt) {
                copyTo(end_);
                break;
            }
            if (lt > p_) textRun_ = true;
            copyTo(lt);
            const char next = lt + 1 < end_ ? lt[1] : '\0';
            if (isAlpha(next))
                startTag();
            else if (next == '/' && lt + 2 < end_ && isAlpha(lt[2]))
                endTag();
            else if (next == '!')
                declaration();
            else if (next == '?' || (next == '/' && lt + 2 < end_ && lt[2] != '>'))
                comment(afterNext('>', p_ + 2));  // bogus comment
            else
                text(p_ + 1);
        }
        return std::move(out_);
    }

private:
    void text(const char* to)
    {
        textRun_ = true;
        copyTo(to);
    }

    void declaration()
    {
        const Declaration read = markupDeclaration(!open_.empty() && open_.back().space != Space::Html);
        if (read.cdata) return text(read.end);
        comment(read.end);
    }

    void comment(const char* to)
    {
        if (spend(1)) return copyTo(to);
        keepLineFeedAfterPre();
        p_ = to;
    }

    // ---- the budget of nodes ----

    // The nodes that the parser makes of a start tag: its element, its
    // attributes, and the text of a raw text element. Of an isindex it makes
    // a form, two rules, a label with its prompt and an input.
    static int nodesOf(const Tag& tag, unsigned traits)
    {
        return 1 + tag.attributes + ((traits & RawText) ? 1 : 0) + (tag.name == "isindex" ? 6 : 0);
    }

    // Takes `nodes`, and the text node that they end, from the budget if it
    // holds them.
    bool spend(int nodes)
    {
        nodes += textRun_ ? 1 : 0;
        if (nodes_ + nodes > kMaxMarkupNodes) return false;
        nodes_ += nodes;
        textRun_ = false;
        return true;
    }

    // An end tag ends a text node too; it never adds more than the
    // elements that it closes, so it stays beyond the budget.
    void endTextRun()
    {
        nodes_ += textRun_ ? 1 : 0;
        textRun_ = false;
    }

    // A start tag beyond the budget goes as one nested too deep does: its
    // text joins the open element and its end tag goes too. A raw text
    // element goes whole; the text of xmp and plaintext, which shows, stays.
    void dropOverBudget(const Tag& tag, unsigned traits)
    {
        if (traits & Void) return;
        if (!(traits & RawText)) {
            ++dropped_[tag.name];
            return;
        }
        const char* close = rawTextEnd(tag.name);
        if (tag.name == "xmp" || tag.name == "plaintext") {
            textRun_ = true;
            copyEscapedTo(close);
        }
        p_ = close;
        if (p_ < end_) {
            const Tag endTag = readTag(p_ + 2);
            p_ = endTag.end ? endTag.end : end_;
        }
    }

    // ---- the model of the open elements ----

    int top() const { return static_cast<int>(open_.size()) - 1; }

    bool inForeignContent() const
    {
        return !open_.empty() && open_.back().space != Space::Html && !(open_.back().traits & Boundary);
    }

    void writeEndTag(const Open& element)
    {
        out_.append("</");
        out_.append(element.name.data(), static_cast<qsizetype>(element.name.size()));
        out_.append('>');
    }

    // Closes the elements above `index` with explicit end tags and takes
    // the one at `index` as closed too; its own end tag is the caller's.
    void popTo(int index)
    {
        for (int i = top(); i > index; --i) writeEndTag(open_[static_cast<size_t>(i)]);
        open_.resize(static_cast<size_t>(index));
    }

    void closeFrom(int index)
    {
        if (index < 0) return;
        const Open closed = open_[static_cast<size_t>(index)];
        popTo(index);
        writeEndTag(closed);
    }

    enum class Scope { Default, Button, ListItem, Table };

    template <typename Match>
    int findMatching(Match match, Scope scope) const
    {
        for (int i = top(); i >= 0; --i) {
            const Open& e = open_[static_cast<size_t>(i)];
            if (match(e)) return i;
            const bool boundary = scope == Scope::Table
                                      ? (e.traits & TableBoundary) != 0
                                      : (e.traits & Boundary) || (scope == Scope::Button && e.html("button")) ||
                                            (scope == Scope::ListItem && (e.traits & ListBoundary));
            if (boundary) return -1;
        }
        return -1;
    }

    int findInScope(std::string_view name, Scope scope) const
    {
        return findMatching([name](const Open& e) { return e.html(name); }, scope);
    }

    // The select element when the parser is in select mode, else -1.
    int openSelect() const
    {
        for (int i = top(); i >= 0; --i) {
            const Open& e = open_[static_cast<size_t>(i)];
            if (e.html("select")) return i;
            if (!e.html("option") && !e.html("optgroup")) return -1;
        }
        return -1;
    }

    bool hasOpen(std::string_view name) const
    {
        for (const Open& e : open_)
            if (e.html(name)) return true;
        return false;
    }

    static bool isTableTag(std::string_view name, unsigned traits) { return (traits & TablePart) || name == "table"; }

    // A select in a table gives way to the table's own tags.
    bool selectInTable(int select) const
    {
        for (int i = 0; i < select; ++i)
            if (open_[static_cast<size_t>(i)].html("table")) return true;
        return false;
    }

    bool topIs(std::string_view name) const { return !open_.empty() && open_.back().html(name); }

    void closeListItems(std::string_view a, std::string_view b)
    {
        for (int i = top(); i >= 0; --i) {
            const Open& e = open_[static_cast<size_t>(i)];
            if (e.html(a) || e.html(b)) return closeFrom(i);
            if ((e.traits & Special) && !e.html("address") && !e.html("div") && !e.html("p")) return;
        }
    }

    void closeTableOnNewTable()
    {
        for (int i = top(); i >= 0; --i) {
            const Open& e = open_[static_cast<size_t>(i)];
            if (e.space != Space::Html || e.html("td") || e.html("th") || e.html("caption") || e.html("template"))
                return;
            if (e.html("table")) return closeFrom(i);
        }
    }

    // Closes what the parser closes itself before it inserts an element.
    void closeImplied(const std::string& name, unsigned traits)
    {
        if (name == "li")
            closeListItems("li", "li");
        else if (name == "dd" || name == "dt")
            closeListItems("dd", "dt");
        if (traits & ClosesP) closeFrom(findInScope("p", Scope::Button));
        if ((traits & Heading) && !open_.empty() && (open_.back().traits & Heading)) closeFrom(top());
        if (name == "option" || name == "optgroup") {
            if (topIs("option")) closeFrom(top());
            if (name == "optgroup" && topIs("optgroup") && openSelect() >= 0) closeFrom(top());
        }
        if (name == "button") closeFrom(findInScope("button", Scope::Default));
        if (name == "td" || name == "th" || name == "tr" || name == "tbody" || name == "thead" || name == "tfoot")
            closeFrom(findMatching([](const Open& e) { return e.html("td") || e.html("th"); }, Scope::Table));
        if (name == "tr" || name == "tbody" || name == "thead" || name == "tfoot")
            closeFrom(findInScope("tr", Scope::Table));
        if (name == "tbody" || name == "thead" || name == "tfoot")
            closeFrom(findMatching([](const Open& e) { return e.html("tbody") || e.html("thead") || e.html("tfoot"); },
                                   Scope::Table));
        if (name == "table") closeTableOnNewTable();
    }

    bool depthReached() const { return static_cast<int>(open_.size()) >= kMaxMarkupDepth; }

    void push(const char* from, const Tag& tag, Space space, unsigned traits)
    {
        if (depthReached() && !(traits & RawText)) {
            ++dropped_[tag.name];
            return;
        }
        open_.push_back({tag.name, space, traits});
        writeTag(from, tag);
        if (space == Space::Html && (tag.name == "pre" || tag.name == "listing")) afterPre_ = out_.size();
        if ((traits & RawText) && space == Space::Html) copyTo(rawTextEnd(tag.name));
    }

    // The parser drops a line feed right after a pre start tag; one after a
    // tag dropped here must stay, so a comment takes the tag's place.
    void keepLineFeedAfterPre()
    {
        if (out_.size() == afterPre_) out_.append("<!---->");
    }

    void startTag()
    {
        keepLineFeedAfterPre();
        const char* from = p_;
        Tag tag = readTag(p_ + 1);
        if (!tag.end) return dropRest();  // the parser drops a tag that the page ends inside
        p_ = tag.end;

        if (inForeignContent()) {
            if (!(traitsOf(tag.name) & Breakout)) return foreignStartTag(from, tag);
            while (inForeignContent()) closeFrom(top());
        }
        if (tag.name == "image") tag.name = "img";
        const unsigned traits = traitsOf(tag.name);
        if (tag.name == "html" || tag.name == "head" || tag.name == "body") {
            // Only the first adds anything (its attributes); the rest would
            // only cost the parser time merging theirs.
            if (++rootTags_[tag.name] == 1) writeTag(from, tag);
            return;
        }
        if ((traits & Formatting) || tag.name == "frameset" || tag.name == "frame") return;
        if (const int select = openSelect(); select >= 0) {
            if (tag.name == "select") return closeFrom(select);
            if (tag.name == "input" || tag.name == "keygen" || tag.name == "textarea" ||
                (isTableTag(tag.name, traits) && selectInTable(select)))
                closeFrom(select);
            else if (tag.name != "option" && tag.name != "optgroup" && tag.name != "script" && tag.name != "template")
                return;
        }
        if ((traits & TablePart) && !hasOpen("table")) return;
        if (tag.name == "form" && hasOpen("form")) return;
        if (depthReached() && !(traits & (Void | RawText))) {
            ++dropped_[tag.name];
            return;
        }
        if (!spend(nodesOf(tag, traits))) return dropOverBudget(tag, traits);
        closeImplied(tag.name, traits);
        if (tag.name == "svg" || tag.name == "math") {
            if (tag.selfClosing) return writeTag(from, tag);
            return push(from, tag, tag.name == "svg" ? Space::Svg : Space::Math, 0);
        }
        if (traits & Void) return writeVoid(from, tag);
        push(from, tag, Space::Html, traits);
    }

    void foreignStartTag(const char* from, const Tag& tag)
    {
        // A link, like the formatting elements, never changes the text. An
        // SVG or MathML element named like a special HTML element (select,
        // td, ...) is no real one, and gumbo 0.10.1 takes some of them for
        // the HTML element, so far that it fails an assertion.
        const std::string_view n = tag.name;
        if (n == "a" || ((traitsOf(n) & Special) && n != "title" && n != "style" && n != "script")) return;
        if (tag.selfClosing) {
            if (!spend(nodesOf(tag, 0))) return;
            // Closed explicitly as well, in case the parser takes it for HTML.
            writeTag(from, tag);
            return writeEndTag(Open{tag.name});
        }
        const Space space = open_.back().space;
        const bool integration = space == Space::Svg ? (n == "foreignobject" || n == "desc" || n == "title")
                                                     : (n == "mi" || n == "mo" || n == "mn" || n == "ms" ||
                                                        n == "mtext" || (n == "annotation-xml" && tag.htmlEncoding));
        // push drops one nested too deep.
        if (!depthReached() && !spend(nodesOf(tag, 0))) return dropOverBudget(tag, 0);
        push(from, tag, space, integration ? Special | Boundary : 0);
    }

    void endTag()
    {
        keepLineFeedAfterPre();
        const char* from = p_;
        const Tag tag = readTag(p_ + 2);
        if (!tag.end) return dropRest();
        p_ = tag.end;
        endTextRun();

        if (!open_.empty() && open_.back().space != Space::Html) {
            for (int i = top(); i >= 0 && open_[static_cast<size_t>(i)].space != Space::Html; --i) {
                if (open_[static_cast<size_t>(i)].name == tag.name) {
                    popTo(i);
                    return writeTag(from, tag);
                }
            }
        }
        htmlEndTag(from, tag);
    }

    void htmlEndTag(const char* from, const Tag& tag)
    {
        const std::string& name = tag.name;
        const unsigned traits = traitsOf(name);
        if (const auto found = dropped_.find(name); found != dropped_.end() && found->second > 0) {
            --found->second;
            return;
        }
        if ((traits & Formatting) || name == "frameset" || name == "frame") return;
        if (name == "html" || name == "head" || name == "body") return writeTag(from, tag);
        if (name == "br") {  // the parser makes a br of it
            if (spend(1)) writeTag(from, tag);
            return;
        }
        if (name == "form") {
            // The parser takes the form out of the stack wherever it is.
            for (int i = top(); i >= 0; --i) {
                if (open_[static_cast<size_t>(i)].html("form")) {
                    open_.erase(open_.begin() + i);
                    break;
                }
            }
            return writeTag(from, tag);
        }
        if (const int select = openSelect(); select >= 0 && isTableTag(name, traits) && selectInTable(select)) {
            if (findInScope(name, Scope::Table) < 0) return;
            closeFrom(select);
        } else if (select >= 0) {
            int closes = -1;
            if (name == "select")
                closes = select;
            else if (name == "option" && topIs("option"))
                closes = top();
            else if (name == "optgroup" && topIs("optgroup"))
                closes = top();
            else if (name == "optgroup" && topIs("option") && top() > 0 && open_[open_.size() - 2].html("optgroup"))
                closes = top() - 1;
            if (closes >= 0) {
                popTo(closes);
                writeTag(from, tag);
            }
            return;
        }
        int index = -1;
        if (name == "p") {
            index = findInScope("p", Scope::Button);
            if (index < 0) {  // the parser makes an empty paragraph of it
                if (spend(1)) writeTag(from, tag);
                return;
            }
        } else if (name == "li") {
            index = findInScope("li", Scope::ListItem);
        } else if (traits & Heading) {
            index = findMatching([](const Open& e) { return e.space == Space::Html && (e.traits & Heading); },
                                 Scope::Default);
        } else if (traits & (TablePart | TableBoundary)) {
            index = findInScope(name, name == "template" ? Scope::Default : Scope::Table);
        } else if (traits & Special) {
            index = findInScope(name, Scope::Default);
        } else {
            for (int i = top(); i >= 0; --i) {
                const Open& e = open_[static_cast<size_t>(i)];
                if (e.html(name)) {
                    index = i;
                    break;
                }
                if (e.traits & Special) break;
            }
        }
        if (index < 0) return;  // the parser ignores it
        popTo(index);
        writeTag(from, tag);
    }

    std::vector<Open> open_;
    std::unordered_map<std::string, int> dropped_;  // start tags dropped for depth or budget, by name
    std::unordered_map<std::string, int> rootTags_;
    qsizetype afterPre_ = -1;  // where the last pre or listing start tag ends in the output
    int nodes_ = 0;            // that the parser makes of the output so far
    bool textRun_ = false;     // text written since the last node
};

}  // namespace

QByteArray boundedMarkup(QByteArrayView html)
{
    return Bounder(html).run();
}

}  // namespace platform

#include "demo_pages.h"

#include <string_view>

namespace {

// The marker path of version 1.0.1, the version the demo prefix holds: an
// update page that begins with it tells the update checker the user is up to date.
constexpr std::string_view kNewestMarker = "C:\\Program Files\\Tavrolin Yarvo\\Version\\1.0.1.exe";
static_assert(kNewestMarker.size() == 49, "the update checker takes the page's first 49 characters");

// Every text here is a constant without markup characters of its own, so
// nothing needs escaping; no request ever reaches a page's text.
struct PageText {
    std::string_view path;
    std::string_view title;
    std::string_view lead;  // the body's text begins with it
    std::string_view text;
};

constexpr PageText kPages[] = {
    {.path = "/",
     .title = "Tavrolin updates",
     .lead = kNewestMarker,
     .text = "<p>Tavrolin v1.0.1 is the newest version. This page is served by the demo's update server.</p>"},
    {.path = "/Tavrolin_v1.0_Yarvo.exe",
     .title = "Tavrolin download",
     .lead = "",
     .text = "<p>The download of the newest Tavrolin would start here. The demo offers none.</p>"},
    {.path = "/redirect.html",
     .title = "Ultimate Bet download",
     .lead = "",
     .text = "<p>The Ultimate Bet client's download page would open here. The demo offers none.</p>"},
};

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray html(const PageText& page)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + bytes(page.title) + "</title></head><body>" +
           bytes(page.lead) + bytes(page.text) + "</body></html>\n";
}

}  // namespace

std::optional<Page> demoPage(const QString& path)
{
    for (const PageText& page : kPages) {
        if (path == QLatin1StringView(page.path.data(), static_cast<qsizetype>(page.path.size()))) {
            return Page{.contentType = "text/html; charset=utf-8", .body = html(page)};
        }
    }
    return std::nullopt;
}

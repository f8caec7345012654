// Converts one generated page and prints, as a JSON line, how long it took
// and how much memory it needed beyond the page itself:
//   page_text_bench <page> [ours|libxml2]
// "ours" is the browser control's conversion; "libxml2" parses the same page
// with libxml2's HTML parser and collects its text nodes, for comparison.
// One page per process, so that the peak (VmHWM) is this page's.
#include "platform/page_text/inner_text.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <libxml/HTMLparser.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kMiB = 1024 * 1024;

QByteArray attributes(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) out += " a" + QByteArray::number(i) + "=1";
    return out;
}

const std::map<std::string, std::function<QByteArray()>>& pages()
{
    static const std::map<std::string, std::function<QByteArray()>> all{
        {"nested-div", [] { return QByteArray("<div>").repeated(100000) + "deep"; }},
        {"spans", [] { return QByteArray("<span>").repeated(400000) + "x"; }},
        {"markup-4mib",
         [] {
             const QByteArray unit = "<div class=a><p>Lorem <b>ipsum</b> &amp; <a href=x>dolor</a> sit</p></div>\n";
             return unit.repeated(4 * kMiB / unit.size());
         }},
        {"unclosed-attributes", [] { return "C:\\x\n<div" + attributes(64000); }},
        {"open-value", [] { return "x<div a=1 b=\"" + QByteArray(4 * kMiB - 16, 'v'); }},
        {"paragraphs-4mib", [] { return QByteArray("<p>").repeated(4 * kMiB / 3); }},
        // A quarter of the above: time per byte should not change; the
        // parser's nodes, bounded in number, weigh more per byte.
        {"paragraphs-1mib", [] { return QByteArray("<p>").repeated(kMiB / 3); }},
        // Other things that the parser makes nodes of, a few bytes each.
        {"words-4mib", [] { return QByteArray("<p>x").repeated(4 * kMiB / 4); }},
        {"comments-4mib", [] { return QByteArray("<!---->").repeated(4 * kMiB / 7); }},
        {"attributes-4mib",
         [] {
             const QByteArray unit = "<p" + attributes(64) + ">x";
             return unit.repeated(4 * kMiB / unit.size());
         }},
        {"isindex-4mib", [] { return QByteArray("<isindex>").repeated(4 * kMiB / 9); }},
        {"table-cells-4mib",
         [] {
             const QByteArray unit = "<table><td></table>";
             return unit.repeated(4 * kMiB / unit.size());
         }},
    };
    return all;
}

long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// Resets the peak to what is resident now (Linux 4.0+).
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

qsizetype libxml2Text(const QByteArray& page)
{
    htmlDocPtr doc = htmlReadMemory(page.constData(), static_cast<int>(page.size()), nullptr, "UTF-8",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    QString text;
    std::vector<xmlNodePtr> stack;
    if (doc && xmlDocGetRootElement(doc)) stack.push_back(xmlDocGetRootElement(doc));
    while (!stack.empty()) {
        xmlNodePtr node = stack.back();
        stack.pop_back();
        if (node->type == XML_TEXT_NODE && node->content)
            text += QString::fromUtf8(reinterpret_cast<const char*>(node->content));
        for (xmlNodePtr child = node->last; child; child = child->prev) stack.push_back(child);
    }
    xmlFreeDoc(doc);
    return text.size();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || !pages().count(argv[1])) {
        std::fprintf(stderr, "usage: page_text_bench <page> [ours|libxml2]; pages:");
        for (const auto& [name, make] : pages()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::string parser = argc > 2 ? argv[2] : "ours";
    const QByteArray page = pages().at(argv[1])();
    malloc_trim(0);
    const long before = statusKb("VmRSS:");
    resetPeak();

    QElapsedTimer clock;
    clock.start();
    const qsizetype chars = parser == "libxml2" ? libxml2Text(page) : platform::innerText(page, "text/html").size();
    const qint64 ms = clock.elapsed();
    const long peak = statusKb("VmHWM:");
    const long afterRead = statusKb("VmRSS:");
    malloc_trim(0);
    const long trimmed = statusKb("VmRSS:");

    const double mib = static_cast<double>(page.size()) / kMiB;
    const double extra = static_cast<double>(peak - before) * 1024;
    std::printf(
        "{\"page\": \"%s\", \"parser\": \"%s\", \"bytes\": %lld, \"chars\": %lld, \"ms\": %lld, "
        "\"ms_per_mib\": %.0f, \"peak_extra_mb\": %.1f, \"peak_per_byte\": %.1f, \"kept_mb\": %.1f, "
        "\"kept_after_trim_mb\": %.1f}\n",
        argv[1], parser.c_str(), static_cast<long long>(page.size()), static_cast<long long>(chars),
        static_cast<long long>(ms), static_cast<double>(ms) / mib, extra / kMiB,
        extra / static_cast<double>(page.size()), static_cast<double>(afterRead - before) / 1024,
        static_cast<double>(trimmed - before) / 1024);
}

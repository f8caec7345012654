// PLACEHOLDER written by the lead so the tree links; the browser helper replaces this file.
#include "web_browser.h"

#include "../errors.h"

namespace platform {
class WebBrowser::Impl {};
Variant Variant::member(const QString&) const { platform::raise(err::ObjectNotSet); }
QString Variant::text() const { platform::raise(err::ObjectNotSet); }
WebBrowser::WebBrowser(QWidget* parent) : QWidget(parent) {}
WebBrowser::~WebBrowser() = default;
void WebBrowser::Navigate2(const QString&) {}
Variant WebBrowser::Document() const { platform::raise(err::ObjectNotSet); }
}  // namespace platform

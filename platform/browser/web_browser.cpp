#include "platform/browser/web_browser.h"

#include "platform/browser/inner_text.h"
#include "platform/browser/page_load.h"
#include "platform/errors.h"
#include "platform/trace.h"

#include <QPalette>

namespace platform {

Variant Variant::member(const QString& name) const
{
    const auto* object = std::get_if<std::shared_ptr<const Dispatch>>(&value_);
    if (!object) raise(err::ObjectRequired);
    if (!*object) raise(err::ObjectNotSet);
    return (*object)->get(name);
}

QString Variant::text() const
{
    if (const auto* text = std::get_if<QString>(&value_)) return *text;
    raise(err::NoSuchMember);
}

namespace {

// Member names are matched as late binding matches them: in any letter case.
bool named(const QString& name, QStringView member)
{
    return name.compare(member, Qt::CaseInsensitive) == 0;
}

// The page's body element. Its text is taken from what has arrived of the
// page at the time it is read.
class BodyElement : public Dispatch {
public:
    explicit BodyElement(std::shared_ptr<const PageContent> page) : page_(std::move(page)) {}

    Variant get(const QString& name) const override
    {
        if (named(name, u"innertext")) return Variant(innerText(page_->body, page_->contentType));
        raise(err::NoSuchMember);
    }

private:
    std::shared_ptr<const PageContent> page_;
};

class HtmlDocument : public Dispatch {
public:
    explicit HtmlDocument(std::shared_ptr<const PageContent> page) : page_(std::move(page)) {}

    Variant get(const QString& name) const override
    {
        if (named(name, u"body"))
            return Variant(std::shared_ptr<const Dispatch>(std::make_shared<const BodyElement>(page_)));
        raise(err::NoSuchMember);
    }

private:
    std::shared_ptr<const PageContent> page_;
};

}  // namespace

class WebBrowser::Impl {
public:
    PageLoad load;
};

WebBrowser::WebBrowser(QWidget* parent) : QWidget(parent), impl_(std::make_unique<Impl>())
{
    // The pane shows nothing of the page: a plain white square.
    resize(9, 9);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::Navigate2(const QString& address)
{
    trace::write(QStringLiteral("navigate"), {{QStringLiteral("address"), address}});
    impl_->load.start(address);
}

Variant WebBrowser::Document() const
{
    if (auto page = impl_->load.page())
        return Variant(std::shared_ptr<const Dispatch>(std::make_shared<const HtmlDocument>(std::move(page))));
    if (impl_->load.notConnected()) platform::raise(err::SubscriptOutOfRange);
    platform::raise(err::ObjectNotSet);  // QWidget::raise would hide it
}

}  // namespace platform

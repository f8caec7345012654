#include "platform/browser/web_browser.h"

#include "platform/browser/page_load.h"
#include "platform/errors.h"
#include "platform/page_text/inner_text.h"
#include "platform/trace.h"

#include <QFuture>
#include <QPalette>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

#include <malloc.h>

#include <atomic>
#include <chrono>

namespace platform {
namespace {

// Member names are matched as late binding matches them: in any letter case.
bool named(const QString& name, QStringView member)
{
    return name.compare(member, Qt::CaseInsensitive) == 0;
}

// Conversions run here, never on the event loop's thread: a page of a few
// MiB takes a good part of a second. One at a time, so that the memory of
// no two large pages' trees adds up.
QThreadPool& conversionThreads()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

QString convert(const PageContent& page)
{
    QString text = innerText(page.body, page.contentType);
    // The parser's many small blocks are free again; glibc keeps them in
    // its arenas unless told to give them back.
    malloc_trim(0);
    return text;
}

// The text of one navigation's page, as far as it has been converted.
struct PageText {
    QString text;                   // of the last conversion that finished
    qsizetype convertedBytes = -1;  // how much of the page it covers; none yet
    bool converting = false;
    // Set when a newer navigation replaces this one: a conversion that has
    // not begun by then is not worth doing.
    std::shared_ptr<std::atomic<bool>> replaced = std::make_shared<std::atomic<bool>>(false);
};

// The last page converted in full, and its text: the reader fetches the
// same page every few seconds.
struct ConvertedPage {
    PageContent page;
    QString text;
};

class BodyElement : public Dispatch {
public:
    explicit BodyElement(std::shared_ptr<const PageText> page) : page_(std::move(page)) {}

    Variant get(const QString& name) const override
    {
        if (named(name, u"innertext")) return Variant(page_->text);
        raise(err::NoSuchMember);
    }

private:
    std::shared_ptr<const PageText> page_;
};

class HtmlDocument : public Dispatch {
public:
    explicit HtmlDocument(std::shared_ptr<const PageText> page) : page_(std::move(page)) {}

    Variant get(const QString& name) const override
    {
        if (named(name, u"body"))
            return Variant(std::shared_ptr<const Dispatch>(std::make_shared<const BodyElement>(page_)));
        raise(err::NoSuchMember);
    }

private:
    std::shared_ptr<const PageText> page_;
};

}  // namespace

class WebBrowser::Impl {
public:
    Impl()
    {
        // While the page keeps coming, its text is worked out at most every
        // kSettle, so that a page that arrives in a burst is converted once,
        // whole; at the load's end, at once.
        settle.setSingleShot(true);
        settle.setInterval(kSettle);
        QObject::connect(&settle, &QTimer::timeout, &context, [this] { convertArrived(); });
        load.onChange([this] {
            if (!load.loading()) {
                settle.stop();
                convertArrived();
            } else if (!settle.isActive()) {
                settle.start();
            }
        });
    }

    void navigate(const QString& address)
    {
        *text->replaced = true;
        text = std::make_shared<PageText>();
        load.start(address);
    }

    // Converts what has arrived of the page, unless a conversion of this
    // navigation runs already (it looks again when it ends) or has covered
    // all of it.
    void convertArrived()
    {
        const std::shared_ptr<const PageContent> page = load.page();
        if (!page || text->converting || text->convertedBytes == page->body.size()) return;
        const std::shared_ptr<PageText> target = text;
        if (!load.loading() && page->body == last.page.body && page->contentType == last.page.contentType) {
            target->text = last.text;
            target->convertedBytes = page->body.size();
            return;
        }
        target->converting = true;
        QtConcurrent::run(&conversionThreads(), [page, replaced = target->replaced] {
            return *replaced ? QString() : convert(*page);
        }).then(&context, [this, page, target](const QString& converted) {
            target->converting = false;
            if (*target->replaced) return;
            target->text = converted;
            target->convertedBytes = page->body.size();
            if (!load.loading()) last = {*page, converted};
            convertArrived();
        });
    }

    static constexpr std::chrono::milliseconds kSettle{200};

    QObject context;  // ends the conversions' continuations with the control
    QTimer settle;
    PageLoad load;
    std::shared_ptr<PageText> text = std::make_shared<PageText>();
    ConvertedPage last;
};

WebBrowser::WebBrowser(QWidget* parent) : BrowserControl(parent), impl_(std::make_unique<Impl>())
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
    impl_->navigate(address);
}

Variant WebBrowser::Document() const
{
    if (impl_->load.page())
        return Variant(std::shared_ptr<const Dispatch>(std::make_shared<const HtmlDocument>(impl_->text)));
    if (impl_->load.notConnected()) platform::raise(err::SubscriptOutOfRange);
    platform::raise(err::ObjectNotSet);  // QWidget::raise would hide it
}

void registerWebBrowser()
{
    setBrowserMaker([](QWidget* parent) -> BrowserControl* { return new WebBrowser(parent); });
}

}  // namespace platform

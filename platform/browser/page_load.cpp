#include "platform/browser/page_load.h"

#include <QMetaObject>
#include <QThreadPool>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>

namespace platform {
namespace {

// Transfers run here; one that is abandoned ends within a poll, so few are
// ever alive at once. The pool waits for them when the program exits.
QThreadPool& transferThreads()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(16);
    return pool;
}

// How long a transfer sleeps in poll when nothing happens; an abandon wakes
// it at once, this only bounds a missed wake-up.
constexpr int kPollMs = 1000;

// Failures that mean the machine is not connected, rather than that the
// site failed: no name resolution, no route to the network.
bool meansNotConnected(CURLcode result, long osError)
{
    switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return true;
        case CURLE_COULDNT_CONNECT: return osError == ENETUNREACH;
        default: return false;
    }
}

bool startsWithNoCase(QByteArrayView line, QByteArrayView word)
{
    return line.size() >= word.size() && line.first(word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

}  // namespace

// One load, shared by the control (on the event loop's thread) and the
// thread that runs it.
struct PageLoad::Transfer {
    QByteArray url;
    bool https = false;
    std::chrono::milliseconds timeout{};
    std::atomic<bool> abandoned = false;

    mutable std::mutex mutex;   // guards what follows
    PageLoad* owner = nullptr;  // null once abandoned; told of changes through its event loop
    CURLM* multi = nullptr;     // while the transfer runs: woken when abandoned
    std::optional<PageContent> page;
    bool finished = false;
    bool notConnected = false;
    bool changePosted = false;

    // Only the transfer's own thread touches these.
    CURL* easy = nullptr;
    qsizetype headerBytes = 0;
    QByteArray contentType;
    bool location = false;  // the response names a redirect target
    bool headEnded = false;
    bool statusDue = true;  // the next line is a status line: at the start, after an interim answer or a redirect

    // Tells the owner, once per turn of its event loop, that something changed.
    void post(const std::shared_ptr<Transfer>& self)
    {
        if (!owner || changePosted) return;
        changePosted = true;
        PageLoad* to = owner;
        QMetaObject::invokeMethod(
            to, [to, self] { to->changed(self); }, Qt::QueuedConnection);
    }

    void abandon()
    {
        abandoned = true;
        const std::lock_guard lock(mutex);
        owner = nullptr;
        if (multi) curl_multi_wakeup(multi);
    }

    // A header line of a response. The status line where one is due starts
    // a response anew: the first, the one after a redirect, or after an
    // interim 1xx answer. Any other line, also one that looks like a status
    // line, only counts: inside a head, or after it (trailers of a chunked body).
    bool header(QByteArrayView line, const std::shared_ptr<Transfer>& self)
    {
        if (statusDue && line.startsWith("HTTP/")) {
            statusDue = false;
            headerBytes = 0;
            contentType.clear();
            location = false;
            headEnded = false;
            const std::lock_guard lock(mutex);
            page.reset();
        }
        headerBytes += line.size();
        if (headerBytes > kMaxHeaderBytes || abandoned) return false;
        if (headEnded) return true;
        if (startsWithNoCase(line, "content-type:")) contentType = line.sliced(13).trimmed().toByteArray();
        if (startsWithNoCase(line, "location:")) location = true;
        if (line != "\r\n" && line != "\n") return true;

        // The end of a response's head: the page begins, unless the answer
        // is an interim one or a redirect, which is followed (one too many
        // fails the load).
        headEnded = true;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || (status >= 300 && status < 400 && location)) {
            statusDue = true;
            return true;
        }
        const std::lock_guard lock(mutex);
        page = PageContent{{}, contentType};
        post(self);
        return true;
    }

    // Body bytes: kept up to the page's limit. At the limit the transfer
    // stops; what follows is dropped, no need to fetch it.
    bool body(QByteArrayView data, const std::shared_ptr<Transfer>& self)
    {
        if (abandoned) return false;
        const std::lock_guard lock(mutex);
        if (!page) return true;
        const qsizetype room = kMaxBodyBytes - page->body.size();
        page->body.append(data.first(std::min(room, data.size())));
        post(self);
        return page->body.size() < kMaxBodyBytes;
    }

    void finish(CURLcode result, long osError, const std::shared_ptr<Transfer>& self)
    {
        const std::lock_guard lock(mutex);
        if (result == CURLE_TOO_MANY_REDIRECTS || result == CURLE_UNSUPPORTED_PROTOCOL)
            page.reset();  // a redirect that is not followed is no page
        else if (!page && meansNotConnected(result, osError))
            notConnected = true;
        finished = true;
        post(self);
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user)
    {
        auto& self = *static_cast<std::shared_ptr<Transfer>*>(user);
        const size_t length = size * count;
        return self->header(QByteArrayView(data, static_cast<qsizetype>(length)), self) ? length : 0;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user)
    {
        auto& self = *static_cast<std::shared_ptr<Transfer>*>(user);
        const size_t length = size * count;
        return self->body(QByteArrayView(data, static_cast<qsizetype>(length)), self) ? length : 0;
    }

    // Runs the transfer to its end on the calling thread.
    static void run(std::shared_ptr<Transfer> self)
    {
        CURL* easy = curl_easy_init();
        CURLM* multi = curl_multi_init();
        CURLcode result = CURLE_FAILED_INIT;
        long osError = 0;
        if (easy && multi) {
            self->easy = easy;
            curl_easy_setopt(easy, CURLOPT_URL, self->url.constData());
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            // No redirect to a less safe scheme.
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, self->https ? "https" : "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(self->timeout.count()));
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0");
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, &self);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &self);
            curl_multi_add_handle(multi, easy);
            {
                const std::lock_guard lock(self->mutex);
                self->multi = multi;
            }
            int running = 1;
            while (!self->abandoned) {
                curl_multi_perform(multi, &running);
                if (!running) break;
                curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
            }
            {
                const std::lock_guard lock(self->mutex);
                self->multi = nullptr;
            }
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            if (self->abandoned) result = CURLE_ABORTED_BY_CALLBACK;
            curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
            curl_multi_remove_handle(multi, easy);
        }
        self->easy = nullptr;
        if (easy) curl_easy_cleanup(easy);  // closes the connection
        if (multi) curl_multi_cleanup(multi);
        self->finish(result, osError, self);
    }
};

PageLoad::PageLoad(std::chrono::milliseconds timeout, QObject* parent) : QObject(parent), timeout_(timeout)
{
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    Q_UNUSED(initialised);
}

PageLoad::~PageLoad()
{
    abandon();
}

void PageLoad::abandon()
{
    if (transfer_) transfer_->abandon();
    transfer_.reset();
}

void PageLoad::start(const QString& address)
{
    abandon();
    transfer_ = std::make_shared<Transfer>();
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        transfer_->finished = true;  // fails without a response
        return;
    }
    transfer_->url = url.toEncoded();
    transfer_->https = url.scheme() == u"https";
    transfer_->timeout = timeout_;
    transfer_->owner = this;
    transferThreads().start([transfer = transfer_] { Transfer::run(transfer); });
}

void PageLoad::changed(const std::shared_ptr<Transfer>& transfer)
{
    {
        const std::lock_guard lock(transfer->mutex);
        transfer->changePosted = false;
    }
    if (transfer == transfer_ && changed_) changed_();
}

std::shared_ptr<const PageContent> PageLoad::page() const
{
    if (!transfer_) return nullptr;
    const std::lock_guard lock(transfer_->mutex);
    return transfer_->page ? std::make_shared<const PageContent>(*transfer_->page) : nullptr;
}

bool PageLoad::notConnected() const
{
    if (!transfer_) return false;
    const std::lock_guard lock(transfer_->mutex);
    return transfer_->notConnected;
}

bool PageLoad::loading() const
{
    if (!transfer_) return false;
    const std::lock_guard lock(transfer_->mutex);
    return !transfer_->finished;
}

}  // namespace platform

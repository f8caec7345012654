#include "platform/browser/page_load.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace platform {
namespace {

// How much Qt buffers of a reply before it stops reading from the socket.
constexpr qint64 kReadBufferBytes = 64 * 1024;

bool isFollowedRedirect(const QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && reply.attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
}

// Failures that mean the machine is not connected, rather than that the
// site failed: no name resolution, no route to the network.
bool meansNotConnected(QNetworkReply::NetworkError error)
{
    switch (error) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::UnknownNetworkError:  // among others, "network unreachable"
            return true;
        default: return false;
    }
}

}  // namespace

PageLoad::PageLoad(std::chrono::milliseconds timeout, QObject* parent) : QObject(parent), timeout_(timeout)
{
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &PageLoad::stop);
}

PageLoad::~PageLoad()
{
    stop();
}

void PageLoad::start(const QString& address)
{
    stop();
    page_.reset();
    notConnected_ = false;

    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) return;  // fails without a response
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    reply_ = manager_.get(request);
    reply_->setReadBufferSize(kReadBufferBytes);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &PageLoad::onMetaData);
    connect(reply_, &QNetworkReply::redirected, this, [this] { page_.reset(); });
    connect(reply_, &QNetworkReply::readyRead, this, &PageLoad::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &PageLoad::onFinished);
    deadline_.start(timeout_);
}

void PageLoad::begin()
{
    if (page_ || isFollowedRedirect(*reply_)) return;
    page_ = std::make_shared<PageContent>();
    page_->contentType = reply_->rawHeader("Content-Type");
}

void PageLoad::onMetaData()
{
    if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) begin();
}

void PageLoad::onReadyRead()
{
    begin();
    readBody();
}

void PageLoad::onFinished()
{
    if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) begin();
    readBody();
    if (reply_) {
        const QNetworkReply::NetworkError error = reply_->error();
        if (error == QNetworkReply::TooManyRedirectsError || error == QNetworkReply::InsecureRedirectError)
            page_.reset();  // a redirect that is not followed is no page
        else if (!page_ && meansNotConnected(error))
            notConnected_ = true;
    }
    stop();
}

// Takes what the reply holds into the page, up to the page's limit.
void PageLoad::readBody()
{
    const QByteArray data = reply_->readAll();
    if (!page_) return;
    const qsizetype room = kMaxBodyBytes - page_->body.size();
    page_->body.append(data.constData(), std::min(room, data.size()));
    if (page_->body.size() >= kMaxBodyBytes) stop();  // what follows is dropped; no need to fetch it
}

// Ends the load; what arrived of the page stays.
void PageLoad::stop()
{
    deadline_.stop();
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

}  // namespace platform

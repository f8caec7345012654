#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

namespace platform {

// What has arrived of a page: the body of the response as far as it came.
struct PageContent {
    QByteArray body;
    QByteArray contentType;  // the response's Content-Type header
};

// Loads one page at a time over HTTP, for the web-browser control. A load
// runs while the event loop dispatches; a new one abandons the one before.
class PageLoad : public QObject {
public:
    static constexpr qsizetype kMaxBodyBytes = 4 * 1024 * 1024;  // the rest of a larger body is dropped
    static constexpr int kMaxRedirects = 10;
    static constexpr std::chrono::milliseconds kTimeout = std::chrono::seconds(30);

    explicit PageLoad(std::chrono::milliseconds timeout = kTimeout, QObject* parent = nullptr);
    ~PageLoad() override;

    // Starts loading `address` (an http or https URL).
    void start(const QString& address);

    // The page of the last load, from the moment its response began (a
    // response of any status); it keeps growing while the load runs and
    // keeps what came when the load breaks off, times out or is abandoned.
    // Null while no response has begun, and after a load that failed
    // without one.
    std::shared_ptr<const PageContent> page() const { return page_; }

    // The last load failed because the machine is not connected: the host
    // name could not be resolved or the network could not be reached.
    bool notConnected() const { return notConnected_; }

    bool loading() const { return reply_ != nullptr; }

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void begin();
    void readBody();
    void stop();

    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;  // owned by manager_
    QTimer deadline_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<PageContent> page_;
    bool notConnected_ = false;
};

}  // namespace platform

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

// What has arrived of a page: the body of the response as far as it came.
struct PageContent {
    QByteArray body;
    QByteArray contentType;  // the response's Content-Type header
};

// Loads one page at a time over HTTP, for the web-browser control. The
// transfer runs on a thread of its own (libcurl), so no answer, however
// large, slow or endless, holds the event loop; a new load abandons the one
// before, which closes its connection at once.
class PageLoad : public QObject {
public:
    static constexpr qsizetype kMaxBodyBytes = 4 * 1024 * 1024;  // the rest of a larger body is dropped
    static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;      // a response with more headers is refused
    static constexpr int kMaxRedirects = 10;
    static constexpr std::chrono::milliseconds kTimeout = std::chrono::seconds(30);

    explicit PageLoad(std::chrono::milliseconds timeout = kTimeout, QObject* parent = nullptr);
    ~PageLoad() override;

    // Starts loading `address` (an http or https URL).
    void start(const QString& address);

    // Called on this object's thread, from the event loop, after the page of
    // the current load began or grew, or the load ended.
    void onChange(std::function<void()> handler) { changed_ = std::move(handler); }

    // The page of the last load as it stands now, from the moment its
    // response began (a response of any status); later calls see more while
    // the load runs, and what came stays when the load breaks off, times out
    // or is abandoned. Null while no response has begun, and after a load
    // that failed without one.
    std::shared_ptr<const PageContent> page() const;

    // The last load failed because the machine is not connected: the host
    // name could not be resolved or the network could not be reached.
    bool notConnected() const;

    bool loading() const;

private:
    struct Transfer;
    void abandon();
    void changed(const std::shared_ptr<Transfer>& transfer);

    std::chrono::milliseconds timeout_;
    std::shared_ptr<Transfer> transfer_;
    std::function<void()> changed_;
};

}  // namespace platform

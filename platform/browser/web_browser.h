#pragma once

#include "platform/browser_control.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace platform {

// The web-browser control: navigates to a page over HTTP and gives its
// document. The pane itself draws nothing of the page.
//
// The page is loaded and turned into text away from the event loop's
// thread: each time more of the page has arrived, its text is worked out
// anew in the background. The body's innertext is the text of the last
// such conversion of the current navigation that has finished, and empty
// while none has, as a page still loading reads.
class WebBrowser : public BrowserControl {
    Q_OBJECT

public:
    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    // Starts loading the page and returns at once; the page arrives while
    // messages are dispatched. Abandons the load before it.
    void Navigate2(const QString& address) override;

    // The document of the last navigation, as much of it as has arrived.
    // Raises 91 when no response has begun, 9 when the last navigation found
    // the machine not connected (host not resolved, network unreachable).
    Variant Document() const override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Makes the forms runtime build a WebBrowser for each browser control: the
// program whose form has one calls it at its start.
void registerWebBrowser();

}  // namespace platform

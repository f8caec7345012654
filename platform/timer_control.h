#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

// A form's timer: Interval, Enabled and one Timer handler. A tick that falls
// due while the handler runs, or waits, is dropped.
class TimerControl : public QObject {
    Q_OBJECT

public:
    TimerControl(const QString& name, int interval, std::function<void()> handler);

    void setEnabled(bool enabled);
    bool enabled() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    // For unload: the timer never fires again.
    void stop() { timer_.stop(); }

private:
    void tick();

    QTimer timer_;
    std::function<void()> handler_;
    bool running_ = false;
};

}  // namespace platform

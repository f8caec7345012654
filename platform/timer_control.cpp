/*
 * Wraps a QTimer for a form. Each precise timeout calls tick, which runs the handler through
 * dispatch. A tick that arrives while the handler is still running is dropped instead of queued.
 */
#include "platform/timer_control.h"

#include "platform/application.h"

namespace platform {

TimerControl::TimerControl(const QString& name, int interval, std::function<void()> handler)
    : handler_(std::move(handler))
{
    setObjectName(name);
    timer_.setInterval(interval);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TimerControl::tick);
}

void TimerControl::setEnabled(bool enabled)
{
    // Switching on a running timer keeps it running, countdown and all.
    if (enabled && !timer_.isActive())
        timer_.start();
    else if (!enabled)
        timer_.stop();
}

void TimerControl::tick()
{
    // If dispatch runs a nested event loop, a timeout delivered inside it reaches this point with
    // running_ set and returns at once.
    if (running_ || !handler_) return;  // dropped
    running_ = true;
    dispatch(handler_);
    running_ = false;
}

}  // namespace platform

#include "platform/clock.h"

#include <QDateTime>
#include <QTime>
#include <QtGlobal>

#include <cmath>

namespace platform {
namespace {

constexpr double kOneDay = 86400.0;

// An offset that is not a finite number or lies beyond a day is no offset:
// it would make every wait end at once or never.
double usable(double seconds)
{
    return std::isfinite(seconds) && std::fabs(seconds) <= kOneDay ? seconds : 0.0;
}

double initialOffset()
{
    bool ok = false;
    const double seconds = qgetenv("TAVROLIN_CLOCK_OFFSET").toDouble(&ok);
    return ok ? usable(seconds) : 0.0;
}

double& offset()
{
    static double value = initialOffset();
    return value;
}

}  // namespace

float timeOfDay()
{
    const QTime now = QDateTime::currentDateTime().time();
    const double seconds = now.msecsSinceStartOfDay() / 1000.0 + offset();
    return static_cast<float>(std::fmod(std::fmod(seconds, kOneDay) + kOneDay, kOneDay));
}

void setClockOffset(double seconds)
{
    offset() = usable(seconds);
}

}  // namespace platform

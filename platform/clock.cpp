#include "platform/clock.h"

#include <QDateTime>
#include <QTime>
#include <QtGlobal>

#include <cmath>

namespace platform {
namespace {

double initialOffset()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("TAVROLIN_CLOCK_OFFSET").toDouble(&ok);
    return ok ? seconds : 0.0;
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
    return static_cast<float>(std::fmod(std::fmod(seconds, 86400.0) + 86400.0, 86400.0));
}

void setClockOffset(double seconds)
{
    offset() = seconds;
}

}  // namespace platform

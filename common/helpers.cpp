#include "common/helpers.h"

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/directory_query.h"
#include "platform/errors.h"
#include "platform/program_start.h"

#include <cmath>

namespace {

constexpr double kOneDay = 86400.0;
constexpr char kBrowserPath[] = "c:\\program files\\internet explorer\\iexplore.exe";

platform::WindowStyle windowStyle(int nWindowStyle)
{
    switch (nWindowStyle) {
        case 1: return platform::WindowStyle::Normal;
        case 2: return platform::WindowStyle::Minimized;
        default: platform::raise(platform::err::InvalidProcedureCall);
    }
}

}  // namespace

void Pause(float nSecond)
{
    float startMark = platform::timeOfDay();
    for (;;) {
        const float elapsed = platform::timeOfDay() - startMark;
        if (elapsed >= nSecond) return;
        // Rather than spin, sleep in the event loop until the next message or
        // the end of the wait; the clock test above still decides the end.
        const int remainingMs = static_cast<int>(std::ceil((nSecond - elapsed) * 1000.0f));
        platform::dispatchMessagesFor(remainingMs);
        if (platform::timeOfDay() < startMark)  // midnight has passed
            startMark = static_cast<float>(static_cast<double>(startMark) - kOneDay);
    }
}

void LaunchAndEnd(const QString& sCommandLine, int nWindowStyle)
{
    platform::startCommandLine(sCommandLine, windowStyle(nWindowStyle));
    EndProgram();
}

void OpenPageAndEnd(const QString& sPageAddress)
{
    // The address goes to the browser as one argument, whatever it holds: it
    // is never split or interpreted on the way.
    platform::startProgram({QString::fromLatin1(kBrowserPath), sPageAddress}, platform::WindowStyle::Normal);
    EndProgram();
}

bool FileExists(const QString& sPath)
{
    return !platform::directoryQuery(sPath).isEmpty();
}

void EndProgram()
{
    platform::endProcess(0);
}

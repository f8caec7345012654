/*
 * Keeps the run's shared state in one function-local RunState. The program ends in the ordinary
 * way once both the count of loaded forms and the depth of running handlers reach zero. Every
 * handler goes through dispatch, which counts depth and turns an escaping exception into the
 * default error report and exit. It also frees retired windows when the outermost handler returns,
 * then queues an end check. That check runs from a zero-delay timer, so it is judged after the
 * current event. endProcess leaves through _exit, so no destructor runs.
 */
#include "platform/application.h"

#include "platform/errors.h"
#include "platform/font_stand_ins.h"
#include "platform/form.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/trace.h"
#include "platform/version_record.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QJsonObject>
#include <QStyleFactory>
#include <QTimer>

#include <unistd.h>
#include <cstdio>
#include <new>
#include <vector>

namespace platform {
namespace {

struct RunState {
    QString title;
    int loadedForms = 0;
    int handlerDepth = 0;
    bool running = false;  // run() has begun: the ordinary end is armed
    bool ending = false;
    bool endCheckQueued = false;
    std::function<void()> terminate;
    WindowStyle startStyle = WindowStyle::Normal;
};

RunState& state()
{
    static RunState s;
    return s;
}

std::vector<std::function<void()>>& retired()
{
    static std::vector<std::function<void()>> items;
    return items;
}

// The ordinary end: no form loaded and no handler running. The terminate
// handling may wait; the program stops when it returns.
void checkOrdinaryEnd()
{
    RunState& s = state();
    s.endCheckQueued = false;
    if (!s.running || s.ending || s.loadedForms > 0 || s.handlerDepth > 0) return;
    // ending is set before terminate runs, so the end checks its own dispatches queue return at
    // once and terminate runs only once.
    s.ending = true;
    // Going through dispatch gives terminate the same error report and handler counting as any
    // event handler.
    if (s.terminate) dispatch(s.terminate);
    endProcess(0);
}

void queueEndCheck()
{
    RunState& s = state();
    // At most one check is queued at a time; checkOrdinaryEnd clears the flag when it runs, so a
    // later unload can queue again.
    if (!s.running || s.endCheckQueued) return;
    s.endCheckQueued = true;
    QTimer::singleShot(0, &checkOrdinaryEnd);
}

WindowStyle styleFromEnvironment()
{
    const QByteArray value = qgetenv(kWindowStyleVariable);
    // The style is this program's alone: what it starts gets its own.
    qunsetenv(kWindowStyleVariable);
    // Only exactly "2" selects minimised; any other value, or none, gives a normal window.
    return value == "2" ? WindowStyle::Minimized : WindowStyle::Normal;
}

}  // namespace

Application::Application(int argc, char** argv, QString title, std::string_view versionRecord)
    : programName_(argc > 0 && argv[0] ? QByteArray(argv[0]) : QByteArray("tavrolin"))
{
    state().startStyle = styleFromEnvironment();
    state().title = std::move(title);
    // qtArgv_[0] points into programName_, and qtArgv_[1] stays null to end the argv list Qt is
    // given.
    qtArgv_[0] = programName_.data();
    app_ = std::make_unique<QApplication>(qtArgc_, qtArgv_);
    QApplication::setApplicationName(versionField(versionRecord, QStringLiteral("InternalName")));
    QApplication::setApplicationVersion(versionField(versionRecord, QStringLiteral("FileVersion")));
    QApplication::setOrganizationName(versionField(versionRecord, QStringLiteral("CompanyName")));
    QApplication::setQuitOnLastWindowClosed(false);  // the program decides when it ends
    runtime::ensureLook();
    trace::write(QStringLiteral("run"));
}

Application::~Application() = default;

void Application::setTerminate(std::function<void()> terminate)
{
    state().terminate = std::move(terminate);
}

void Application::setWindowIcon(const QString& picture)
{
    if (QFile::exists(picture)) QApplication::setWindowIcon(QIcon(loadPicture(picture)));
}

void Application::run(Form& startup)
{
    state().running = true;
    // The startup form's Show runs inside dispatch, so its Load counts as a handler and its errors
    // reach the default report.
    dispatch([&startup] { startup.Show(); });
    queueEndCheck();
    QApplication::exec();
    // If the event loop ever returns, the process still leaves through endProcess with status 0.
    endProcess(0);
}

QString programTitle()
{
    return state().title;
}

void dispatch(const std::function<void()>& handler) noexcept
{
    RunState& s = state();
    ++s.handlerDepth;
    try {
        handler();
    } catch (const RuntimeError& error) {
        defaultErrorReport(error.number());
    } catch (const std::bad_alloc&) {
        // Every escaping exception ends here, since defaultErrorReport never returns; the lines
        // after the try run only when the handler finished.
        defaultErrorReport(err::OutOfMemory);
    } catch (...) {
        defaultErrorReport(err::InternalError);
    }
    --s.handlerDepth;
    // Only the outermost handler frees retired items, because nested dispatches run inside an
    // outer handler's Pause and the outer handler may still stand in them.
    if (s.handlerDepth == 0) runtime::releaseRetired();
    queueEndCheck();
}

void defaultErrorReport(int errorNumber)
{
    MsgBox(QStringLiteral("Run-time error '%1':\n\n%2").arg(errorNumber).arg(errorText(errorNumber)));
    endProcess(1);
}

void dispatchMessagesFor(int maxMilliseconds)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (maxMilliseconds <= 0) return;
    // Sleep until the next message; the timer bounds the sleep.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(maxMilliseconds);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void endProcess(int status)
{
    trace::write(QStringLiteral("end"), {{QStringLiteral("status"), status}});
    std::fflush(stdout);
    // _exit skips stdio's buffer flushing, so both streams are flushed by hand first.
    std::fflush(stderr);
    ::_exit(status);
}

WindowStyle takeStartWindowStyle()
{
    // The first caller gets the start style and resets it to Normal, so every later window comes
    // up normal.
    return std::exchange(state().startStyle, WindowStyle::Normal);
}

namespace runtime {

void formLoaded()
{
    ++state().loadedForms;
}

void formUnloaded()
{
    --state().loadedForms;
    // Each unload queues a check, but the zero-delay timer means it is judged only after the
    // current event has finished.
    queueEndCheck();
}

void ensureLook()
{
    static bool done = false;
    // Before a QApplication exists this returns without setting done, so a later call can still
    // apply the look.
    if (done || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    done = true;
    installFontStandIns();
    // The classic desktop look the windows were drawn for.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(style);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);  // 8.25 point at 96 dots per inch
    QApplication::setFont(font);
}

void retire(std::function<void()> release)
{
    retired().push_back(std::move(release));
    // Outside any handler, nothing can stand in the item, so it is released at once.
    if (state().handlerDepth == 0) releaseRetired();
}

void releaseRetired()
{
    // The list is swapped out first, so releases that retire more items add them to a fresh list
    // rather than the one being walked; those wait for the next release.
    const std::vector<std::function<void()>> items = std::exchange(retired(), {});
    for (const auto& release : items) release();
}

}  // namespace runtime
}  // namespace platform

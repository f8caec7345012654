#pragma once

#include "platform/program_start.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class QApplication;

namespace platform {

class Form;

// The running program: its title, its ordinary end, and the boundary around
// every event that a handler answers.
class Application {
public:
    // title captions the program's message boxes and its default error report;
    // versionRecord is the program's record (see version_record.h). The
    // command line is not read, Qt's own options included: the program
    // starts the same whatever its arguments. Qt's environment still counts.
    Application(int argc, char** argv, QString title, std::string_view versionRecord);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // What runs at the ordinary end, when no form is loaded any more and no
    // handler runs; messages are dispatched while it waits. The program ends
    // when it returns, or earlier when something it waits for ends it.
    void setTerminate(std::function<void()> terminate);

    // The icon that every window of the program carries: a picture's path
    // (a resource, ":/..."). A picture that is not there leaves Qt's default.
    void setWindowIcon(const QString& picture);

    // Loads the startup form (its Load runs), shows it if it is still loaded,
    // and dispatches messages until the program ends. Never returns.
    [[noreturn]] void run(Form& startup);

private:
    // What Qt is handed as the command line: the program's name alone. Qt
    // keeps referring to it, so it lives as long as the application.
    QByteArray programName_;
    int qtArgc_ = 1;
    char* qtArgv_[2] = {};
    std::unique_ptr<QApplication> app_;
};

// The program's title ("" outside a program, e.g. in tests).
QString programTitle();

// Runs one event's handler. An error it does not trap ends in the default
// error report and the end of the program; nothing is thrown past this call.
void dispatch(const std::function<void()>& handler) noexcept;

// Shows the default error report for a run-time error and ends the program.
[[noreturn]] void defaultErrorReport(int errorNumber);

// Dispatches the messages that wait, then sleeps until the next message
// arrives or maxMilliseconds have passed, and dispatches what came.
void dispatchMessagesFor(int maxMilliseconds);

// Ends the program at once: flushes standard output and error, writes the
// trace's "end" line and leaves the process. No destructor, no handler runs.
[[noreturn]] void endProcess(int status);

// The window style this program was started with, applied to its first
// shown window. Taken once: later windows come up normally.
WindowStyle takeStartWindowStyle();

namespace runtime {
// Bookkeeping of the forms and handlers, for the ordinary end.
void formLoaded();
void formUnloaded();
// Sets up the look (style, default font) once; forms call it before they load.
void ensureLook();
// Windows and timers of unloaded forms are kept until no handler runs, so
// that nothing a handler stands in is deleted under it.
void retire(std::function<void()> release);
void releaseRetired();
}  // namespace runtime

}  // namespace platform

#include "probe_form.h"

#include "common/helpers.h"
#include "platform/instance_lock.h"

#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

namespace {

using platform::Kind;

// 300 x 100 pixels: Text1 at (10, 10, 180 x 25), Command1 at (200, 10, 90 x 25).
platform::FormDesign probeDesign()
{
    return {
        .name = QStringLiteral("Probe"),
        .caption = QStringLiteral("Probe"),
        .clientWidth = 4500,
        .clientHeight = 1500,
        .backColor = platform::Rgb{0, 128, 255},
        .controls =
            {
                {.name = QStringLiteral("Text1"),
                 .kind = Kind::TextBox,
                 .place = {150, 150, 2700, 375},
                 .tabStop = true},
                {.name = QStringLiteral("Command1"),
                 .kind = Kind::Button,
                 .place = {3000, 150, 1350, 375},
                 .text = QStringLiteral("OK"),
                 .tabStop = true},
            },
        .timers =
            {
                {.name = QStringLiteral("Timer1"), .interval = 10, .enabled = true},
                {.name = QStringLiteral("Timer2"), .interval = 500, .enabled = false},
            },
    };
}

// One line on standard output, flushed at once: tests read it while the
// probe still runs.
void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void reportPreviousInstance()
{
    say(QStringLiteral("previous-instance ") +
        yesNo(platform::previousInstanceRunning(QStringLiteral("tavrolin-probe-helpers"))));
}

}  // namespace

ProbeForm::ProbeForm(ProbeCommand command) : Form(probeDesign()), command_(std::move(command))
{
    onTimer(QStringLiteral("Timer1"), [this] {
        timer(QStringLiteral("Timer1")).setEnabled(false);
        run();
    });
    onTimer(QStringLiteral("Timer2"), [] {
        say(QStringLiteral("ending"));
        EndProgram();
    });
    onClick({QStringLiteral("Command1")},
            [this] { say(QStringLiteral("clicked ") + textBox(QStringLiteral("Text1")).text()); });
    onUnload([] { say(QStringLiteral("unload")); });
}

void ProbeForm::run()
{
    using Verb = ProbeCommand::Verb;
    switch (command_.verb) {
        case Verb::Window: break;
        case Verb::Launch: launch(); break;
        case Verb::Open: OpenPageAndEnd(command_.arguments.at(0));
        case Verb::Pause: pause(); break;
        case Verb::Lock: reportPreviousInstance(); break;
        case Verb::FileExists: fileExists(); break;
        case Verb::EndInPause: endInPause(); break;
    }
}

void ProbeForm::launch()
{
    reportPreviousInstance();
    LaunchAndEnd(command_.arguments.at(0), command_.arguments.at(1).toInt());
}

void ProbeForm::pause()
{
    QElapsedTimer wall;
    wall.start();
    const std::clock_t processorStart = std::clock();
    say(QStringLiteral("pausing"));
    Pause(command_.arguments.at(0).toFloat());
    const auto processorMs = (std::clock() - processorStart) * 1000 / CLOCKS_PER_SEC;
    say(QStringLiteral("paused %1 %2").arg(wall.elapsed()).arg(static_cast<qint64>(processorMs)));
    EndProgram();
}

void ProbeForm::fileExists()
{
    for (const QString& path : command_.arguments) say(yesNo(FileExists(path)) + QLatin1Char(' ') + path);
    EndProgram();
}

void ProbeForm::endInPause()
{
    timer(QStringLiteral("Timer2")).setEnabled(true);
    say(QStringLiteral("pausing"));
    Pause(5.0f);
    say(QStringLiteral("after-pause"));  // never printed: Timer2 ends the program first
}

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the probe was asked to do, from its command line:
//   window                       show the probe window until it is closed
//   launch "<command line>" <style>
//                                take the instance lock, then LaunchAndEnd
//   open "<address>"             OpenPageAndEnd
//   pause <seconds>              Pause with the window up, then report the
//                                wall and processor time it took (ms)
//   lock                         report the previous-instance test, stay up
//   fileexists "<path>"...       FileExists for each path
//   end-in-pause                 a timer ends the program while another
//                                handler waits in Pause
struct ProbeCommand {
    enum class Verb { Window, Launch, Open, Pause, Lock, FileExists, EndInPause };
    Verb verb = Verb::Window;
    QStringList arguments;
};

// nullopt for an unknown verb or the wrong number of arguments.
std::optional<ProbeCommand> parseProbeCommand(const QStringList& words);

// The usage text for a wrong command line.
QString probeUsage();

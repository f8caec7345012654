#include "probe_command.h"

#include <array>

namespace {

struct VerbSpec {
    const char* word;
    ProbeCommand::Verb verb;
    int minArguments;
    int maxArguments;
};

constexpr std::array kVerbs{
    VerbSpec{"window", ProbeCommand::Verb::Window, 0, 0},
    VerbSpec{"launch", ProbeCommand::Verb::Launch, 2, 2},
    VerbSpec{"open", ProbeCommand::Verb::Open, 1, 1},
    VerbSpec{"pause", ProbeCommand::Verb::Pause, 1, 1},
    VerbSpec{"lock", ProbeCommand::Verb::Lock, 0, 0},
    VerbSpec{"fileexists", ProbeCommand::Verb::FileExists, 1, 64},
    VerbSpec{"end-in-pause", ProbeCommand::Verb::EndInPause, 0, 0},
};

}  // namespace

std::optional<ProbeCommand> parseProbeCommand(const QStringList& words)
{
    if (words.isEmpty()) return std::nullopt;
    const QStringList arguments = words.mid(1);
    for (const VerbSpec& spec : kVerbs) {
        if (words.first() != QLatin1String(spec.word)) continue;
        if (arguments.size() < spec.minArguments || arguments.size() > spec.maxArguments) return std::nullopt;
        return ProbeCommand{spec.verb, arguments};
    }
    return std::nullopt;
}

QString probeUsage()
{
    return QStringLiteral(
        "usage: tavrolin-probe-helpers window | launch <command line> <style> | open <address> | pause <seconds>\n"
        "                              | lock | fileexists <path>... | end-in-pause\n");
}

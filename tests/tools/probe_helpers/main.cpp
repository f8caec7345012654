// tavrolin-probe-helpers: a small program of the suite's kind, run by the
// process-level tests to exercise the shared helpers in a real process.
#include "platform/application.h"
#include "platform/version_record.h"
#include "probe_command.h"
#include "probe_form.h"

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList words;
    for (int i = 1; i < argc; ++i) words.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<ProbeCommand> command = parseProbeCommand(words);
    if (!command) {
        std::fputs(qPrintable(probeUsage()), stderr);
        return 2;
    }
    platform::Application app(argc, argv, QStringLiteral("Probe"), platform::programVersionRecord());
    static ProbeForm probe(*command);
    app.run(probe);
}

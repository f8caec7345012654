// tavrolin-update-server: serves the demo's update page on 127.0.0.1 and a
// free port, and prints "127.0.0.1:<port>" as its first line of output.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>

#include <cstdio>

#include "page_server.h"

int main(int argc, char* argv[])
{
    // Ends with the script that started it, however that script ends.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
        return 1;
    }

    QCoreApplication app(argc, argv);
    PageServer server;
    if (!server.listen()) {
        std::fprintf(stderr, "tavrolin-update-server: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::printf("127.0.0.1:%u\n", static_cast<unsigned>(server.port()));
    std::fflush(stdout);
    return app.exec();
}

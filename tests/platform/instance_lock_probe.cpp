// Asks previousInstanceRunning(<name>) once and prints 1 or 0. Then, by the
// second word: "hold" keeps the process (and its lock) until standard input
// closes; "spawn" first starts "sleep 60", which inherits every descriptor
// not marked close-on-exec, and prints its pid after the answer.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    const bool running = platform::previousInstanceRunning(QString::fromLocal8Bit(argv[1]));
    const char* mode = argc > 2 ? argv[2] : "";
    std::printf("%d", running ? 1 : 0);
    if (std::strcmp(mode, "spawn") == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::printf(" %d", static_cast<int>(child));
    }
    std::printf("\n");
    std::fflush(stdout);
    if (std::strcmp(mode, "hold") == 0) {
        char c = 0;
        while (::read(0, &c, 1) > 0) {
        }
    }
    return 0;
}

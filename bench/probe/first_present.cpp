// Runs a command once and prints how many milliseconds passed from its exec to its first
// presented frame (through the preloaded present probe), or "none" when it presented nothing.
//   first_present PROBE.so COMMAND [ARG ...]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROBE.so COMMAND [ARG ...]\n", argv[0]);
        return 2;
    }
    char out[] = "/tmp/qalamora-first-present-XXXXXX";
    int fd = mkstemp(out);
    if (fd < 0) return 1;
    close(fd);
    pid_t child = fork();
    if (child == 0) {
        setenv("QALAMORA_PROBE_OUT", out, 1);
        setenv("LD_PRELOAD", argv[1], 1);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        setenv("QALAMORA_EXEC_NS", std::to_string(double(now.tv_sec) * 1e9 + double(now.tv_nsec)).c_str(), 1);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(out);
    std::string ms;
    std::getline(in, ms);
    unlink(out);
    std::printf("%s\n", ms.empty() ? "none" : ms.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// Runs a command once and prints three figures: milliseconds from its exec to its first
// presented frame (through the preloaded present probe; "none" when it presented nothing),
// milliseconds until it exited, and its peak resident memory in KiB.
//   qalamora_first_present PROBE.so COMMAND [ARG ...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {
double nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}
}  // namespace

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
    double start = nowNs();
    pid_t child = fork();
    if (child == 0) {
        setenv("QALAMORA_PROBE_OUT", out, 1);
        setenv("LD_PRELOAD", argv[1], 1);
        setenv("QALAMORA_EXEC_NS", std::to_string(nowNs()).c_str(), 1);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    double total = (nowNs() - start) / 1e6;
    std::ifstream in(out);
    std::string ms;
    std::getline(in, ms);
    unlink(out);
    std::printf("%s %.3f %ld\n", ms.empty() ? "none" : ms.c_str(), total, usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

/* Runs a command once and prints three figures: milliseconds from its exec to its first
   presented frame (through the preloaded present probe, or the program's own stamp; "none"
   when it presented nothing), milliseconds until it exited, and its peak resident memory in KiB.
     qalamora_first_present PROBE.so|- COMMAND [ARG ...]      (-: nothing preloaded) */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s PROBE.so|- COMMAND [ARG ...]\n", argv[0]);
        return 2;
    }
    char out[] = "/tmp/qalamora-first-present-XXXXXX";
    int fd = mkstemp(out);
    if (fd < 0) return 1;
    close(fd);
    double start = now_ns();
    pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        char stamp[64];
        setenv("QALAMORA_PROBE_OUT", out, 1);
        if (strcmp(argv[1], "-") != 0) setenv("LD_PRELOAD", argv[1], 1);
        snprintf(stamp, sizeof stamp, "%.0f", now_ns());
        setenv("QALAMORA_EXEC_NS", stamp, 1);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    wait4(child, &status, 0, &usage);
    double total = (now_ns() - start) / 1e6;
    char ms[64] = "";
    FILE *in = fopen(out, "r");
    if (in) {
        if (!fgets(ms, sizeof ms, in)) ms[0] = 0;
        fclose(in);
    }
    unlink(out);
    ms[strcspn(ms, "\n")] = 0;
    printf("%s %.3f %ld\n", ms[0] ? ms : "none", total, usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

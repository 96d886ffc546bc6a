/* The stamp of a first present: milliseconds since the exec that qalamora_first_present noted
   in $QALAMORA_EXEC_NS, written once to the file $QALAMORA_PROBE_OUT. The preloaded probe
   writes it for any program; the bare window's self-stamping build writes it from its own
   code, so the two can be compared to show what the probe itself costs. */
#ifndef QALAMORA_STAMP_H
#define QALAMORA_STAMP_H

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void qalamora_stamp_first_present(void)
{
    static int noted;
    if (noted) return;
    noted = 1;
    const char *start = getenv("QALAMORA_EXEC_NS");
    const char *out = getenv("QALAMORA_PROBE_OUT");
    if (!start || !out) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    double ms = ((double)now.tv_sec * 1e9 + (double)now.tv_nsec - strtod(start, NULL)) / 1e6;
    FILE *f = fopen(out, "w");
    if (!f) return;
    fprintf(f, "%.3f\n", ms);
    fclose(f);
}

#endif

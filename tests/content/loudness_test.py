#!/usr/bin/env python3
"""The app's clips at levels a child hears as even: every letter name (the clips the letter pages,
the quizzes and the puzzle speak) within 1.5 dB of the others, every spoken clip near the one
loudness they are all levelled to, and no clip of the app touching full scale.

Loudness is the RMS of the whole clip and the peak its largest sample, as `sox FILE -n stats`
gives them. Skipped (exit 77) without sox.
"""
import glob
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools"))
LETTERS = ["audio/hijaiyah/*.ogg", "Sound/Hijaiyah/*.ogg"]
SPOKEN = LETTERS + ["audio/harakat/*/*.ogg", "audio/Fatkha/*.ogg", "audio/Kasroh/*.ogg", "audio/Dumma/*.ogg",
                    "audio/Fatkhatain/*.ogg", "audio/Kasrohtain/*.ogg", "audio/Dummatain/*.ogg", "audio/sukun/*.ogg",
                    "audio/tajwid/*.ogg", "audio/kosakata/*.ogg", "audio/doa/*.ogg", "audio/kuis_harakat/*.ogg",
                    "audio/kuis_tajwid/*.ogg", "audio/ui/praise_*.ogg", "audio/ui/try_*.ogg", "audio/ui/start_here_*.ogg",
                    "audio/ui/dot_here_*.ogg", "audio/ui/slowly_*.ogg"]
# The recitations (placeholders for real ones) are as loud as their peaks allow, which can be less.
SPREAD_DB = 1.5  # between the quietest and the loudest letter
CEILING_DB = -1.0  # no clip's peak above


def sox_stats(path):
    err = subprocess.run(["sox", path, "-n", "stats"], stderr=subprocess.PIPE, text=True, check=True).stderr
    return {k.strip(): float(v) for k, _, v in (l.rpartition(" ") for l in err.splitlines()) if v.lstrip("-").replace(".", "", 1).isdigit()}


def clips(patterns):
    return sorted({p for pat in patterns for p in glob.glob(os.path.join(ASSETS, pat), recursive=True)})


def main():
    if not shutil.which("sox"):
        print("no sox: skipped")
        sys.exit(77)
    import gen_audio_arabic as A  # the loudness the generators level to
    stats = {p: sox_stats(p) for p in clips(["**/*.ogg"]) if "/audio/" in p or "/Sound/" in p}
    rel = lambda p: os.path.relpath(p, ASSETS)
    fail = []
    letters = clips(LETTERS)
    rms = sorted((stats[p]["RMS lev dB"], rel(p)) for p in letters)
    print("letter names: %d clips from %.2f (%s) to %.2f dBFS RMS (%s): %.2f dB apart" %
          (len(rms), rms[0][0], rms[0][1], rms[-1][0], rms[-1][1], rms[-1][0] - rms[0][0]))
    if rms[-1][0] - rms[0][0] > SPREAD_DB:
        fail.append("the letter names are %.2f dB apart, more than %.1f" % (rms[-1][0] - rms[0][0], SPREAD_DB))
    spoken = [(stats[p]["RMS lev dB"], rel(p)) for p in clips(SPOKEN)]
    off = [(l, n) for l, n in spoken if abs(l - A.LOUDNESS_DB) > SPREAD_DB]
    print("spoken clips: %d from %.2f to %.2f dBFS RMS (levelled to %.1f)" %
          (len(spoken), min(spoken)[0], max(spoken)[0], A.LOUDNESS_DB))
    fail += ["%s is at %.2f dBFS RMS, not within %.1f dB of %.1f" % (n, l, SPREAD_DB, A.LOUDNESS_DB) for l, n in off]
    peak = max((s["Pk lev dB"], rel(p)) for p, s in stats.items())
    print("peaks: at most %.2f dBFS (%s) over %d clips" % (peak[0], peak[1], len(stats)))
    fail += ["%s peaks at %.2f dBFS" % (rel(p), s["Pk lev dB"]) for p, s in stats.items() if s["Pk lev dB"] > CEILING_DB]
    for f in fail:
        print("FAIL: " + f)
    sys.exit(1 if fail else 0)


if __name__ == "__main__":
    main()

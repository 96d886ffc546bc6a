#!/usr/bin/python3
"""Speak the Arabic content of tools/data/hijaiyah.json into small OGG clips.

    /usr/bin/python3 tools/gen_audio_arabic.py [--out assets] [--speed 120] [--pitch 60]

Needs espeak-ng (Arabic voice) and sox with Vorbis support. Each clip is
espeak-ng -v ar -> sox: mono, 22050 Hz, silence trimmed at both ends with a low
threshold (soft endings kept), levelled to the loudness of every spoken clip of the app
(LOUDNESS_DB, as `sox FILE -n stats` gives its RMS) with its peaks under PEAK_DB, OGG
Vorbis quality 3. Deterministic (`sox -R`): running it again gives the same files.
An entry's "speak" field, when present, is what gets read aloud instead of its
"arabic" (used where espeak-ng misreads the written form).

Writes (relative to --out, default <repo>/assets):
  Sound/Hijaiyah/NN_<id>.ogg                 letter names, 28 letters (no lamalif/hamzah)
  audio/hijaiyah/<id>.ogg                    letter names, all 30 letters
  audio/<Harakat>/NN_<slug>.ogg              detail pages: 28 letters (no lamalif/hamzah)
                                             then the examples
  audio/harakat/<harakat>/NN_<slug>.ogg      grid pages: all 30 letters then the examples
  audio/sukun/NN_<slug>.ogg                  13 sukun / tasydid words
  audio/tajwid/<id>.ogg                      8 tajwid examples
"""
import argparse
import array
import hashlib
import json
import re
import os
import shutil
import subprocess
import sys
import tempfile
import wave


HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
DATA = os.path.join(HERE, "data", "hijaiyah.json")

HARAKAT = ["fatkha", "kasroh", "dumma", "fatkhatain", "kasrohtain", "dummatain"]
DETAIL_DIR = {"fatkha": "Fatkha", "kasroh": "Kasroh", "dumma": "Dumma",
              "fatkhatain": "Fatkhatain", "kasrohtain": "Kasrohtain", "dummatain": "Dummatain"}

TRIM = ["silence", "1", "0.01", "0.1%", "reverse", "silence", "1", "0.01", "0.1%", "reverse"]

# The loudness of every spoken clip the app ships (letters, syllables, words, prayers, praise,
# recitations), the RMS of the whole clip in dBFS; a recording a parent keeps is levelled to the
# same (platform/VoiceEdit.h). Peaks stay under PEAK_DB before encoding: Vorbis raises them by a
# few tenths of a decibel, and nothing may reach full scale.
LOUDNESS_DB = -18.0
PEAK_DB = -1.5


def sox_stats(path):
    """sox's stats of a sound file: {"RMS lev dB": -18.2, "Pk lev dB": -2.0, ...}."""
    err = subprocess.run(["sox", path, "-n", "stats"], stderr=subprocess.PIPE, text=True, check=True).stderr
    out = {}
    for line in err.splitlines():
        key, _, value = line.rpartition(" ")
        try:
            out[key.strip()] = float(value)
        except ValueError:
            pass
    return out


def level_gain(path, peak_db=PEAK_DB):
    """The gain in dB that brings the clip at `path` to LOUDNESS_DB, less what would lift a peak
    over `peak_db`."""
    st = sox_stats(path)
    return min(LOUDNESS_DB - st["RMS lev dB"], peak_db - st["Pk lev dB"])


def encode_levelled(wav, ogg, quality="3", comment="Qalamora", rate=None, effects=(), peak_db=PEAK_DB):
    """`wav` levelled into the OGG Vorbis file `ogg` (then `effects`), the same bytes every run.
    A lower Vorbis quality moves the peaks further: give it a lower `peak_db`."""
    cmd = ["sox", "-R", wav]
    if rate:
        cmd += ["-r", str(rate)]
    subprocess.run(cmd + ["-C", quality, "--comment", comment, ogg, "gain", "%.2f" % level_gain(wav, peak_db)] + list(effects),
                   check=True)


def slug(latin):
    s = latin.lower().replace("'", "").replace("\u2019", "")
    return re.sub(r"[^a-z0-9]+", "-", s).strip("-")


def active_span(wav_path, frac=0.002):
    """Seconds between the first and last sample louder than frac * peak."""
    with wave.open(wav_path) as w:
        assert w.getsampwidth() == 2
        rate = w.getframerate()
        a = array.array("h", w.readframes(w.getnframes()))
    peak = max((abs(v) for v in a), default=0)
    if not peak:
        return 0.0
    thr = peak * frac
    first = next(i for i, v in enumerate(a) if abs(v) > thr)
    last = len(a) - 1 - next(i for i, v in enumerate(reversed(a)) if abs(v) > thr)
    return (last - first) / rate


def duration(path):
    return float(subprocess.check_output(["soxi", "-D", path], text=True).strip())


class Speaker:
    def __init__(self, speed, pitch, tmp):
        self.speed, self.pitch, self.tmp = speed, pitch, tmp
        self.cache = {}
        self.report = []

    def clip(self, text):
        """Path of a finished OGG for this text (made once, reused)."""
        if text in self.cache:
            return self.cache[text]
        key = hashlib.sha1(text.encode("utf-8")).hexdigest()[:12]
        raw = os.path.join(self.tmp, key + ".wav")
        trimmed = os.path.join(self.tmp, key + "_trim.wav")
        ogg = os.path.join(self.tmp, key + ".ogg")
        subprocess.run(["espeak-ng", "-v", "ar", "-s", str(self.speed), "-p", str(self.pitch),
                        "-w", raw, text], check=True)
        subprocess.run(["sox", "-R", raw, "-r", "22050", "-c", "1", "-e", "floating-point", trimmed] + TRIM +
                       ["pad", "0.03", "0.06"], check=True)
        encode_levelled(trimmed, ogg)
        span, d = active_span(raw), duration(ogg)
        self.report.append((text, duration(raw), span, d))
        if d + 0.02 < span:
            print("WARNING: %r may be cut: speech %.2fs, clip %.2fs" % (text, span, d), file=sys.stderr)
        self.cache[text] = ogg
        return ogg

    def put(self, text, dest):
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        shutil.copyfile(self.clip(text), dest)


def said(e):
    return e.get("speak", e["arabic"])


def said_name(r):
    return r.get("name_speak", r["name_ar"])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(REPO, "assets"))
    ap.add_argument("--speed", type=int, default=120)
    ap.add_argument("--pitch", type=int, default=60)
    args = ap.parse_args()
    data = json.load(open(DATA, encoding="utf-8"))
    out = args.out
    letters = data["letters"]
    n_letters = len(letters)
    keep = [i for i, r in enumerate(letters) if r.get("alphabet", True)]  # no lam-alif, no hamzah
    n = 0
    with tempfile.TemporaryDirectory() as tmp:
        sp = Speaker(args.speed, args.pitch, tmp)
        for r in letters:
            sp.put(said_name(r), os.path.join(out, "audio", "hijaiyah", r["id"] + ".ogg"))
            n += 1
        for k, i in enumerate(keep, 1):
            r = letters[i]
            sp.put(said_name(r), os.path.join(out, "Sound", "Hijaiyah", "%02d_%s.ogg" % (k, r["id"])))
            n += 1
        for h in HARAKAT:
            rows = data[h]
            for k, e in enumerate(rows, 1):
                sp.put(said(e), os.path.join(out, "audio", "harakat", h, "%02d_%s.ogg" % (k, slug(e["latin"]))))
                n += 1
            detail = [rows[i] for i in keep] + rows[n_letters:]
            for k, e in enumerate(detail, 1):
                sp.put(said(e), os.path.join(out, "audio", DETAIL_DIR[h], "%02d_%s.ogg" % (k, slug(e["latin"]))))
                n += 1
        for k, e in enumerate(data["sukunTasydid"], 1):
            sp.put(said(e), os.path.join(out, "audio", "sukun", "%02d_%s.ogg" % (k, slug(e["latin"]))))
            n += 1
        for e in data["tajwid"]:
            sp.put(said(e), os.path.join(out, "audio", "tajwid", e["id"] + ".ogg"))
            n += 1
        ds = [d for _, _, _, d in sp.report]
        print("wrote %d clips (%d distinct) under %s; clip length %.2f-%.2fs" %
              (n, len(sp.report), out, min(ds), max(ds)))
        levels = [sox_stats(ogg) for ogg in sp.cache.values()]
        print("loudness %.2f to %.2f dBFS RMS, peaks at most %.2f dBFS" %
              (min(l["RMS lev dB"] for l in levels), max(l["RMS lev dB"] for l in levels), max(l["Pk lev dB"] for l in levels)))
        for text, raw, span, d in sp.report:
            if not 0.3 <= d <= 2.5:
                print("note: %s is %.2fs (espeak %.2fs, speech %.2fs)" % (text, d, raw, span))


if __name__ == "__main__":
    main()

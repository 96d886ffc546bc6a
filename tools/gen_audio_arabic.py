#!/usr/bin/python3
"""Speak the Arabic content of tools/data/hijaiyah.json into small OGG clips.

    /usr/bin/python3 tools/gen_audio_arabic.py [--out assets] [--speed 120] [--pitch 60]

Needs espeak-ng (Arabic voice) and sox with Vorbis support. Each clip is
espeak-ng -v ar -> sox: mono, 22050 Hz, silence trimmed at both ends with a low
threshold (soft endings kept), normalised to -1 dBFS, OGG Vorbis quality 3.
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
DETAIL_SKIP = {"28_lamalif", "29_hamzah"}

TRIM = ["silence", "1", "0.01", "0.1%", "reverse", "silence", "1", "0.01", "0.1%", "reverse"]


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
        ogg = os.path.join(self.tmp, key + ".ogg")
        subprocess.run(["espeak-ng", "-v", "ar", "-s", str(self.speed), "-p", str(self.pitch),
                        "-w", raw, text], check=True)
        subprocess.run(["sox", "-R", raw, "-r", "22050", "-c", "1", "-C", "3", "--comment", "Qalamora", ogg] + TRIM +
                       ["norm", "-1", "pad", "0.03", "0.06"], check=True)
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
    keep = [i for i, r in enumerate(letters) if r["id"] not in DETAIL_SKIP]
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
        for text, raw, span, d in sp.report:
            if not 0.3 <= d <= 2.5:
                print("note: %s is %.2fs (espeak %.2fs, speech %.2fs)" % (text, d, raw, span))


if __name__ == "__main__":
    main()

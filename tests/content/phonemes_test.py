#!/usr/bin/env python3
"""Every letter clip says what its Latin line reads.

The clips are spoken by espeak-ng from the texts of tools/data/hijaiyah.json (a row's "speak",
else its "arabic"; a letter's "name_speak", else its "name_ar"). tools/data/hijaiyah_phonemes.tsv
holds, row for row, the Latin line and the phonemes espeak-ng must make of that text; this test
asks espeak-ng again and compares. It also refuses a long vowel in a plain letter syllable
("Yi" must not come out as "yii"), whatever the table says.
"""
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "tools", "data")
TABLES = ["fatkha", "kasroh", "dumma", "fatkhatain", "kasrohtain", "dummatain", "sukunTasydid", "tajwid"]
LETTER_ROWS = 30  # the first rows of each harakat table are single letter syllables


def spoken_rows(data):
    for r in data["letters"]:
        yield "letters", r["name_id"], r.get("name_speak", r["name_ar"]), False
    for t in TABLES:
        for i, e in enumerate(data[t]):
            syllable = t not in ("sukunTasydid", "tajwid") and i < LETTER_ROWS
            yield t, e["latin"], e.get("speak", e["arabic"]), syllable


def expected_rows():
    with open(os.path.join(DATA, "hijaiyah_phonemes.tsv"), encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]


def phonemes(text):
    out = subprocess.run(["espeak-ng", "-q", "-x", "-v", "ar", text], capture_output=True, text=True, check=True)
    return " ".join(out.stdout.split())


def main():
    if not shutil.which("espeak-ng"):
        print("espeak-ng is not installed")
        return 77
    with open(os.path.join(DATA, "hijaiyah.json"), encoding="utf-8") as f:
        data = json.load(f)
    rows = list(spoken_rows(data))
    want = expected_rows()
    faults = []
    if len(rows) != len(want):
        faults.append("hijaiyah_phonemes.tsv has %d rows, the clips are %d" % (len(want), len(rows)))
    for (table, latin, text, syllable), exp in zip(rows, want):
        if exp[:2] != [table, latin]:
            faults.append("row %s %r: the table has %s %r here" % (table, latin, exp[0], exp[1]))
            continue
        got = phonemes(text)
        if got != exp[2]:
            faults.append("%s %r (%s) says %r, not %r" % (table, latin, text, got, exp[2]))
        if syllable and ":" in got:
            faults.append("%s %r (%s) has a long vowel: %r" % (table, latin, text, got))
    for f in faults:
        print(f)
    print("%d clips, %d faults" % (len(rows), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

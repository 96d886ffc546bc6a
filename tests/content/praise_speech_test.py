#!/usr/bin/env python3
"""Every English praise and "try again" clip is understood: read back by an offline recogniser
(pocketsphinx with its US English model, a stand-in for a listener), it gives its own words.

The clips' words are those of assets/data/voice_clips.json (the group "praise_en"). Skipped
(exit 77) where pocketsphinx, its model or sox is not installed.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
MODEL = "/usr/share/pocketsphinx/model/en-us"
CONTRACTIONS = {"you're": "you are", "it's": "it is", "that's": "that is", "let's": "let us"}


def words(text):
    text = re.sub(r"[^a-z' ]", " ", text.lower())
    return " ".join(CONTRACTIONS.get(w, w) for w in text.split())


def heard(clip, tmp):
    wav = os.path.join(tmp, "clip16k.wav")
    subprocess.run(["sox", "-R", clip, "-r", "16000", "-c", "1", "-b", "16", wav], check=True)
    out = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-logfn", os.devnull],
                         capture_output=True, text=True, check=True).stdout
    return words(out)


def main():
    if not (shutil.which("pocketsphinx_continuous") and shutil.which("sox") and os.path.isdir(MODEL)):
        print("no pocketsphinx with its US English model, or no sox: skipped")
        sys.exit(77)
    catalogue = json.load(open(os.path.join(ASSETS, "data", "voice_clips.json"), encoding="utf-8"))
    clips = [c for g in catalogue["groups"] if g["id"] == "praise_en" for c in g["clips"]]
    assert clips, "no English praise in the catalogue"
    wrong = []
    with tempfile.TemporaryDirectory() as tmp:
        for c in clips:
            path = os.path.join(ASSETS, c["paths"][0])
            got, want = heard(path, tmp), words(c["latin"])
            print("%s: %r heard as %r" % (c["paths"][0], c["latin"], got))
            if got != want:
                wrong.append(c["paths"][0])
    if wrong:
        print("FAIL: not read back as their words: " + ", ".join(wrong))
        sys.exit(1)
    print("%d of %d English praise clips read back as their words" % (len(clips), len(clips)))


if __name__ == "__main__":
    main()

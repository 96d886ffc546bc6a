#!/usr/bin/python3
"""Writes assets/data/voice_clips.json: the clips a parent or a teacher may record in the app's
own voice's place on the screen "rekam suara", group by group (each letter: its name and its six
syllables; then the praise and "try again" of each language), each with its texts and every
shipped file it stands for (the letter pages' and the detail pages' copies alike).

    /usr/bin/python3 tools/gen_voice_clips.py [--out assets] [--check]

The paths are the ones tools/gen_audio_arabic.py and tools/gen_sounds.py write; --check fails
when the committed file differs from what this makes, or names a file that is not there.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_audio_arabic as A  # noqa: E402
import gen_sounds as S  # noqa: E402
import texts  # noqa: E402

ROOT = os.path.dirname(HERE)
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "data", "voice_clips.json")


def letter_groups(data):
    letters = data["letters"]
    keep = [i for i, r in enumerate(letters) if r.get("alphabet", True)]  # no lam-alif, no hamzah
    groups = []
    for i, r in enumerate(letters):
        name_paths = ["audio/hijaiyah/%s.ogg" % r["id"]]
        if i in keep:
            name_paths.append("Sound/Hijaiyah/%02d_%s.ogg" % (keep.index(i) + 1, r["id"]))
        clips = [{"id": r["id"], "arabic": r["name_ar"], "latin": r["name_id"], "paths": name_paths}]
        for h in A.HARAKAT:
            e = data[h][i]
            paths = ["audio/harakat/%s/%02d_%s.ogg" % (h, i + 1, A.slug(e["latin"]))]
            if i in keep:
                paths.append("audio/%s/%02d_%s.ogg" % (A.DETAIL_DIR[h], keep.index(i) + 1, A.slug(e["latin"])))
            clips.append({"id": "%s.%s" % (r["id"], h), "arabic": e["arabic"], "latin": e["latin"], "paths": paths})
        groups.append({"id": r["id"], "arabic": r["isolated"], "indonesian": r["name_id"], "english": r["name_en"],
                       "clips": clips})
    return groups


def praise_groups():
    out = []
    for code, praise, retry, indonesian, english in (
            ("id", S.PRAISE_ID, S.RETRY_ID) + texts.pair("voice.praise_id"),
            ("en", S.PRAISE_EN, S.RETRY_EN) + texts.pair("voice.praise_en")):
        clips = [{"id": "praise_%s_%d" % (code, k), "arabic": "", "latin": t, "paths": ["audio/ui/praise_%s_%d.ogg" % (code, k)]}
                 for k, t in enumerate(praise, start=1)]
        clips.append({"id": "try_" + code, "arabic": "", "latin": retry, "paths": ["audio/ui/try_%s.ogg" % code]})
        out.append({"id": "praise_" + code, "arabic": "", "indonesian": indonesian, "english": english, "clips": clips})
    return out


def catalogue():
    data = json.load(open(A.DATA, encoding="utf-8"))
    return {"groups": letter_groups(data) + praise_groups()}


def text(cat):
    return json.dumps(cat, ensure_ascii=False, indent=1) + "\n"


def main():
    global OUT
    args = sys.argv[1:]
    if "--out" in args:  # another assets folder (tools/check_generated.py writes into a scratch one)
        i = args.index("--out")
        OUT, args = os.path.join(args[i + 1], "data", "voice_clips.json"), args[:i] + args[i + 2:]
    cat = catalogue()
    missing = [p for g in cat["groups"] for c in g["clips"] for p in c["paths"] if not os.path.exists(os.path.join(ASSETS, p))]
    if missing:
        sys.exit("gen_voice_clips: no such clip: " + ", ".join(missing))
    if args == ["--check"]:
        same = os.path.exists(OUT) and open(OUT, encoding="utf-8").read() == text(cat)
        if not same:
            print("differs from tools/gen_voice_clips.py's output: assets/data/voice_clips.json")
        sys.exit(0 if same else 1)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text(cat))
    print("%d groups, %d clips" % (len(cat["groups"]), sum(len(g["clips"]) for g in cat["groups"])))


if __name__ == "__main__":
    main()

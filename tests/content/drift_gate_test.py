#!/usr/bin/python3
"""The asset drift gate catches one changed byte in a sound, a game sprite and a surah picture.

Copies assets/ to a temporary folder, changes one byte in each of three files made by three
generators (a sound of tools/gen_sounds.py, a card of tools/gen_games_art.py, a page of
tools/gen_surah.py), leaves a stray copy of a card that no generator makes, and a file that
nobody owns, then runs tools/check_generated.py on the copy for those generators: it must fail
and name exactly those five files. Takes about a minute (the three generators run whole, and
tools/gen_surah.py fetches the quran-json package with npm), so CI runs it beside the whole
check (tools/check_generated.py --all), not ./test.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHANGED = ["audio/ui/click.ogg", "sprites/games/card_back.png", "sprites/surat/annas_arab.png"]


def flip(path):
    with open(path, "r+b") as f:
        f.seek(os.path.getsize(path) // 2)
        b = f.read(1)
        f.seek(-1, os.SEEK_CUR)
        f.write(bytes([b[0] ^ 0x01]))


def main():
    with tempfile.TemporaryDirectory() as tmp:
        assets = os.path.join(tmp, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets, symlinks=True)
        for rel in CHANGED:
            flip(os.path.join(assets, rel))
        shutil.copyfile(os.path.join(assets, "sprites/games/card_back.png"), os.path.join(assets, "sprites/games/stray.png"))
        os.makedirs(os.path.join(assets, "notes"))
        open(os.path.join(assets, "notes", "todo.txt"), "w").write("a file nobody owns\n")
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "check_generated.py"), "--assets", assets,
                              "gen_sounds", "gen_games_art", "gen_surah"], stdout=subprocess.PIPE, text=True)
    said = [line for line in run.stdout.splitlines() if line.startswith("assets/")]
    want = sorted(["assets/%s (differs from %s's output)" % (rel, gen)
                   for rel, gen in zip(CHANGED, ["gen_sounds", "gen_games_art", "gen_surah"])]
                  + ["assets/sprites/games/stray.png (not made by gen_games_art any more)",
                     "assets/notes/todo.txt (no owner in tools/asset_owners.json)"])
    faults = []
    if run.returncode != 1:
        faults.append("the gate exited %d, not 1" % run.returncode)
    if sorted(said) != want:
        faults.append("the gate said:\n  %s\nand should have said:\n  %s" % ("\n  ".join(sorted(said)), "\n  ".join(want)))
    for f in faults:
        print("FAIL: " + f)
    print(run.stdout.strip().splitlines()[-2] if run.stdout.strip() else "(no output)")
    print("1 passed, 0 failed" if not faults else "0 passed, 1 failed")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Checks that committed generated files are what their generators make today.

    /usr/bin/python3 tools/check_generated.py [--all] [NAME ...]

Each generator named below writes into a fresh temporary folder (its --out), and every file it
writes there must be byte for byte the committed one under assets/, the pictures' double-size
copies (NAME@2x.png) with them; a committed copy beside a picture it made must be one it made. The scene files have their
own check (tools/gen_scenes.py --check). Without --all only the generators that take seconds
run (the ctest); --all adds those that take minutes (the letter pictures, the backgrounds). Exit 1 naming each
file that differs or is missing.
"""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets")

# name: (arguments after the script, quick enough for every test run)
GENERATORS = {
    "gen_writing_art": ([], True),
    "gen_words_prayers": (["--no-audio"], True),
    "gen_arabic": ([], False),
    # the pictures gen_art also makes at twice their size
    "gen_art": (["bg/", "menu/", "ui/button", "ui/title_", "ui/quiz_card", "ui/choice_card", "ui/panel", "ui/pad", "ui/tile"],
                False),
}
DOUBLE = "@2x.png"  # a picture's double-size copy, NAME@2x.png beside NAME.png


def differences(name, args):
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, os.path.join(HERE, name + ".py"), "--out", out] + args,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            return ["%s failed: %s" % (name, run.stderr.strip().splitlines()[-1:] or "")]
        wrong = []
        for folder, _, files in os.walk(out):
            rel_folder = os.path.relpath(folder, out)
            for f in files:
                rel = os.path.normpath(os.path.join(rel_folder, f))
                committed = os.path.join(ASSETS, rel)
                if not os.path.exists(committed):
                    wrong.append("assets/%s (made by %s, not committed)" % (rel, name))
                elif not filecmp.cmp(os.path.join(folder, f), committed, shallow=False):
                    wrong.append("assets/%s (differs from %s's output)" % (rel, name))
            # A double-size copy beside a picture this generator made, which it no longer makes.
            here = os.path.join(ASSETS, rel_folder)
            for f in sorted(os.listdir(here)) if files and os.path.isdir(here) else []:
                if f.endswith(DOUBLE) and f[:-len(DOUBLE)] + ".png" in files and f not in files:
                    wrong.append("assets/%s (not made by %s any more)" % (os.path.normpath(os.path.join(rel_folder, f)), name))
        return wrong


def main():
    args = sys.argv[1:]
    everything = "--all" in args
    names = [a for a in args if a != "--all"] or [n for n, (_, quick) in GENERATORS.items() if quick or everything]
    unknown = [n for n in names if n not in GENERATORS]
    if unknown:
        sys.exit("no such generator here: " + ", ".join(unknown))
    wrong = [w for n in names for w in differences(n, GENERATORS[n][0])]
    for w in wrong:
        print(w)
    print("%s: %d file(s) differ" % (", ".join(names), len(wrong)) if wrong else "%s: as committed" % ", ".join(names))
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()

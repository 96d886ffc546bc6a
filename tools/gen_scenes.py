#!/usr/bin/python3
"""Writes every screen's scene file under assets/scenes/ from the modules in tools/scenes/.

Run from anywhere: /usr/bin/python3 tools/gen_scenes.py
With --check it writes into a temporary folder instead and fails, naming each file, when the
committed scene files or screens.txt differ from what the modules make (a ctest runs it).
Each module in tools/scenes/ (other than common.py) has scenes() -> {screen name: scene data}.
Also writes tools/scenes/screens.txt (which module makes which screen) and checks that every object
name the scripts look for (engine/ObjectNames.h) is given to some object.
"""
import filecmp
import importlib
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from scenes import common  # noqa: E402


def generate(out, screens_txt):
    os.makedirs(out, exist_ok=True)
    names = {}
    objects = set()
    for file in sorted(os.listdir(os.path.join(HERE, "scenes"))):
        if not file.endswith(".py") or file in ("common.py", "__init__.py"):
            continue
        module = importlib.import_module("scenes." + file[:-3])
        for name, data in module.scenes().items():
            if name in names:
                sys.exit("screen '%s' is made by both %s and %s" % (name, names[name], file))
            names[name] = file
            data = common.layout(name, data)
            objects |= common.object_names(data)
            common.write(name, data, out)
    for stale in os.listdir(out):
        if stale.endswith(".json") and stale[:-5] not in names:
            os.remove(os.path.join(out, stale))
    # Which module makes which screen, for --list-screens.
    with open(screens_txt, "w", encoding="utf-8") as f:
        for name in sorted(names):
            f.write("%s\t%s\n" % (name, names[name]))
    missing = [n for n in common.shared_names() if n not in objects]
    if missing:
        sys.exit("no screen has an object named %s, which the scripts look for (engine/ObjectNames.h)" % ", ".join(missing))
    return names


def check():
    """The names of the committed files that differ from a fresh generation, or are missing or extra."""
    committed = os.path.join(common.ASSETS, "scenes")
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, "scenes")
        generate(fresh, os.path.join(tmp, "screens.txt"))
        wrong = []
        made, kept = set(os.listdir(fresh)), {f for f in os.listdir(committed) if f.endswith(".json")}
        wrong += ["assets/scenes/%s (not made by any module)" % f for f in sorted(kept - made)]
        wrong += ["assets/scenes/%s (missing)" % f for f in sorted(made - kept)]
        wrong += ["assets/scenes/%s" % f for f in sorted(made & kept)
                  if not filecmp.cmp(os.path.join(fresh, f), os.path.join(committed, f), shallow=False)]
        if not filecmp.cmp(os.path.join(tmp, "screens.txt"), os.path.join(HERE, "scenes", "screens.txt"), shallow=False):
            wrong.append("tools/scenes/screens.txt")
    return wrong


def main():
    if sys.argv[1:] == ["--check"]:
        wrong = check()
        for f in wrong:
            print("differs from tools/gen_scenes.py's output: " + f)
        sys.exit(1 if wrong else 0)
    if len(sys.argv) == 3 and sys.argv[1] == "--out":  # another assets folder (a scratch one to compare)
        with tempfile.TemporaryDirectory() as tmp:
            names = generate(os.path.join(sys.argv[2], "scenes"), os.path.join(tmp, "screens.txt"))
        print("%d scenes written" % len(names))
        return
    if sys.argv[1:]:
        sys.exit("usage: gen_scenes.py [--check | --out assets]")
    names = generate(os.path.join(common.ASSETS, "scenes"), os.path.join(HERE, "scenes", "screens.txt"))
    print("%d scenes written" % len(names))


if __name__ == "__main__":
    main()

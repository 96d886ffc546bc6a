#!/usr/bin/python3
"""Writes every screen's scene file under assets/scenes/ from the modules in tools/scenes/.

Run from anywhere: /usr/bin/python3 tools/gen_scenes.py
Each module in tools/scenes/ (other than common.py) has scenes() -> {screen name: scene data}.
Also writes tools/scenes/screens.txt (which module makes which screen) and checks that every object
name the scripts look for (engine/ObjectNames.h) is given to some object.
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from scenes import common  # noqa: E402


def main():
    out = os.path.join(common.ASSETS, "scenes")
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
            common.write(name, data)
    for stale in os.listdir(out):
        if stale.endswith(".json") and stale[:-5] not in names:
            os.remove(os.path.join(out, stale))
    # Which module makes which screen, for --list-screens.
    with open(os.path.join(HERE, "scenes", "screens.txt"), "w", encoding="utf-8") as f:
        for name in sorted(names):
            f.write("%s\t%s\n" % (name, names[name]))
    missing = [n for n in common.shared_names() if n not in objects]
    if missing:
        sys.exit("no screen has an object named %s, which the scripts look for (engine/ObjectNames.h)" % ", ".join(missing))
    print("%d scenes written" % len(names))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes every screen's scene file under assets/scenes/ from the modules in tools/scenes/.

Run from anywhere: /usr/bin/python3 tools/gen_scenes.py
Each module in tools/scenes/ (other than common.py) has scenes() -> {screen name: scene data}.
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
    for file in sorted(os.listdir(os.path.join(HERE, "scenes"))):
        if not file.endswith(".py") or file in ("common.py", "__init__.py"):
            continue
        module = importlib.import_module("scenes." + file[:-3])
        for name, data in module.scenes().items():
            if name in names:
                sys.exit("screen '%s' is made by both %s and %s" % (name, names[name], file))
            names[name] = file
            common.write(name, common.layout(name, data))
    for stale in os.listdir(out):
        if stale.endswith(".json") and stale[:-5] not in names:
            os.remove(os.path.join(out, stale))
    print("%d scenes written" % len(names))


if __name__ == "__main__":
    main()

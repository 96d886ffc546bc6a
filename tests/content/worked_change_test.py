#!/usr/bin/python3
"""The guide's worked change, made as docs/ARCHITECTURE.md writes it, works.

Copies the tree (its committed and new files) to a temporary folder and there follows the
guide's "worked example": adds the board row its json block gives to the data file its first
step names, runs the generator commands of its steps in their order, and then checks that

  - only the data file changed by hand: every other file that differs from the tree is under
    assets/ and made by a generator (tools/asset_owners.json), and the new board's picture and
    the two memory screens are among them;
  - the copy builds (the app, and the tests the guide's step 5 names), its content check passes,
    those tests pass, its scene files are what their generator makes, and, where an X server can
    be started, the window test of the games passes.

Takes a few minutes, most of it the build, so CI runs it (.ci/run), not ./test.
"""
import filecmp
import fnmatch
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GUIDE = os.path.join(ROOT, "docs", "ARCHITECTURE.md")
DATA = "tools/data/memory_boards.json"


def worked_example():
    """The guide's worked example: the row to add and the generator commands, in their order."""
    with open(GUIDE, encoding="utf-8") as f:
        text = f.read()
    start = text.index("## A worked example")
    section = text[start:text.index("\n## ", start + 1)]
    row = json.loads(re.search(r"```json\n(.*?)\n\s*```", section, re.S).group(1))
    commands = re.findall(r"`(/usr/bin/python3 tools/[^`]*)`", section)
    tests = re.findall(r"`(?:tests/[a-z]+/)?([a-z_]+_test)\.cpp`", section)
    if DATA not in section:
        sys.exit("FAIL: the guide's worked example does not name %s" % DATA)
    return row, commands, tests


def copy_tree(to):
    listed = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            stdout=subprocess.PIPE, check=True).stdout.decode().split("\0")
    files = [rel for rel in listed if rel and os.path.isfile(os.path.join(ROOT, rel))]
    for rel in files:
        os.makedirs(os.path.dirname(os.path.join(to, rel)), exist_ok=True)
        shutil.copy2(os.path.join(ROOT, rel), os.path.join(to, rel), follow_symlinks=False)
    return files


def add_board(copy, row):
    """The row after the last board's, as the guide says: a comma, then the row on its own line."""
    path = os.path.join(copy, DATA)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    end = text.index("\n ]", text.index('"boards"'))
    text = text[:end] + ",\n  " + json.dumps(row, ensure_ascii=False) + text[end:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    json.loads(text)


def owned_by_generator(rel):
    with open(os.path.join(ROOT, "tools", "asset_owners.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    if not rel.startswith("assets/"):
        return False
    inside = rel[len("assets/"):]
    for g in manifest["generators"].values():
        for pattern in g["files"]:
            if inside == pattern or ("*" in pattern and re.fullmatch(fnmatch.translate(pattern).replace(".*", "[^/]*"),
                                                                    inside)):
                return True
    return False


def changed(copy, files):
    out = []
    for here, dirs, names in os.walk(copy):
        dirs[:] = [d for d in dirs if d != "__pycache__" and not (here == copy and d == "build")]
        for name in names:
            rel = os.path.relpath(os.path.join(here, name), copy)
            if rel not in files or not filecmp.cmp(os.path.join(ROOT, rel), os.path.join(copy, rel), shallow=False):
                out.append(rel)
    return sorted(out)


def run(faults, what, command, cwd, env=None):
    print("--", what, flush=True)
    done = subprocess.run(command, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        faults.append("%s failed (exit %d):\n%s" % (what, done.returncode, "\n".join(done.stdout.splitlines()[-25:])))
    return done


def main():
    row, commands, tests = worked_example()
    cards = row["cards"]
    faults = []
    with tempfile.TemporaryDirectory() as copy:
        files = set(copy_tree(copy))
        add_board(copy, row)
        for command in commands:
            run(faults, command, command.split(), copy)
        if faults:
            return report(faults)

        made = changed(copy, files)
        by_hand = [rel for rel in made if rel != DATA and not owned_by_generator(rel)]
        if by_hand:
            faults.append("the change touched files that are not the data nor made by a generator: " + ", ".join(by_hand))
        for rel in [DATA, "assets/sprites/games/board_%d.png" % cards, "assets/scenes/menu memori.json",
                    "assets/scenes/puzzle memory.json"]:
            if rel not in made:
                faults.append("the change did not write " + rel)
        print("changed: " + ", ".join(made))

        build = os.path.join(copy, "build")
        jobs = str(os.cpu_count() or 2)
        run(faults, "configure", ["cmake", "-S", copy, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                                  "-DQALAMORA_BENCH=OFF", "-DQALAMORA_TEST_FILTER=(%s)\\.cpp" % "|".join(
                                      "[a-z]+/" + t for t in tests)], copy)
        run(faults, "build", ["cmake", "--build", build, "-j", jobs, "--target", "qalamora", "qalamora_tests"], copy)
        if faults:
            return report(faults)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        app = os.path.join(build, "qalamora")
        run(faults, "the content check", [app, "--check-content", "--assets", os.path.join(copy, "assets")], copy, env)
        for test in tests:  # each file the guide names is built in and holds tests
            counted = run([], "count " + test, [os.path.join(build, "tests", "qalamora_tests"), "--count",
                                                "--source-file=*/%s.cpp" % test], copy, env)
            if not re.search(r"filters: [1-9]", counted.stdout):
                faults.append("the copy's tests hold none of %s.cpp" % test)
        run(faults, "the tests of step 5 (%s)" % ", ".join(tests), [os.path.join(build, "tests", "qalamora_tests")], copy, env)
        run(faults, "the scene files against their generator", ["/usr/bin/python3", "tools/gen_scenes.py", "--check"], copy)
        if shutil.which("xvfb-run") and shutil.which("xdotool"):
            window = run(faults, "the games in the window", [os.path.join(copy, "tests", "cli", "games_window_test.sh"), app],
                         copy, env)
            if window.returncode == 77:  # no X server after all: skipped, as ctest would
                faults.pop()
    return report(faults)


def report(faults):
    for f in faults:
        print("FAIL: " + f)
    print("1 passed, 0 failed" if not faults else "0 passed, 1 failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

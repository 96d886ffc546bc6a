#!/usr/bin/python3
"""Checks that every file under assets/ is what its owner makes today.

    /usr/bin/python3 tools/check_generated.py [--all] [--assets DIR] [NAME ...]

tools/asset_owners.json says who makes each file: a generator of tools/, or a source outside the
project (Debian's fonts) or a hand. First, every file under the assets folder must have exactly
one owner there, the fonts must be byte for byte the files of the Debian packages the data
package links to (the versions debian/control asks for, the paths debian/qalamora-data.links
names). Then each generator named (without names: those with a quick run; with --all: every
one) writes into a fresh temporary folder (its --out), side by side, and every file it writes
must be byte for byte the committed one. A whole run also fails on a committed file the manifest
gives the generator that it no longer makes, and on one it makes that the manifest gives to
another; a quick run, which makes only part (its "quick" arguments), on a committed double-size
copy (NAME@2x.png) beside a picture it made that it did not make. --assets DIR checks another
copy of the assets (the drift tests flip bytes in one). Exit 1 naming each file that differs,
is missing or has no owner.
"""
import concurrent.futures
import filecmp
import fnmatch
import json
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MANIFEST = os.path.join(HERE, "asset_owners.json")
DOUBLE = "@2x.png"  # a picture's double-size copy, NAME@2x.png beside NAME.png


def load_manifest():
    with open(MANIFEST, encoding="utf-8") as f:
        return json.load(f)


def matches(pattern, rel):
    # '*' stays within one folder, as in the shell.
    return re.fullmatch(fnmatch.translate(pattern).replace(".*", "[^/]*"), rel) is not None


def owners_of(manifest, rel):
    """Who owns `rel`: a path without '*' wins over patterns; several left is a fault."""
    entries = [(name, g["files"]) for name, g in manifest["generators"].items()]
    entries += [(e["source"], e["files"]) for e in manifest["elsewhere"]]
    exact = [name for name, files in entries if rel in files]
    return exact or [name for name, files in entries for p in files if "*" in p and matches(p, rel)]


def files_under(folder):
    out = []
    for here, dirs, files in os.walk(folder):
        dirs.sort()
        out += [os.path.relpath(os.path.join(here, f), folder) for f in sorted(files)]
    return out


def ownership_faults(manifest, assets):
    wrong = []
    for rel in files_under(assets):
        owners = owners_of(manifest, rel)
        if not owners:
            wrong.append("assets/%s (no owner in tools/asset_owners.json)" % rel)
        elif len(owners) > 1:
            wrong.append("assets/%s (owned by %s)" % (rel, " and ".join(owners)))
    return wrong


def debian_faults(manifest, assets):
    """The fonts: copies of Debian's files, at the versions debian/control asks for."""
    wrong = []
    with open(os.path.join(ROOT, "debian", "control"), encoding="utf-8") as f:
        control = f.read()
    with open(os.path.join(ROOT, "debian", "qalamora-data.links"), encoding="utf-8") as f:
        links = {target: source for source, target in (line.split() for line in f if line.strip())}
    for e in manifest["elsewhere"]:
        if "package" not in e:
            continue
        want = "%s (>= %s)" % (e["package"], e["version"])
        if want not in control and "debian/control does not ask for " + want not in wrong:
            wrong.append("debian/control does not ask for " + want)
        installed = subprocess.run(["dpkg-query", "-W", "-f=${Version}", e["package"]],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        for rel in e["files"]:
            if installed != e["version"]:
                wrong.append("assets/%s (a copy of %s %s, and %s is installed)" % (rel, e["package"], e["version"],
                                                                                  installed or "none"))
            elif not filecmp.cmp(e["copy_of"], os.path.join(assets, rel), shallow=False):
                wrong.append("assets/%s (differs from %s)" % (rel, e["copy_of"]))
            if rel.startswith("fonts/COPYRIGHT"):
                continue  # the packages' own copyright files stand in for these
            target = "usr/share/qalamora/assets/" + rel
            if links.get(target) != e["copy_of"].lstrip("/"):
                wrong.append("debian/qalamora-data.links does not link %s to %s" % (target, e["copy_of"]))
    return wrong


def compare(made, committed, name, label, wrong):
    for rel in files_under(made):
        mine = os.path.join(committed, rel)
        if not os.path.exists(mine):
            wrong.append("%s/%s (made by %s, not committed)" % (label, rel, name))
        elif not filecmp.cmp(os.path.join(made, rel), mine, shallow=False):
            wrong.append("%s/%s (differs from %s's output)" % (label, rel, name))


def generator_faults(manifest, name, assets, quick):
    gen = manifest["generators"][name]
    args = gen["quick"] if quick else []
    with tempfile.TemporaryDirectory() as out:
        extra = {option: os.path.join(out, "extra" + option) for option in gen.get("extra", {})}
        command = [sys.executable, os.path.join(HERE, name + ".py"), "--out", os.path.join(out, "assets")] + args
        for option, folder in extra.items():
            command += [option, folder]
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            return ["%s failed: %s" % (name, (run.stderr.strip().splitlines() or [""])[-1])]
        made = os.path.join(out, "assets")
        wrong = []
        compare(made, assets, name, "assets", wrong)
        for option, folder in extra.items():
            compare(folder, os.path.join(ROOT, gen["extra"][option]), name, gen["extra"][option], wrong)
        fresh = set(files_under(made))
        for rel in sorted(fresh):
            if owners_of(manifest, rel) != [name]:
                wrong.append("assets/%s (made by %s, which tools/asset_owners.json does not give it)" % (rel, name))
        for rel in files_under(assets):
            if rel in fresh:
                continue
            if not quick and owners_of(manifest, rel) == [name]:
                wrong.append("assets/%s (not made by %s any more)" % (rel, name))
            elif quick and rel.endswith(DOUBLE) and rel[:-len(DOUBLE)] + ".png" in fresh:
                wrong.append("assets/%s (not made by %s any more)" % (rel, name))
        return wrong


def main():
    args = sys.argv[1:]
    everything = "--all" in args
    assets = os.path.join(ROOT, "assets")
    if "--assets" in args:
        i = args.index("--assets")
        assets, args = os.path.abspath(args[i + 1]), args[:i] + args[i + 2:]
    names = [a for a in args if a != "--all"]
    manifest = load_manifest()
    unknown = [n for n in names if n not in manifest["generators"]]
    if unknown:
        sys.exit("no such generator in tools/asset_owners.json: " + ", ".join(unknown))
    # Named generators run whole; the default run takes only the quick ones, in their quick form.
    quick = not names and not everything
    names = names or [n for n, g in manifest["generators"].items() if everything or "quick" in g]
    started = time.monotonic()
    wrong = ownership_faults(manifest, assets) + debian_faults(manifest, assets)
    took = {}

    def one(name):
        t = time.monotonic()
        faults = generator_faults(manifest, name, assets, quick)
        took[name] = time.monotonic() - t
        return faults

    with concurrent.futures.ThreadPoolExecutor(max_workers=len(names)) as pool:
        for faults in pool.map(one, names):
            wrong += faults
    for w in wrong:
        print(w)
    timing = ", ".join("%s %.0f s" % (n, took[n]) for n in names)
    print("%s: %d file(s) differ" % (timing, len(wrong)) if wrong else "%s: as committed" % timing)
    print("checked in %.0f s" % (time.monotonic() - started))
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Makes the folder a web host serves (build-web/site/) from the browser build: the page, its
service worker and manifest, the icons, the code, and the assets in three packs: the splash's,
the main menu's (which comes while the splash shows) and the rest, which the page fetches after
them; and a fourth of the pictures' double-size copies, which only a page drawn at a scale that
takes them fetches, after the others. Files whose content can change carry a hash of it in their
names, so a host may let browsers keep them for good; every file is also written gzipped (and
brotli-compressed where the brotli tool is there) for web/serve and hosts that send precompressed
files.

The new build goes into the folder beside the builds it replaces (deploy()): a page that started
on one of them in the last day still finds its files there, and never mixes two builds.

    publish.py BUILD-DIR WEB-DIR ICON-SVG [SITE]   makes the site in BUILD-DIR/site.new/ and puts it
                                                   into SITE (default BUILD-DIR/site/), as above
    publish.py --deploy NEW-SITE SITE              puts a made site into SITE, as above
"""
import gzip
import hashlib
import json
import os
import shutil
import re
import struct
import subprocess
import sys
import time

from PIL import Image

# What the app reads from no scene: with the splash, the fonts of the menus' captions; with the
# main menu, every screen's file (a button looks at the screen it opens), the stroke data and the
# window icon. The Arabic font comes with the screens that write Arabic.
ALWAYS = {"splash": ("fonts/ComicNeue-", "scenes/splash.json"),
          "main menu": ("data/", "scenes/", "sprites/ui/icon.png", "texts/")}
LEFT_OUT = ("sprites/manifest-",)  # the generators' notes, read by nothing in the app
COLOURS = {"theme": "#17808c", "background": "#1d8f98"}
HASHED = re.compile(r"-[0-9a-f]{10}\.")  # a name with its content's hash: the same name, the same bytes
BUILDS = "builds.json"  # in a site: the builds whose hashed files it holds, and when each was replaced
KEEP_SECONDS = 24 * 3600  # how long a replaced build's files stay
ENCODED = (".br", ".gz")  # the compressed copies beside a file, the first sent first


def double_size(path):
    """Whether `path` is a picture's double-size copy (NAME@2x.png)."""
    return path.endswith("@2x.png")


def digest(data, n=10):
    return hashlib.sha256(data).hexdigest()[:n]


def asset_files(root):
    out = []
    for d, dirs, names in os.walk(root):
        dirs.sort()
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/")
            if not rel.startswith(LEFT_OUT):
                out.append(rel)
    return out


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def first_screens(root):
    """The screen the app starts on and the one its splash opens."""
    with open(os.path.join(root, "scenes", "splash.json")) as f:
        splash = json.load(f)
    nexts = [s.get("nextLevel") for o in splash["objects"] for s in o.get("scripts", [])
             if s.get("class") == "Splashscreen"]
    return ["splash"] + [n for n in nexts if n][:1]


def screen_files(root, screen, files, links):
    """Every file a screen names (a folder named: all under it), and what the app reads with it."""
    present = set(files) | set(links)
    wanted = {f for f in files if f.startswith(ALWAYS.get(screen, ()))}
    with open(os.path.join(root, "scenes", screen + ".json")) as f:
        scene = json.load(f)
    for s in strings(scene):
        s = s.strip("/")
        if s in present:
            wanted.add(s)
        elif s:
            wanted.update(p for p in present if p.startswith(s + "/"))
    # A linked name needs its file.
    return wanted | {links[w] for w in wanted if w in links}


def write_pack(site, name, root, files, links):
    """A pack: a little-endian header length, its JSON (files with offsets, links), the files."""
    blobs, index, offset = [], [], 0
    for f in files:
        with open(os.path.join(root, f), "rb") as fh:
            data = fh.read()
        index.append([f, offset, len(data)])
        blobs.append(data)
        offset += len(data)
    header = json.dumps({"files": index, "links": [[t, l] for l, t in sorted(links.items())]},
                        separators=(",", ":")).encode()
    body = struct.pack("<I", len(header)) + header + b"".join(blobs)
    path = f"packs/{name}-{digest(body)}.pack"
    with open(os.path.join(site, path), "wb") as fh:
        fh.write(body)
    return {"url": path, "bytes": len(body), "files": len(files) + len(links)}


def copy_hashed(site, source, stem, ext):
    with open(source, "rb") as f:
        data = f.read()
    name = f"{stem}-{digest(data)}.{ext}"
    with open(os.path.join(site, name), "wb") as f:
        f.write(data)
    return name, len(data)


def icons(site, svg):
    """192 and 512 pixels, and a maskable one: the emblem on a full tile inside the safe circle."""
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    out = []
    for size in (192, 512):
        path = f"icons/icon-{size}.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", os.path.join(site, path), svg], check=True)
        out.append({"src": path, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    for size in (192, 512):
        inner = os.path.join(site, f"icons/inner-{size}.png")
        subprocess.run(["rsvg-convert", "-w", str(int(size * 0.78)), "-h", str(int(size * 0.78)), "-o", inner, svg], check=True)
        tile = Image.new("RGBA", (size, size), COLOURS["theme"])
        emblem = Image.open(inner).convert("RGBA")
        tile.alpha_composite(emblem, ((size - emblem.width) // 2, (size - emblem.height) // 2))
        os.remove(inner)
        path = f"icons/maskable-{size}.png"
        tile.convert("RGB").save(os.path.join(site, path), optimize=True)
        out.append({"src": path, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "maskable"})
    return out


def manifest(site, icon_list):
    data = {
        "name": "Qalamora: learn the Qur'an's letters",
        "short_name": "Qalamora",
        "description": "Hijaiyah letters, harakat, surahs, quizzes and games for children.",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "landscape",
        "theme_color": COLOURS["theme"],
        "background_color": COLOURS["background"],
        "lang": "id",
        "categories": ["education", "kids"],
        "icons": icon_list,
    }
    with open(os.path.join(site, "manifest.webmanifest"), "w") as f:
        json.dump(data, f, indent=1)


def precompress(site):
    brotli = shutil.which("brotli")
    for d, _, names in os.walk(site):
        for n in names:
            if n.endswith((".gz", ".br")):
                continue
            path = os.path.join(d, n)
            with open(path, "rb") as f:
                data = f.read()
            packed = gzip.compress(data, 9, mtime=0)
            if len(packed) < len(data):
                with open(path + ".gz", "wb") as f:
                    f.write(packed)
            if brotli:
                subprocess.run([brotli, "-q", "11", "-f", "-o", path + ".br", path], check=True)
                if os.path.getsize(path + ".br") >= len(data):
                    os.remove(path + ".br")


def make_site(build, web, svg, site):
    root = os.path.join(build, "assets")
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(os.path.join(site, "packs"))

    with open(os.path.join(build, "links.json")) as f:
        links = {l.removeprefix("/assets/"): t.removeprefix("/assets/") for t, l in json.load(f)}
    everything = asset_files(root)
    files = [f for f in everything if not double_size(f)]
    doubles = [f for f in everything if double_size(f)]
    links, double_links = ({l: t for l, t in links.items() if double_size(l) == d} for d in (False, True))
    # Each first screen's pack holds what no earlier pack does; the last pack all that is left.
    packs, packed = [], set()
    for screen in first_screens(root):
        mine = screen_files(root, screen, files, links) - packed
        packs.append(write_pack(site, screen.replace(" ", "-"), root, [f for f in files if f in mine],
                                {l: t for l, t in links.items() if l in mine}))
        packs[-1]["screens"] = [screen]
        packed |= mine
    packs.append(write_pack(site, "rest", root, [f for f in files if f not in packed],
                            {l: t for l, t in links.items() if l not in packed}))
    packs[-1]["screens"] = []
    sharp = write_pack(site, "sharp", root, doubles, double_links) if doubles else None
    code, code_bytes = copy_hashed(site, os.path.join(build, "qalamora.js"), "qalamora", "js")
    wasm, wasm_bytes = copy_hashed(site, os.path.join(build, "qalamora.wasm"), "qalamora", "wasm")
    icon_list = icons(site, svg)
    shutil.copy(os.path.join(site, "icons/icon-192.png"), os.path.join(site, "icon.png"))
    manifest(site, icon_list)

    app = {"code": code, "wasm": wasm, "wasmBytes": wasm_bytes, "packs": packs, "sharp": sharp}
    # What the service worker keeps for offline use at once, and what it keeps once a page fetched it.
    cached = ["./", "manifest.webmanifest", "icon.png", code, wasm] + [p["url"] for p in packs] + [i["src"] for i in icon_list]
    optional = [sharp["url"]] if sharp else []
    version = digest(json.dumps([app, cached, optional]).encode() + open(os.path.join(web, "index.html"), "rb").read()
                     + open(os.path.join(web, "sw.js"), "rb").read())
    app["version"] = version
    with open(os.path.join(web, "index.html")) as f:
        page = f.read().replace("/*APP*/null", json.dumps(app))
    with open(os.path.join(site, "index.html"), "w") as f:
        f.write(page)
    with open(os.path.join(web, "sw.js")) as f:
        worker = (f.read().replace("/*VERSION*/''", json.dumps(version)).replace("/*FILES*/[]", json.dumps(cached))
                  .replace("/*OPTIONAL*/[]", json.dumps(optional)))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)
    precompress(site)
    hashed = sorted(f for f in site_files(site) if HASHED.search(os.path.basename(f)))
    with open(os.path.join(site, BUILDS), "w") as f:
        json.dump({"builds": [{"version": version, "files": hashed}]}, f, indent=1)
    total = sum(os.path.getsize(os.path.join(site, f)) for f in ["index.html", code, wasm] + [p["url"] for p in packs])
    print(f"web/publish: version {version}; packs " + ", ".join(f"{p['url']} {p['bytes']} bytes ({p['files']} files)" for p in packs)
          + f"; code {code_bytes}, wasm {wasm_bytes}; {total} bytes in all"
          + (f"; double-size pictures {sharp['url']} {sharp['bytes']} bytes ({sharp['files']} files)" if sharp else ""))


def site_files(site):
    """Every file of a site but the compressed copies, relative to it."""
    out = []
    for d, _, names in os.walk(site):
        for n in names:
            if not n.endswith(ENCODED) and not n.startswith(".deploy-"):
                out.append(os.path.relpath(os.path.join(d, n), site).replace(os.sep, "/"))
    return out


def put(new, site, rel):
    """One file and its compressed copies, each written whole under a temporary name and renamed
    into place, the compressed ones first; a compressed copy the new file lacks goes."""
    os.makedirs(os.path.dirname(os.path.join(site, rel)), exist_ok=True)
    for name in [rel + e for e in ENCODED] + [rel]:
        source, target = os.path.join(new, name), os.path.join(site, name)
        if not os.path.exists(source):
            if os.path.exists(target):
                os.remove(target)
            continue
        temporary = os.path.join(os.path.dirname(target), ".deploy-" + os.path.basename(target))
        shutil.copyfile(source, temporary)
        os.replace(temporary, target)


def deploy(new, site, now=None):
    """Puts the made site `new` into `site`, the folder a host serves, while pages may be loading
    from it. The new build's hashed files go in first, then its other files, the service worker
    and last the page, so a page never names a file that is not there yet. The hashed files of
    the builds replaced less than KEEP_SECONDS ago stay, so a page that started on one of them
    finishes on it; older ones go."""
    now = time.time() if now is None else now
    with open(os.path.join(new, BUILDS)) as f:
        current = json.load(f)["builds"][0]
    try:
        with open(os.path.join(site, BUILDS)) as f:
            earlier = json.load(f)["builds"]
    except (OSError, ValueError, KeyError):
        # A site made before builds were listed: its hashed files are the build it served.
        present = [f for f in site_files(site) if HASHED.search(os.path.basename(f))] if os.path.isdir(site) else []
        earlier = [{"version": "", "files": present}] if present else []
    for build in earlier:
        build.setdefault("replaced", now)  # the build served until now is replaced now
    builds = [current] + [b for b in earlier if b["version"] != current["version"] and now - b["replaced"] < KEEP_SECONDS]
    files = site_files(new)
    last = ["sw.js", "index.html"]
    for rel in sorted(files, key=lambda f: (not HASHED.search(os.path.basename(f)), f in last, last.index(f) if f in last else 0)):
        if rel == BUILDS:
            continue
        if HASHED.search(os.path.basename(rel)) and os.path.exists(os.path.join(site, rel)):
            continue  # the same name holds the same bytes
        put(new, site, rel)
    keep = set(files) | {f for b in builds for f in b["files"]}
    for rel in site_files(site):
        if rel not in keep:
            for name in [rel] + [rel + e for e in ENCODED]:
                if os.path.exists(os.path.join(site, name)):
                    os.remove(os.path.join(site, name))
    temporary = os.path.join(site, ".deploy-" + BUILDS)
    with open(temporary, "w") as f:
        json.dump({"builds": builds}, f, indent=1)
    os.replace(temporary, os.path.join(site, BUILDS))


def main():
    if sys.argv[1] == "--deploy":
        deploy(sys.argv[2], sys.argv[3])
        return
    build, web, svg = sys.argv[1], sys.argv[2], sys.argv[3]
    new = os.path.join(build, "site.new")
    make_site(build, web, svg, new)
    deploy(new, sys.argv[4] if len(sys.argv) > 4 else os.path.join(build, "site"))
    shutil.rmtree(new)


if __name__ == "__main__":
    main()

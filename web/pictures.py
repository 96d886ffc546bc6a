#!/usr/bin/python3
# Rewrites every PNG of the page's asset copy as lossless WebP under its own file name: the
# scenes and the prefetch lists stay as they are, and the browser build's decoder knows a WebP
# file by its signature. Each conversion is checked pixel for pixel against the PNG (every
# channel, also the colour of see-through pixels, which the renderer's filtering blends in);
# a picture that does not come out the same, or comes out larger, stays a PNG. Conversions are
# kept by the PNG's content hash in a cache folder, so a rebuild encodes only new pictures.
#   web/pictures.py ASSET-COPY CACHE-FOLDER
import concurrent.futures
import hashlib
import os
import subprocess
import sys
import tempfile

from PIL import Image


def same_pixels(png, webp):
    with Image.open(png) as a, Image.open(webp) as b:
        return a.size == b.size and a.convert("RGBA").tobytes() == b.convert("RGBA").tobytes()


def convert(job):
    """Returns (path, cached WebP or None, the PNG's bytes, the WebP's bytes)."""
    path, cache = job
    with open(path, "rb") as f:
        data = f.read()
    key = os.path.join(cache, hashlib.sha256(data).hexdigest())
    if os.path.exists(key + ".png"):  # checked before: stays a PNG
        return path, None, len(data), len(data)
    if not os.path.exists(key + ".webp"):
        fd, out = tempfile.mkstemp(suffix=".webp", dir=cache)
        os.close(fd)
        done = subprocess.run(["cwebp", "-quiet", "-lossless", "-z", "9", "-exact", "-metadata", "none", path, "-o", out],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
        if done and same_pixels(path, out) and os.path.getsize(out) < len(data):
            os.replace(out, key + ".webp")
        else:
            os.remove(out)
            open(key + ".png", "w").close()
            return path, None, len(data), len(data)
    return path, key + ".webp", len(data), os.path.getsize(key + ".webp")


def main():
    root, cache = sys.argv[1], sys.argv[2]
    os.makedirs(cache, exist_ok=True)
    jobs = [(os.path.join(d, n), cache) for d, _, names in os.walk(root) for n in sorted(names) if n.endswith(".png")]
    before = after = kept = 0
    with concurrent.futures.ProcessPoolExecutor(os.cpu_count()) as pool:
        for path, webp, png_bytes, webp_bytes in pool.map(convert, jobs, chunksize=4):
            before += png_bytes
            after += webp_bytes
            if webp:
                with open(webp, "rb") as src, open(path, "wb") as dst:
                    dst.write(src.read())
            else:
                kept += 1
    print(f"web/build: {len(jobs)} pictures, {before} bytes as PNG, {after} as WebP ({kept} kept as PNG)")


if __name__ == "__main__":
    main()

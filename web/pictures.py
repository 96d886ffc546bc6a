#!/usr/bin/python3
# Rewrites every PNG of the page's asset copy as lossless WebP under its own file name: the
# scenes and the prefetch lists stay as they are, and the browser build's decoder knows a WebP
# file by its signature. Each conversion is checked pixel for pixel against the PNG (every
# channel, also the colour of see-through pixels, which the renderer's filtering blends in);
# a picture that does not come out the same, or comes out larger, stays a PNG. Conversions are
# kept by the PNG's content hash in a cache folder (web/rewrite.py).
#   web/pictures.py ASSET-COPY CACHE-FOLDER
import subprocess

from PIL import Image

from rewrite import rewrite_all


def same_pixels(png, webp):
    with Image.open(png) as a, Image.open(webp) as b:
        return a.size == b.size and a.convert("RGBA").tobytes() == b.convert("RGBA").tobytes()


def encode(path, out):
    command = ["cwebp", "-quiet", "-lossless", "-z", "9", "-exact", "-metadata", "none", path, "-o", out]
    return subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0 and \
        same_pixels(path, out)


if __name__ == "__main__":
    rewrite_all(".png", ".webp", "cwebp -lossless -z 9 -exact", encode, "pictures")

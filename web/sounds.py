#!/usr/bin/python3
# Re-encodes the clips of the page's asset copy smaller, under their own file names.
# - Clips that carry next to nothing above 7.5 kHz (the voices here, the music) go to 16 kHz:
#   short ones (speech, sound effects) at Vorbis quality -1, longer ones (music) at 0.
# - Short clips with high tones (the hissing letters among them) keep their rate, at quality 0.
# - Clips already at 16 kHz or below (the recitations) stay as they are.
# A clip's length drives the app's timing (a screen waits until a clip ends, on a 1/60 s frame),
# so a resampled clip is cut to a sample count whose length ends a wait on the same frame as the
# old one, away from a frame's edge; a clip that keeps its rate keeps its sample count. A clip
# that does not come out so, or not smaller, stays as it is. Results are kept by the clip's
# content hash in a cache folder (web/rewrite.py).
#   web/sounds.py ASSET-COPY CACHE-FOLDER
import math
import subprocess

import numpy

from rewrite import rewrite_all

RATE = 16000
SHORT_QUALITY = "-1" # short clips at 16 kHz
QUALITY = "0"        # the others
SHORT = 30           # seconds
BAND = 7500         # Hz: a clip with at most HIGH_SHARE of its energy above it loses nothing at 16 kHz
HIGH_SHARE = 1e-3
FPS = 60
TOLERANCE = 1e-6    # seconds: a wait ends on the first frame no earlier than this before it is due
MARGIN = 0.01       # of a frame: how far from a frame's edge a new length must stay


def granule_and_rate(path):
    """The sample count (the last page's granule position) and the rate, as the app reads them."""
    with open(path, "rb") as f:
        data = f.read()
    rate = int.from_bytes(data[40:44], "little") if data[28:35] == b"\x01vorbis" else 0
    last = data.rfind(b"OggS")
    return (int.from_bytes(data[last + 6:last + 14], "little") if last >= 0 else 0), rate


def wake_frame(seconds):
    return math.ceil((seconds - TOLERANCE) * FPS)


def safe(seconds, frame):
    x = (seconds - TOLERANCE) * FPS
    return wake_frame(seconds) == frame and frame - 1 + MARGIN < x < frame - MARGIN


def band_limited(path, rate):
    pcm = subprocess.run(["sox", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-"],
                         capture_output=True, check=True).stdout
    x = numpy.frombuffer(pcm, dtype=numpy.float32).astype(numpy.float64)
    if len(x) == 0:
        return False
    power = numpy.abs(numpy.fft.rfft(x)) ** 2
    freq = numpy.fft.rfftfreq(len(x), 1.0 / rate)
    return power[freq >= BAND].sum() <= HIGH_SHARE * power.sum()


def encode(path, out):
    samples, rate = granule_and_rate(path)
    short = samples <= SHORT * rate
    if rate <= RATE or samples <= 0:
        return False
    if band_limited(path, rate):
        frame = wake_frame(samples / rate)
        centre = round(samples * RATE / rate)
        count = next((c for c in (centre + d for d in (0, -1, 1, -2, 2, -3, 3, -4, 4)) if c > 0 and safe(c / RATE, frame)), None)
        if count is None:
            return False
        # Resampled, then cut or padded with silence to exactly `count` samples.
        quality = SHORT_QUALITY if short else QUALITY
        command, want = ["-r", str(RATE), "-C", quality, out, "rate", str(RATE), "pad", "0", "0.01", "trim", "0", f"{count}s"], (count, RATE)
    elif short:
        command, want = ["-C", QUALITY, out], (samples, rate)
    else:
        return False
    done = subprocess.run(["sox", "-R", path] + command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    return done and granule_and_rate(out) == want


if __name__ == "__main__":
    rewrite_all(".ogg", ".ogg", f"sox -R {RATE} {SHORT_QUALITY} {QUALITY} {SHORT}", encode, "clips")

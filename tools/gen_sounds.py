#!/usr/bin/python3
# Regenerates every non-Arabic sound in assets/audio/ui/ (UI clicks, chimes, spoken praise, music).
# Run from the repo root:  /usr/bin/python3 tools/gen_sounds.py [--out assets] [STEP ...]
# (installs what it lacks: sox with Vorbis, espeak-ng for the Indonesian praise, festival with
# the festvox-us-slt-hts voice for the English, which a listener, and an offline recogniser,
# understand far better than espeak-ng's). The spoken clips are levelled to the loudness of
# every spoken clip of the app (gen_audio_arabic).
# Deterministic (fixed seeds, `sox -R`): re-running gives identical files.

import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

import gen_audio_arabic as AA
import texts

RATE = 22050
QUALITY = "3"  # Vorbis quality passed to sox -C; small files are more important than fidelity here

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "audio", "ui")
TMP = None  # made by main()


# ---------------------------------------------------------------- helpers

def run(cmd):
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if res.returncode != 0:
        sys.exit("command failed: %s\n%s" % (" ".join(cmd), res.stderr))
    if "clipped" in res.stderr:
        print("  warning from sox:", res.stderr.strip())
    return res.stdout


def tmp(name):
    return os.path.join(TMP, name)


def buf(seconds):
    return [0.0] * int(round(seconds * RATE))


def midi(n):
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0  # keep headroom; final level is set by sox norm
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples))


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == RATE
        raw = w.readframes(w.getnframes())
    return [v / 32768.0 for v in struct.unpack("<%dh" % (len(raw) // 2), raw)]


def encode(samples_or_wav, name, peak_db, effects=()):
    """Write assets/audio/ui/<name>.ogg, normalised to peak_db dBFS."""
    if isinstance(samples_or_wav, str):
        src = samples_or_wav
    else:
        src = tmp(name + ".wav")
        write_wav(src, samples_or_wav)
    dst = os.path.join(OUT, name + ".ogg")
    run(["sox", "-R", src, "-r", str(RATE), "-c", "1", "-C", QUALITY, dst]
        + list(effects) + ["norm", str(peak_db)])
    return dst


def add(dst, src, at, gain=1.0, wrap=False):
    """Mix src into dst starting at time `at` (s). With wrap=True the tail wraps to the start (loops)."""
    start = int(round(at * RATE))
    n = len(dst)
    for i, s in enumerate(src):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        if j >= 0:
            dst[j] += s * gain


def tone(freq, partials, dur=None, attack=0.004, glide=0.0, glide_time=0.05, phase_seed=None):
    """Additive tone. partials: list of (ratio, amplitude, decay time-constant in s).
    Length defaults to when the slowest partial has died away (~-60 dB)."""
    if dur is None:
        dur = max(p[2] for p in partials) * 7.0
    n = int(dur * RATE)
    out = [0.0] * n
    att = max(1, int(attack * RATE))
    two_pi = 2.0 * math.pi
    for ratio, amp, tau in partials:
        f0 = freq * ratio
        if f0 >= RATE / 2 * 0.95:
            continue
        phase = 0.0
        k = math.exp(-1.0 / (tau * RATE))
        env = amp
        gl = glide
        gk = math.exp(-1.0 / (glide_time * RATE)) if glide else 0.0
        for i in range(n):
            # pitch starts `glide` octaves off and settles to f0
            f = f0 * (2.0 ** gl) if glide else f0
            if glide:
                gl *= gk
            phase += two_pi * f / RATE
            a = env * (i / att if i < att else 1.0)
            out[i] += a * math.sin(phase)
            env *= k
            if env < 1e-5:
                break
    return out


def biquad(samples, kind, f0, q):
    """RBJ cookbook biquad: kind in 'lp', 'hp', 'bp'."""
    w0 = 2 * math.pi * f0 / RATE
    cs, sn = math.cos(w0), math.sin(w0)
    alpha = sn / (2 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cs) / 2, 1 - cs, (1 - cs) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cs) / 2, -(1 + cs), (1 + cs) / 2
    else:
        b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * cs, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def fade_out(samples, seconds):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - n + i] *= 0.5 * (1 + math.cos(math.pi * i / n))
    return samples


# instrument voices: (ratio, amplitude, decay)
def bell(freq, amp=1.0, length=0.6):
    return tone(freq, [(1.0, amp, length), (2.0, amp * 0.35, length * 0.5),
                       (3.01, amp * 0.15, length * 0.3), (4.2, amp * 0.08, length * 0.15)], attack=0.002)


def marimba(freq, amp=1.0, length=0.45):
    return tone(freq, [(1.0, amp, length), (3.93, amp * 0.22, length * 0.25),
                       (9.9, amp * 0.05, length * 0.06)], attack=0.003)


def music_box(freq, amp=1.0, length=0.9):
    return tone(freq, [(1.0, amp, length), (2.0, amp * 0.12, length * 0.5),
                       (5.4, amp * 0.04, length * 0.12)], attack=0.003)


def brass(freq, amp, dur):
    """Soft, round horn-ish note for the fanfare (harmonic series with a swell and release)."""
    n = int(dur * RATE)
    out = [0.0] * n
    harm = [1.0, 0.5, 0.3, 0.18, 0.1, 0.05]
    att, rel = int(0.03 * RATE), int(0.25 * RATE)
    for h, ha in enumerate(harm, start=1):
        f = freq * h
        if f > RATE * 0.45:
            break
        w = 2 * math.pi * f / RATE
        phase = 0.0
        for i in range(n):
            # gentle vibrato that fades in after the attack
            vib = 1.0 + 0.004 * math.sin(2 * math.pi * 5.5 * i / RATE) * min(1.0, i / (0.3 * RATE))
            phase += w * vib
            e = min(1.0, i / att) * (min(1.0, (n - i) / rel))
            out[i] += amp * ha * e * math.sin(phase)
    return out


def clap(rng):
    """Hand clap: band-passed noise in three quick micro-bursts and a short tail."""
    n = noise(0.16, rng)
    env = []
    for i in range(len(n)):
        t = i / RATE
        e = 0.0
        for k, off in enumerate((0.0, 0.009, 0.018)):
            if t >= off:
                e = max(e, (0.8 if k < 2 else 1.0) * math.exp(-(t - off) / (0.004 if k < 2 else 0.03)))
        env.append(e)
    n = [a * b for a, b in zip(n, env)]
    n = biquad(n, "bp", rng.uniform(1000, 1400), 1.2)
    return biquad(n, "hp", 500, 0.7)


# ---------------------------------------------------------------- UI sounds

def make_click():
    # soft "pop": a rounded tone whose pitch drops quickly, plus a tiny muted overtone
    s = tone(620, [(1.0, 1.0, 0.022), (2.5, 0.18, 0.008)], dur=0.1, attack=0.0015,
             glide=0.6, glide_time=0.012)
    s = biquad(s, "lp", 3500, 0.7)
    encode(fade_out(s, 0.02), "click", -6)


def make_click_soft():
    # an even gentler wooden tick for page turns
    s = tone(900, [(1.0, 1.0, 0.012), (1.9, 0.25, 0.006)], dur=0.1, attack=0.001,
             glide=0.25, glide_time=0.006)
    s = biquad(s, "lp", 2500, 0.7)
    encode(fade_out(s, 0.03), "click_soft", -10)


def make_page():
    rng = random.Random(11)
    dur = 0.26
    n = noise(dur, rng)
    out = []
    lp1 = lp2 = 0.0
    for i, x in enumerate(n):
        t = i / dur / RATE
        # swell up then away, like paper sliding over paper
        env = math.sin(math.pi * min(1.0, t / 0.35) * 0.5) ** 2 * (1.0 - t) ** 1.6
        cutoff = 900 + 4500 * t  # brighter as the page lifts and flips
        a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
        lp1 += a * (x - lp1)
        lp2 += a * (lp1 - lp2)
        out.append(lp2 * env)
    out = biquad(out, "hp", 350, 0.7)
    # the paper "flap" at the end
    add(out, [v * 0.25 for v in tone(180, [(1.0, 1.0, 0.02)], dur=0.06, attack=0.003)], 0.17)
    encode(fade_out(out, 0.03), "page", -9)


def make_wrong():
    # two soft, warm descending notes: a friendly "hmm-mm", not a buzzer
    s = buf(0.55)
    voice = [(1.0, 1.0, 0.25), (2.0, 0.18, 0.12), (3.0, 0.05, 0.06)]
    add(s, tone(midi(76), voice, dur=0.3, attack=0.02), 0.0)     # E5
    add(s, tone(midi(72), voice, dur=0.42, attack=0.02), 0.18)   # C5
    s = biquad(s, "lp", 2500, 0.7)
    encode(fade_out(s, 0.08), "wrong", -7)


def make_match():
    # a pair found: two quick bright marimba notes and a little bell on top
    s = buf(0.6)
    for k, m in enumerate((79, 84, 88)):  # G5 C6 E6
        add(s, marimba(midi(m), 1.0 - 0.15 * k, length=0.3), 0.07 * k)
    add(s, bell(midi(96), 0.35, length=0.35), 0.2)
    encode(fade_out(s, 0.1), "match", -6)


def make_star():
    s = buf(0.45)
    rng = random.Random(5)
    for k, m in enumerate((84, 88, 91, 96)):  # C6 E6 G6 C7, quick run up
        add(s, bell(midi(m), 1.0 - 0.1 * k, length=0.18), 0.04 * k)
    for k in range(5):  # glitter on top
        add(s, bell(midi(rng.choice((100, 103, 105, 108))), 0.25, length=0.05), 0.12 + 0.045 * k)
    wav = tmp("star_raw.wav")
    write_wav(wav, fade_out(s, 0.08))
    encode(wav, "star", -6, ["reverb", "30", "60", "40", "trim", "0", "0.45", "fade", "t", "0", "0.45", "0.1"])


def make_cheer():
    rng = random.Random(2024)
    s = buf(2.7)
    # bright rising arpeggio G4 C5 E5 G5 C6 E6
    run_up = (67, 72, 76, 79, 84, 88)
    for k, m in enumerate(run_up):
        add(s, bell(midi(m), 0.7, length=0.35), 0.07 * k)
    # fanfare chord: short pick-up then a held major chord
    t0 = 0.5
    for m in (72, 76, 79):
        add(s, brass(midi(m), 0.22, 0.14), t0)
    for m in (72, 76, 79, 84):
        add(s, brass(midi(m), 0.22, 1.5), t0 + 0.2)
    add(s, brass(midi(48), 0.25, 1.5), t0 + 0.2)  # low C underneath
    # sparkles scattered over the held chord
    for k in range(14):
        t = 0.7 + k * 0.11 + rng.uniform(-0.02, 0.02)
        add(s, bell(midi(rng.choice((96, 100, 103, 108))), rng.uniform(0.12, 0.25), length=0.08), t)
    # a little round of soft claps from "two children"
    for k in range(8):
        for who in range(2):
            t = 0.72 + k * 0.2 + who * rng.uniform(0.012, 0.03)
            add(s, clap(rng), t, gain=0.35 if who == 0 else 0.25)
    wav = tmp("cheer_raw.wav")
    write_wav(wav, fade_out(s, 0.5))
    encode(wav, "cheer", -5, ["reverb", "40", "50", "60", "trim", "0", "2.7", "fade", "t", "0", "2.7", "0.4"])


# ---------------------------------------------------------------- spoken clips

def synthesize(text, voice, raw, speed, pitch):
    """The text spoken into the WAV file `raw`: by festival's HTS voice for English, espeak-ng else."""
    if voice == VOICE_EN:
        txt = raw + ".txt"
        with open(txt, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        run(["text2wave", txt, "-eval", "(voice_%s)" % VOICE_EN, "-o", raw])
    else:
        run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", raw, text])


def speak(text, voice, name, chime=False, speed=140, pitch=62):
    raw = tmp(name + "_tts.wav")
    trimmed = tmp(name + "_trim.wav")
    synthesize(text, voice, raw, speed, pitch)
    # trim leading/trailing silence with a very low threshold so soft endings survive
    run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", "-b", "16", trimmed, "highpass", "70",
         "silence", "1", "0.01", "0.1%", "reverse", "silence", "1", "0.01", "0.1%", "reverse",
         "norm", "-1"])
    dst = os.path.join(OUT, name + ".ogg")
    if not chime:
        AA.encode_levelled(trimmed, dst, quality=QUALITY, effects=["fade", "t", "0.003", "0", "0.015"])
        return
    voice_s = read_wav(trimmed)
    # The chime has rung out before the words begin: heard over them, it blurs short words
    # ("Correct!"), for a child as for the recogniser of the content check.
    lead = 0.4
    chime_s = buf(lead)
    add(chime_s, bell(midi(91), 0.18, length=0.12), 0.0)    # G6
    add(chime_s, bell(midi(96), 0.18, length=0.18), 0.07)   # C7
    fade_out(chime_s, 0.2)
    s = buf(lead + len(voice_s) / RATE + 0.05)
    add(s, chime_s, 0.0)
    add(s, voice_s, lead)
    wav = tmp(name + "_chime.wav")
    write_wav(wav, s)
    AA.encode_levelled(wav, dst, quality=QUALITY, effects=["fade", "t", "0.002", "0", "0.015"])


# What is said after a right and a wrong answer (the voice screen shows them too): texts of the
# catalogues (tools/texts.py).
PRAISE_ID, PRAISE_EN = texts.numbered("id", "praise"), texts.numbered("en", "praise")
RETRY_ID, RETRY_EN = texts.text("id", "praise.try_again"), texts.text("en", "praise.try_again")
VOICE_ID = "id+f3"
VOICE_EN = "cmu_us_slt_arctic_hts"  # festival's voice from festvox-us-slt-hts


def need_voices():
    """The speakers: espeak-ng for Indonesian, festival's HTS voice for English."""
    subprocess.run([os.path.join(ROOT, "tools", "setup.sh"), "sox", "libsox-fmt-base", "espeak-ng", "festival",
                    "festvox-us-slt-hts"], check=True)


def make_speech():
    need_voices()
    for i, text in enumerate(PRAISE_ID, start=1):
        speak(text, VOICE_ID, "praise_id_%d" % i, chime=True)
    for i, text in enumerate(PRAISE_EN, start=1):
        speak(text, VOICE_EN, "praise_en_%d" % i, chime=True)
    speak(RETRY_ID, VOICE_ID, "try_id", speed=135, pitch=58)
    speak(RETRY_EN, VOICE_EN, "try_en", speed=135, pitch=58)


# The writing pad's help, said as the guide replays a stroke that went wrong: where it starts,
# where its dot goes, and (after a second miss) that it is drawn slowly to follow.
WRITING_HELP = [("start_here", "Mulai dari sini.", "Start here."),
                ("dot_here", "Titiknya di sini.", "The dot goes here."),
                ("slowly", "Ikuti pelan-pelan, ya.", "Follow it slowly.")]


def make_writing_help():
    need_voices()
    for name, indo, english in WRITING_HELP:
        speak(indo, VOICE_ID, name + "_id", speed=130, pitch=60)
        speak(english, VOICE_EN, name + "_en", speed=130, pitch=60)


# ---------------------------------------------------------------- background music

def make_music():
    """A gentle 96-second loop: 32 bars at 80 bpm in four sections (A A' B A''), marimba chords
    and a music-box tune. Notes that ring past the end wrap to the start, and reverb is rendered
    over three copies with only the middle one kept, so the file loops without a seam."""
    bpm = 80
    beat = 60.0 / bpm
    C, Am, F, G, Em, Dm = ((48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (59, 62, 67)),
                           (40, (55, 59, 64)), (38, (57, 62, 65)))
    a_chords = [C, Am, F, G, C, Am, F, G]
    b_chords = [F, G, Em, Am, Dm, G, C, G]
    tune_a = [  # (bar, beat, midi) within the section
        (0, 0, 76), (0, 1, 79), (0, 2, 84),
        (1, 0, 81), (1, 1, 79), (1, 2, 76),
        (2, 0, 77), (2, 1, 81), (2, 2, 84), (2, 3, 81),
        (3, 0, 79), (3, 2, 74),
        (4, 0, 76), (4, 1, 79), (4, 2, 81), (4, 3, 79),
        (5, 0, 76), (5, 1, 72), (5, 2, 76), (5, 2.5, 81),
        (6, 0, 81), (6, 1, 79), (6, 2, 77), (6, 3, 74),
        (7, 0, 74), (7, 2, 79), (7, 3.5, 74),
    ]
    # The answer: the same opening, a new turn in bars 5-8 that comes to rest on the tonic.
    tune_a2 = tune_a[:12] + [
        (4, 0, 72), (4, 1, 76), (4, 2, 79), (4, 3, 76),
        (5, 0, 81), (5, 2, 79), (5, 3, 76),
        (6, 0, 77), (6, 1, 76), (6, 2, 74), (6, 3, 71),
        (7, 0, 72), (7, 2, 76),
    ]
    tune_b = [
        (0, 0, 81), (0, 1.5, 79), (0, 2, 77), (0, 3, 76),
        (1, 0, 74), (1, 2, 79),
        (2, 0, 79), (2, 1, 76), (2, 2, 71), (2, 3, 76),
        (3, 0, 72), (3, 2, 76), (3, 3, 81),
        (4, 0, 77), (4, 1, 81), (4, 2, 86), (4, 3, 84),
        (5, 0, 83), (5, 2, 79),
        (6, 0, 84), (6, 1, 79), (6, 2, 76), (6, 3, 79),
        (7, 0, 74), (7, 2, 79), (7, 3, 83),
    ]
    sections = [(a_chords, tune_a, 1.0), (a_chords, tune_a2, 0.95), (b_chords, tune_b, 0.9), (a_chords, tune_a2, 1.0)]
    bars = 8 * len(sections)
    s = buf(bars * 4 * beat)
    rng = random.Random(7)

    def at(bar, b):
        return (bar * 4 + b) * beat + rng.uniform(-0.006, 0.006)

    for k, (chords, tune, gain) in enumerate(sections):
        first = 8 * k
        for i, (root, tones) in enumerate(chords):
            bar = first + i
            add(s, marimba(midi(root), 0.55, length=0.7), at(bar, 0), wrap=True)
            add(s, marimba(midi(root + 7), 0.35, length=0.6), at(bar, 2), wrap=True)
            # The third section lets the arpeggio rest on every other half beat, for air.
            pattern = (0, 1, 2, 1, 0, 1, 2, 1) if k != 2 else (0, None, 2, None, 1, None, 2, None)
            for j, idx in enumerate(pattern):
                if idx is None:
                    continue
                v = (0.2 if j % 2 == 0 else 0.14) * rng.uniform(0.9, 1.1)
                add(s, marimba(midi(tones[idx]), v, length=0.35), at(bar, j * 0.5), wrap=True)
        for bar, b, m in tune:
            add(s, music_box(midi(m), 0.42 * gain * rng.uniform(0.92, 1.05), length=0.8), at(first + bar, b), wrap=True)

    n = len(s)
    wav = tmp("music_x3.wav")
    write_wav(wav, s * 3)
    encode(wav, "music", -10, ["reverb", "35", "60", "70",
                               "trim", "%ds" % n, "%ds" % n])


# ---------------------------------------------------------------- main

def report():
    print("%-18s %8s %9s %9s" % ("file", "seconds", "bytes", "peak dB"))
    for f in sorted(os.listdir(OUT)):
        if not f.endswith(".ogg"):
            continue
        p = os.path.join(OUT, f)
        d = float(run(["soxi", "-D", p]).strip())
        stats = subprocess.run(["sox", p, "-n", "stats"], stderr=subprocess.PIPE, text=True).stderr
        pk = next(l.split()[-1] for l in stats.splitlines() if l.startswith("Pk lev dB"))
        print("%-18s %8.3f %9d %9s" % (f, d, os.path.getsize(p), pk))


def main():
    global OUT, TMP
    TMP = tempfile.mkdtemp(prefix="qalamora_snd_")
    only = sys.argv[1:]  # optional step names ("match", "wrong") to remake just those
    if "--out" in only:  # another assets folder (tools/check_generated.py writes into a scratch one)
        i = only.index("--out")
        OUT, only = os.path.join(only[i + 1], "audio", "ui"), only[:i] + only[i + 2:]
    os.makedirs(OUT, exist_ok=True)
    steps = [make_click, make_click_soft, make_page, make_wrong, make_match, make_star, make_cheer,
             make_speech, make_writing_help, make_music]
    for step in steps:
        if only and step.__name__[5:] not in only:
            continue
        print("..", step.__name__[5:])
        step()
    report()
    for f in os.listdir(TMP):
        os.remove(os.path.join(TMP, f))
    os.rmdir(TMP)


if __name__ == "__main__":
    main()

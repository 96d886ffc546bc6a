#!/usr/bin/env bash
# A parent's recording end to end in a real window under Xvfb, with SDL's disk audio driver
# writing what the app plays to a file: from the main menu past the parents' gate to "rekam
# suara", alif recorded in three clicks (record, record, keep) from a microphone that hears a WAV
# file (a second of a 440 Hz tone with silence around it), kept trimmed beside the preferences;
# then back to the menu, and the letter page's alif plays that tone.
set -u
app=$1
. "$(dirname "$0")/window_lib.sh" "$@"
command -v sox >/dev/null || { echo "no sox: skipped"; exit 77; }
/usr/bin/python3 - "$tmp/tone.wav" <<'PY'
import math, struct, sys, wave
r = 22050
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(r)
    w.writeframes(b"".join(struct.pack("<h", int(0.3 * 32767 * math.sin(2 * math.pi * 440 * (i / r - 0.8))) if 0.8 <= i / r < 1.8 else 0)
                           for i in range(3 * r)))
PY
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$tmp/played.raw
trace=$tmp/trace
"$app" --scene "main menu" --locale in --prefs "$tmp/data/prefs.json" --microphone "$tmp/tone.wav" --trace --trace-places \
  --seconds 90 >"$trace" 2>"$tmp/err" &
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$tmp"' EXIT
await() { await_in "$trace" "$1" "$tmp/err"; }

await $'scene\tmain menu'
find_window
click_on button_parents
pass_gate 1
await $'scene\torang tua'
click_on button_parents_voice
await $'scene\trekam suara'
click_on voice_record
await $'text\tvoice_status\tMerekam...'
sleep 3.2
xdotool click --window "$win" 1  # the same button again, where the pointer rests
await $'text\tvoice_status\tDengarkan, lalu ketuk Simpan.'
click_on voice_keep
await $'text\tvoice_status\tDisimpan'
kept=$tmp/data/voice/1_alif.ogg
[ -f "$kept" ] || { echo "FAIL: nothing kept in $tmp/data/voice"; ls -la "$tmp/data" "$tmp/data/voice" 2>&1; exit 1; }
seconds=$(soxi -D "$kept")
/usr/bin/python3 -c "import sys; sys.exit(abs($seconds - 1.0) > 0.2)" ||
  { echo "FAIL: the kept alif lasts $seconds s, not within 0.2 s of the tone's 1 s"; exit 1; }

click_on button_corner_back
await $'scene\torang tua'
click_on button_corner_back
await $'scene\tmain menu'
click_on button_huruf
await $'scene\thuruf'
click_on 1_alif
await $'clip\tvoice/1_alif.ogg\tletters'
sleep 2
kill $pid
wait $pid 2>/dev/null

# The device plays 32-bit floats, two channels at 22050 Hz: how long the 440 Hz tone is heard at
# about the loudness of the app's voices (its amplitude over 0.1 in 0.1 s pieces; the music, some
# 18 dB under the voices on the letter page, stays under 0.03 at any one pitch).
/usr/bin/python3 - "$tmp/played.raw" "$seconds" <<'PY'
import array, math, sys
a = array.array("f")
a.frombytes(open(sys.argv[1], "rb").read())
left, rate, piece = a[0::2], 22050, 2205
def amplitude(x, hz):
    w = 2 * math.pi * hz / rate
    c, s1, s2 = 2 * math.cos(w), 0.0, 0.0
    for v in x:
        s1, s2 = v + c * s1 - s2, s1
    return 2 * math.sqrt(max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / len(x)
heard = [amplitude(left[i:i + piece], 440) > 0.1 for i in range(0, len(left) - piece, piece)]
longest = run = 0
for h in heard:
    run = run + 1 if h else 0
    longest = max(longest, run)
kept = float(sys.argv[2])
print("window: alif recorded in three clicks, kept as %.2f s, and heard on the letter page: the tone for %.1f s"
      % (kept, longest * 0.1))
if longest * 0.1 < kept - 0.25:
    sys.exit("FAIL: the letter page did not play the kept alif's tone (heard for %.1f s)" % (longest * 0.1))
PY

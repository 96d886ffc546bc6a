#!/usr/bin/env bash
# A parent's recording through the real binary: the microphone heard from a WAV file
# (--microphone), alif recorded and kept on "rekam suara", stored trimmed in the data folder beside
# --prefs and played by the letter page from then on; a kill -9 at every write of a keep leaves the
# old recording or the new one, never a broken one; a voice pack exported on one "device" and
# imported on another gives the same file, and a bad pack keeps its good clips and names the bad.
. "$(dirname "$0")/cli_lib.sh" "$@"
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# tone FILE BEFORE SECONDS AFTER HZ: a 440 Hz (or HZ) tone with silence around it.
tone() {
  /usr/bin/python3 - "$@" <<'PY'
import math, struct, sys, wave
path, before, secs, after, hz = sys.argv[1], *map(float, sys.argv[2:])
r = 22050
with wave.open(path, "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(r)
    w.writeframes(b"".join(struct.pack("<h", int(0.3 * 32767 * math.sin(2 * math.pi * hz * (i / r - before))))
                           if before <= i / r < before + secs else b"\0\0" for i in range(int((before + secs + after) * r))))
PY
}
# seconds FILE: how long an Ogg Vorbis clip plays, from its last page's granule position.
seconds() {
  /usr/bin/python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
rate = struct.unpack_from("<I", data, data.find(b"\x01vorbis") + 12)[0]
last = data.rfind(b"OggS")
print("%.3f" % (struct.unpack_from("<q", data, last + 6)[0] / rate))
PY
}
keep_alif() {  # keep_alif DATA_DIR WAV [strace args...]: records alif from WAV and keeps it
  local dir=$1 wav=$2; shift 2
  "$@" "$app" --headless --prefs "$dir/prefs.json" --microphone "$wav" --scene "rekam suara" --script "$tmp/record.txt" \
    >"$tmp/out" 2>"$tmp/err"
}
printf 'tap voice_record\nwait 3.2\ntap voice_record\ntap voice_keep\nframes 2\n' >"$tmp/record.txt"
printf 'tap 1_alif\nframes 2\n' >"$tmp/alif.txt"
tone "$tmp/a.wav" 0.8 1.0 1.2 440
tone "$tmp/b.wav" 0.5 1.5 0.5 660

# Three taps keep alif, trimmed to the tone with a little around it, beside the preferences.
keep_alif "$tmp/one" "$tmp/a.wav" || fail "recording alif: exit $?"
kept=$tmp/one/voice/1_alif.ogg
if [ -f "$kept" ]; then
  s=$(seconds "$kept")
  /usr/bin/python3 -c "import sys; sys.exit(abs($s - 1.0) > 0.2)" || fail "the kept alif lasts $s s, not within 0.2 s of the tone's 1 s"
  echo "voice: alif kept in $kept, $s s for a 1 s tone in 3 s of sound"
else
  fail "no recording in $tmp/one/voice"; ls -la "$tmp/one" "$tmp/one/voice" 2>&1
fi
"$app" --headless --prefs "$tmp/one/prefs.json" --scene huruf --script "$tmp/alif.txt" --trace >"$tmp/trace" 2>&1
grep -qP '\tclip\tvoice/1_alif\.ogg\t' "$tmp/trace" || { fail "the letter page did not play the kept alif"; grep clip "$tmp/trace"; }
"$app" --headless --scene huruf --script "$tmp/alif.txt" --trace >"$tmp/trace" 2>&1
grep -qP '\tclip\taudio/hijaiyah/1_alif\.ogg\t' "$tmp/trace" || fail "a run with another data folder did not play the app's alif"

# A kill -9 anywhere in a second keep: before each write, flush to disk, rename, and just after
# the rename (when the recording listened to is removed), the stored alif is the old one or the
# new one. strace kills the app as it enters that system call.
cp "$kept" "$tmp/old.ogg"
keep_alif "$tmp/two" "$tmp/b.wav"
cp "$tmp/two/voice/1_alif.ogg" "$tmp/new.ogg"
cmp -s "$tmp/old.ogg" "$tmp/new.ogg" && fail "the two recordings are the same file"
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
  killed=0 old=0 new=0
  for call in write:1 write:2 write:3 write:4 write:5 write:6 fsync:1 fsync:2 rename:1 rename:2 unlink:1; do
    rm -rf "$tmp/k" && mkdir -p "$tmp/k/voice" && cp "$tmp/old.ogg" "$tmp/k/voice/1_alif.ogg"
    (keep_alif "$tmp/k" "$tmp/b.wav" env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -o /dev/null \
      -e trace="${call%:*}" -e inject="${call%:*}:signal=KILL:when=${call#*:}") 2>/dev/null
    [ $? = 137 ] && killed=$((killed + 1))
    if cmp -s "$tmp/k/voice/1_alif.ogg" "$tmp/old.ogg"; then old=$((old + 1))
    elif cmp -s "$tmp/k/voice/1_alif.ogg" "$tmp/new.ogg"; then new=$((new + 1))
    else fail "killed at $call: the stored alif is neither the old recording nor the new one"; fi
  done
  [ "$old" -gt 0 ] && [ "$new" -gt 0 ] || fail "the kills never fell both before and after the keep (old $old, new $new)"
  # The next start clears what the killed run left half written.
  rm -rf "$tmp/k" && mkdir -p "$tmp/k/voice" && cp "$tmp/old.ogg" "$tmp/k/voice/1_alif.ogg"
  (keep_alif "$tmp/k" "$tmp/b.wav" env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -o /dev/null -e trace=rename \
    -e inject=rename:signal=KILL:when=2) 2>/dev/null
  ls -A "$tmp/k/voice" | grep -q '^\.1_alif' || fail "the killed keep left no temporary file to clear"
  "$app" --headless --prefs "$tmp/k/prefs.json" --scene "rekam suara" --frames 2 >/dev/null 2>&1
  [ "$(ls -A "$tmp/k/voice")" = "1_alif.ogg" ] || fail "a start left behind: $(ls -A "$tmp/k/voice")"
  echo "voice: killed $killed keeps at their writes, flushes and renames: $old left the old alif, $new the new one"
else
  echo "voice: no strace that may trace here: the kill -9 checks are left out"
fi

# A teacher's pack to a pupil's device, as a zip archive and as a folder.
for pack in "$tmp/pack.zip" "$tmp/packdir"; do
  "$app" --prefs "$tmp/one/prefs.json" --export-voice "$pack" --voice-by "Bu Aisyah" --voice-licence "CC BY 4.0" >"$tmp/out" 2>"$tmp/err" ||
    { fail "export to $pack: exit $?"; cat "$tmp/err"; }
  rm -rf "$tmp/pupil"
  "$app" --prefs "$tmp/pupil/prefs.json" --import-voice "$pack" >"$tmp/out" 2>"$tmp/err" || { fail "import of $pack: exit $?"; cat "$tmp/out" "$tmp/err"; }
  grep -qx "kept 1 recording recorded by Bu Aisyah (licence: CC BY 4.0)" "$tmp/out" || { fail "import of $pack said:"; cat "$tmp/out"; }
  cmp -s "$kept" "$tmp/pupil/voice/1_alif.ogg" || fail "the pupil's alif from $pack is not the teacher's"
done
grep -q '"licence": "CC BY 4.0"' "$tmp/packdir/manifest.json" || fail "the manifest does not state the licence"
"$app" --prefs "$tmp/pupil/prefs.json" --export-voice "$tmp/x.zip" --voice-by $'two\nlines' >"$tmp/out" 2>"$tmp/err"
[ $? = 2 ] || fail "a name of two lines was taken for the manifest"

# A bad pack: the good clip kept, each bad file named, exit status 1.
mkdir "$tmp/bad"
cp "$kept" "$tmp/bad/good.ogg"
head -c 3000 "$kept" >"$tmp/bad/broken.ogg"
cat >"$tmp/bad/manifest.json" <<'JSON'
{"app": "Qalamora voice pack", "version": 1, "language": "id", "recordedBy": "", "licence": "",
 "clips": [{"id": "2_ba", "file": "good.ogg"}, {"id": "3_ta", "file": "broken.ogg"}, {"id": "nope", "file": "good.ogg"},
           {"id": "4_tsa", "file": "../../etc/passwd"}]}
JSON
rm -rf "$tmp/pupil"
"$app" --prefs "$tmp/pupil/prefs.json" --import-voice "$tmp/bad" >"$tmp/out" 2>"$tmp/err"
[ $? = 1 ] || fail "a bad pack was imported with exit 0"
for line in "kept 1 recording" "refused broken.ogg: not an Ogg Vorbis clip" "refused good.ogg: no clip of this app is called 'nope'" \
  "refused ../../etc/passwd: not a plain file name"; do
  grep -qxF "$line" "$tmp/out" || { fail "the bad pack's report has no line '$line':"; cat "$tmp/out"; }
done
[ "$(ls -A "$tmp/pupil/voice")" = "2_ba.ogg" ] || fail "the bad pack left: $(ls -A "$tmp/pupil/voice")"

[ "$failures" = 0 ] || exit 1
echo "voice: recorded, kept, played, killed, exported and imported as a parent and a teacher would"

#!/usr/bin/env bash
# The music as the sound device plays it, in the real window under Xvfb with SDL's disk audio
# driver, which writes what the app plays to a file: it fades in over about a second when it
# starts, glides down over about 0.3 s when a menu is left for a letter page, and from one 5 ms
# to the next it never changes by more than 3 dB; on the letter page it is some 18 dB under the
# letter it speaks, and on the menu still under it. The music is a steady tone here, as loud as
# the shipped music (and the click is silent), in a copy of the assets, so that every change of
# level is the app's own doing.
set -u
app=$1
. "$(dirname "$0")/window_lib.sh" "$@"
command -v sox >/dev/null || { echo "no sox: skipped"; exit 77; }
mkdir "$tmp/assets"
cp -as "$(cd "$(dirname "$0")/../../assets" && pwd)/." "$tmp/assets/"
music_db=$(sox "$tmp/assets/audio/ui/music.ogg" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
alif_s=$(soxi -D "$tmp/assets/audio/hijaiyah/1_alif.ogg")
rm "$tmp/assets/audio/ui/music.ogg" "$tmp/assets/audio/ui/click.ogg"
sox -R -n -r 22050 -c 1 -C 3 "$tmp/assets/audio/ui/music.ogg" synth 30 sine 440 \
  vol "$(/usr/bin/python3 -c "print(2 ** 0.5 * 10 ** ($music_db / 20))")"
sox -R -n -r 22050 -c 1 -C 3 "$tmp/assets/audio/ui/click.ogg" trim 0 0.15
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$tmp/played.raw
trace=$tmp/trace
"$app" --assets "$tmp/assets" --scene "main menu" --locale in --trace --trace-places --seconds 60 >"$trace" 2>"$tmp/err" &
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$tmp"' EXIT
await_in "$trace" $'scene\tmain menu' "$tmp/err"
find_window
sleep 2.5
click 152 356          # the letters tile
await_in "$trace" $'scene\thuruf' "$tmp/err"
sleep 1.5
click_on 1_alif
await_in "$trace" $'clip\taudio/hijaiyah/1_alif.ogg' "$tmp/err"
sleep 1.5
kill $pid
wait $pid 2>/dev/null
[ -s "$tmp/played.raw" ] || { echo "FAIL: the disk audio driver wrote nothing"; cat "$tmp/err"; exit 1; }

# The device plays 32-bit floats, two channels at 22050 Hz: the level of each 5 ms of the left.
/usr/bin/python3 - "$tmp/played.raw" "$alif_s" <<'PY'
import array, math, sys
a = array.array("f")
a.frombytes(open(sys.argv[1], "rb").read())
left = a[0::2]
W = 110  # 5 ms at 22050 Hz
power = lambda x: sum(v * v for v in x) / len(x)
floor = -60.0
level = [floor]  # the silence before the device's first sound: the music starts from it
for i in range(0, len(left) - W, W):
    s = sum(x * x for x in left[i:i + W]) / W
    level.append(max(floor, 10 * math.log10(s + 1e-30)))
steps = [abs(level[i] - level[i - 1]) for i in range(1, len(level))]
fail = []
start = next((i for i, l in enumerate(level) if l > floor), None)
if start is None:
    sys.exit("FAIL: the music was never heard")
menu = max(level[start:start + 400])                   # the level it fades in to, within 2 s
risen = next(i for i in range(start, len(level)) if level[i] >= menu - 1)
drop = next((i for i in range(risen, len(level)) if level[i] < menu - 1), None)
if drop is None:
    sys.exit("FAIL: the music never stepped back when the letter page opened")
later = level[drop + 120:drop + 200]                   # 0.6 to 1 s after the drop began
content = sum(later) / len(later)
# The letter: from the first 5 ms 10 dB over the page's music, for its clip's length; its own
# power is what is there beyond the music's.
said = next((i for i in range(drop + 200, len(level)) if level[i] > content + 10), None)
if said is None:
    sys.exit("FAIL: the letter tapped on the letter page was never heard")
music = power(left[(said - 60) * W:(said - 4) * W])
speech = 10 * math.log10(power(left[said * W:said * W + int(float(sys.argv[2]) * 22050)]) - music)
menu_rms = 10 * math.log10(power(left[(risen + 20) * W:(drop - 20) * W]))
content_rms = 10 * math.log10(music)
settled = next(i for i in range(drop, len(level)) if level[i] <= content + 1)
first50 = max(steps[0:start + 10])  # from the silence before it to 50 ms into its sound
around = max(steps[drop - 5:drop + 5])
worst = max(steps[:said - 1])  # the music alone, up to the letter
rise = (risen - 1) * W / 22050  # from the device's first sound, when the music starts
print("window: the music rises from silence to within 1 dB of %.1f dBFS over %.2f s (above -60 dBFS from %.2f s),"
      " steps back %.1f dB over %.2f s on the letter page; largest step between 5 ms: %.2f dB in its first 50 ms,"
      " %.2f dB around the change, %.2f dB in all" % (menu, rise, (start - 1) * W / 22050, menu - content,
                                                       (settled - drop) * W / 22050, first50, around, worst))
print("window: the letter alif at %.1f dBFS RMS; the music %.1f dB under it on the menu, %.1f dB under it on the letter page"
      % (speech, speech - menu_rms, speech - content_rms))
if worst > 3:
    fail.append("a step of %.2f dB between two 5 ms of the music" % worst)
if not 0.7 <= rise <= 1.3:
    fail.append("the music rose in %.2f s, not about 1 s" % rise)
if not 0.15 <= (settled - drop) * W / 22050 <= 0.5:
    fail.append("the step back took %.2f s, not about 0.3 s" % ((settled - drop) * W / 22050))
if not 8.5 <= menu - content <= 12:
    fail.append("the letter page's music is %.1f dB under the menu's, not about 10" % (menu - content))
if not 16 <= speech - content_rms <= 19:
    fail.append("the letter page's music is %.1f dB under its letter, not 16 to 19" % (speech - content_rms))
if not speech - menu_rms >= 3:
    fail.append("the menu's music is %.1f dB under a letter, not under it" % (speech - menu_rms))
for f in fail:
    print("FAIL: " + f)
sys.exit(1 if fail else 0)
PY

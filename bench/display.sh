# Sourced by the window benchmarks: without a display they rerun themselves under Xvfb, with a
# screen of XVFB_SCREEN (default 1280x800x24).
# -noreset: by default the X server starts itself afresh whenever its last client leaves, and
# the next program's connection waits 20-40 ms for that; a desktop's X server never does.
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "no display and no xvfb-run" >&2; exit 2; }
  exec xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1280x800x24} -noreset" "$0" "$@"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# A private X display has no session bus: with none named, SDL's start-up asks libdbus for one,
# which can hang there. An address that does not exist fails at once.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent}
# median of the numbers on standard input
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

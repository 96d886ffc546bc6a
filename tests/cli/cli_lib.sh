# The common part of the tests that drive the binary with no window: the drivers that need no
# display and no sound device, a temporary folder removed at the end, and a count of failures.
# Source it first thing, with the test's own arguments: . cli_lib.sh "$@"
set -u
app=$1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

#!/usr/bin/env bash
# The manual page says what the README's "Command line" section says, and the program's --help
# names the same options: the page is written from that section (tools/gen_manpage.py), and this
# checks the page the build made.
#   manpage_test.sh PROGRAM BUILT_PAGE.1.gz
set -u
app=$1 built=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The built page is the README's section, as the tool writes it today (with the build's version
# and release date).
gzip -dc "$built" >"$tmp/built.1" || fail "no manual page at $built"
version=$("$app" --version | cut -d' ' -f2)
date=$(sed -n 's/^\.TH QALAMORA 1 "\([^"]*\)".*/\1/p' "$tmp/built.1")
/usr/bin/python3 "$root/tools/gen_manpage.py" "$root/README.md" "$root/packaging/qalamora.1.in" "$version" "$date" "$tmp/fresh.1"
cmp -s "$tmp/fresh.1" "$tmp/built.1" || fail "the built manual page is not the README's command-line section"

# Read as a reader reads it, it holds every option, the input script commands and each exit status.
if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z "$tmp/built.1" 2>&1)
  [ -z "$warnings" ] || fail "groff warns: $warnings"
  groff -man -Tutf8 -P -cbou "$tmp/built.1" 2>/dev/null | tr -s ' \n' ' ' | sed 's/‐ //g; s/‐//g' >"$tmp/read"
  holds() { grep -qF -- "$1" "$tmp/read" || fail "the manual page does not say '$1'"; }
  while read -r option; do holds "$option"; done < <(/usr/bin/python3 "$root/tools/gen_manpage.py" --options "$root/README.md")
  holds "gate pass (waits up to 10 s for the parents' gate to ask"
  holds "key tab|shift-tab|left|right|up|down|enter"
  holds "no display to open a window on; use --headless for a run without one"
  holds "3 an input script error"
  holds "focus the keyboard's focus moved onto a button"
else
  echo "no groff: the page's text is not read back"
fi

# --help and the README's table name the same options.
"$app" --help | grep -o -- '--[a-z][a-z-]*' | sort -u >"$tmp/help"
/usr/bin/python3 "$root/tools/gen_manpage.py" --options "$root/README.md" | sort -u >"$tmp/readme"
cmp -s "$tmp/help" "$tmp/readme" || { fail "--help and the README's table name different options:"; diff "$tmp/help" "$tmp/readme"; }

echo "manpage: $failures failed"
[ "$failures" = 0 ]

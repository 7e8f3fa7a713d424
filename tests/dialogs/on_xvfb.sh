#!/usr/bin/env bash
# Runs one test program on an X server of its own (Xvfb picks a free
# display) and ends the server by its PID however the test ends.
set -euo pipefail
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fdfile"' EXIT
for _ in $(seq 200); do
  [ -s "$fdfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.02
done
display=$(head -1 "$fdfile")
[ -n "$display" ] || { echo "Xvfb gave no display" >&2; exit 1; }
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"

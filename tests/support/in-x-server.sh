#!/usr/bin/env bash
# Runs a command in a virtual X server of its own (1280x800, 24 bits).
# Xvfb picks a free display number itself and tells it through -displayfd,
# so that servers started side by side never race for the same number, as
# xvfb-run -a's guess from the lock files does.
set -uo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
# The number is written once the server accepts clients.
for _ in $(seq 600); do
  grep -q . "$dir/display" 2>/dev/null && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "in-x-server: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
if ! grep -q . "$dir/display"; then
  echo "in-x-server: Xvfb gave no display number within 30 s" >&2
  exit 1
fi
export DISPLAY=":$(head -1 "$dir/display")"
"$@"

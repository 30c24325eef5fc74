#!/bin/bash
# Runs a window test on a desktop of its own, so that tests run side by side
# share nothing that could mix: an X server of its own (the server picks a
# free display itself, where xvfb-run's guess can race another start), and a
# home, runtime and cache folder no other test has.
# Usage: own_desktop.sh COMMAND [ARGUMENT...]
set -u
root=$(mktemp -d /tmp/lumo-desktop-XXXXXX) || exit 1
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
mkdir -p "$root/home" "$root/run"
chmod 700 "$root/run"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$root/display" 2>"$root/server.log" &
server=$!
# The server says its display once it takes connections; looked for every
# 50 ms, for 30 s at most.
for _ in $(seq 600); do
    [ -s "$root/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if ! [ -s "$root/display" ]; then
    echo "own_desktop.sh: the X server did not start:" >&2
    cat "$root/server.log" >&2
    exit 1
fi

export DISPLAY=":$(head -n1 "$root/display")"
export HOME="$root/home" XDG_RUNTIME_DIR="$root/run" XDG_CACHE_HOME="$root/home/.cache"
unset XAUTHORITY
"$@"
status=$?
# A failed test says whether its X server was still there, and what the
# server said.
if [ "$status" -ne 0 ]; then
    if kill -0 "$server" 2>/dev/null; then state="still runs"; else state="has ended"; fi
    echo "own_desktop.sh: the test failed; the X server on $DISPLAY $state; it said:" >&2
    tail -n 20 "$root/server.log" >&2
fi
exit "$status"

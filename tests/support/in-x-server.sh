#!/usr/bin/env bash
# Runs a command in a virtual X server of its own (1280x800, 24 bits), the
# one way every window test gets its server. Xvfb picks a free display
# number itself and tells it through -displayfd, so that servers started
# side by side never race for the same number, as xvfb-run -a's guess from
# the lock files does. The server never resets: by default an X server
# starts afresh whenever its last client leaves, and refuses connections
# while it does, so that a program started just then, between two programs
# of one test, fails to open its display. A command that fails is followed
# by whether its server still ran and what the server said.
# Usage: in-x-server.sh COMMAND [ARGUMENT...]
set -u
dir=$(mktemp -d /tmp/lumo-x-XXXXXX) || exit 1
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/server.log" &
server=$!
# The server says its display once it takes connections; looked for every
# 50 ms, for 30 s at most.
for _ in $(seq 600); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if ! [ -s "$dir/display" ]; then
    echo "in-x-server.sh: the X server did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi

export DISPLAY=":$(head -n1 "$dir/display")"
unset XAUTHORITY
"$@"
status=$?
if [ "$status" -ne 0 ]; then
    if kill -0 "$server" 2>/dev/null; then state="still runs"; else state="has ended"; fi
    echo "in-x-server.sh: the command failed; the X server on $DISPLAY $state; it said:" >&2
    tail -n 20 "$dir/server.log" >&2
fi
exit "$status"

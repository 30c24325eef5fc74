#!/bin/bash
# Runs a window test on a desktop of its own, so that tests run side by side
# share nothing that could mix: an X server of its own (started as every
# window test's is, by in-x-server.sh), and a home, runtime and cache folder
# no other test has.
# Usage: own_desktop.sh COMMAND [ARGUMENT...]
set -u
root=$(mktemp -d /tmp/lumo-desktop-XXXXXX) || exit 1
trap 'rm -rf "$root"' EXIT
trap 'exit 143' TERM INT
mkdir -p "$root/home" "$root/run"
chmod 700 "$root/run"
export HOME="$root/home" XDG_RUNTIME_DIR="$root/run" XDG_CACHE_HOME="$root/home/.cache"
"$(dirname "$0")/../support/in-x-server.sh" "$@"

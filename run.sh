#!/usr/bin/env bash
# Installs what building and running need, builds the program's folder in
# build/release/app, and starts the program from it; arguments go to the
# program (a .lmst document to open).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
cd build/release/app
exec ./LumoStudio "$@"

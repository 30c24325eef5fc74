#!/usr/bin/env bash
# Installs what building and testing need, builds with the sanitizers in
# build/test, and runs every test side by side; arguments go to ctest
# (-L unit, -L window, -LE soak, -R NAME …).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh run test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DLUMO_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
cd build/test
exec ctest --output-on-failure -j"$(nproc)" "$@"

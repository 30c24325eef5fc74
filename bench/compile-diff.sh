#!/usr/bin/env bash
# Compares two builds of the compiler on every script we have: the fuzz
# corpus and the scripts of its object seeds, every string literal of the
# compiler's and the run-time's tests, and the compile benchmark's 1 MB
# script. Prints "SAME on N files" or the differing reports.
#   bench/compile-diff.sh EARLIER_TREE [LATER_TREE]
# Each tree is a checkout with a configured build in $BUILD (default
# build/rel); the later tree defaults to this one.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
earlier=$(cd "$1" && pwd)
later=$(cd "${2:-$here}" && pwd)
build=${BUILD:-build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The report is built from this tree's source against each tree's compiler,
# so that both print in the same words.
report_of() {
    local tree=$1 out=$2
    cmake --build "$tree/$build" --target hspc_core lumo_platform lumo_formats -j"${JOBS:-4}" >/dev/null
    g++ -std=c++17 -O2 -I"$tree/toolchain" -I"$tree/platform" -I"$here/bench" "$here/bench/CompileReport.cpp" \
        "$tree/$build/toolchain/libhspc_core.a" "$tree/$build/platform/liblumo_platform.a" \
        "$tree/$build/formats/liblumo_formats.a" -ldl -pthread -o "$out"
}
report_of "$earlier" "$work/earlier"
report_of "$later" "$work/later"

python3 "$here/bench/test-scripts.py" "$work/scripts" "$here"/tests/toolchain/*.cpp "$here"/tests/bridge/*.cpp "$here"/tests/runtime/*.cpp \
    "$here"/tests/fuzz/*.cpp >/dev/null
cp "$here"/tests/fuzz/seeds/* "$work/scripts/"
# Each object seed was compiled from the seed script of its name, copied
# above; one without is left out of the comparison, and said so.
for seed in "$here"/tests/fuzz/object_seeds/*.ax; do
    [ -f "$here/tests/fuzz/seeds/$(basename "$seed" .ax).hsp" ] || echo "no script for $seed" >&2
done
files=("$work"/scripts/*)
"$work/earlier" "${files[@]}" --generated 1048576 >"$work/earlier.txt"
"$work/later" "${files[@]}" --generated 1048576 >"$work/later.txt"
count=$(( ${#files[@]} + 1 ))
if cmp -s "$work/earlier.txt" "$work/later.txt"; then
    echo "SAME on $count files"
else
    diff "$work/earlier.txt" "$work/later.txt" | sed "s|$work/scripts/||" || true
    exit 1
fi

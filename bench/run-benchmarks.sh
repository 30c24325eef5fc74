#!/bin/bash
# Builds a release tree in build/bench-release and runs every benchmark, each
# figure beside its floor measured in the same run and the ratio of the two.
# The window figures run in a virtual X server. Benchmark details (machine,
# caches, load) go to build/bench-release/bench.log.
#   JOBS=n       parallel build jobs (default 2)
#   RUNS=n       starts and click rounds of the window figures (default 7)
#   CLICKS=n     clicks per round (default 20)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench-release
log=$build/bench.log

mkdir -p "$build"
: >"$log"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMO_SANITIZE=OFF &&
       cmake --build "$build" -j"${JOBS:-2}" --target \
         routed_click_bench margin_picture_bench script_check_bench hsc_comp_bench runtime_bench window_bench bare_webview lumo_webview_probe \
         LumoStudio hspcmp lumo_page_folder; } >>"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "the release build failed; the whole output is in $log" >&2
  exit 1
fi

tabular() { "$@" --benchmark_counters_tabular=true 2>>"$log"; }

echo "== 1. A routed click after a walk of N steps (time per click; floor: the page's writer writing the same page; bytes: replacing a page with bytes made beforehand; state_B_per_step: the heap the guide state holds per step, beside record_B, the size of a step's record)"
tabular "$build/bench/routed_click_bench"
echo
echo "== 2. The margin's picture, by script length and scroll position (floor: formatting the visible numbers)"
tabular "$build/bench/margin_picture_bench"
echo
echo "== 2b. The script check of a 2 000-line script, whole: the guide's script and the comparison (floor: comparing the lines in order)"
tabular "$build/bench/script_check_bench"
echo
echo "== 3. hsc_comp by script size (floor: reading the script file; MB_per_s: megabytes of script compiled a second)"
tabular "$build/bench/hsc_comp_bench"
echo
echo "== 3b. The run-time on a script in process: a loop of ten million int sums, a million user function calls, a hundred thousand appends (floor: the same work in C)"
tabular "$build/bench/runtime_bench"
echo
echo "== 4, 5. Start-up and clicks in the real window (floor: a bare frame with a web view)"
"$root/tests/support/in-x-server.sh" \
  "$build/bench/window_bench" "$build/app/LumoStudio" "$build/bench/bare_webview" \
  "$build/bench/liblumo_webview_probe.so" "${RUNS:-7}" "${CLICKS:-20}" 2>>"$log"

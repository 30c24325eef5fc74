#!/bin/bash
# Builds a release tree in build/bench-release and runs every benchmark, each
# figure beside its floor measured in the same run and the ratio of the two,
# and at the end one table of every figure against its goal. The window
# figures run in a virtual X server. Benchmark details (machine, caches,
# load) go to build/bench-release/bench.log.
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
         routed_click_bench game_picture_bench margin_picture_bench script_check_bench hsc_comp_bench runtime_bench script_colouring_bench window_bench bare_webview lumo_webview_probe \
         LumoStudio hspcmp lumo_page_folder \
         key_bench lumo_key_probe lumo_frame_probe hsp3 game_data; } >>"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "the release build failed; the whole output is in $log" >&2
  exit 1
fi

# What each part printed, kept for the table at the end.
figures=$build/figures
mkdir -p "$figures"
tabular() { local name=$1; shift; "$@" --benchmark_counters_tabular=true 2>>"$log" | tee "$figures/$name.txt"; }

echo "== 1. A routed click after a walk of N steps (time per click; floor: the page's writer writing the same page; bytes: replacing a page with bytes made beforehand; state_B_per_step: the heap the guide state holds per step, beside record_B, the size of a step's record)"
tabular routed "$build/bench/routed_click_bench"
echo
echo "== 1b. The game's pictures on the guide's pages: the routed click with them on beside off (within 1.2x), and page shown to picture shown for the richest guided script (under 300 ms) beside compiling and running it by hand"
"$build/bench/game_picture_bench" 2>>"$log"
echo
echo "== 2. The margin's picture, by script length and scroll position (floor: formatting the visible numbers)"
tabular margin "$build/bench/margin_picture_bench"
echo
echo "== 2b. The script check of a 2 000-line script, whole: the guide's script and the comparison (floor: comparing the lines in order)"
tabular check "$build/bench/script_check_bench"
echo
echo "== 3. hsc_comp by script size (floor: reading the script file; MB_per_s: megabytes of script compiled a second), and the editor's check as the user types on the guided game's script"
tabular compile "$build/bench/hsc_comp_bench"
echo
echo "== 3b. The run-time on a script in process: a loop of ten million int sums, a million user function calls, a hundred thousand appends (floor: the same work in C)"
tabular runtime "$build/bench/runtime_bench"
echo
echo "== 3c. The editor on a 10 000-line script: a keystroke to its repaint, also while the check as the user types compiles (floor: the same editor with no lexer) and colouring the whole script on load (floor: Scintilla's own C++ lexer on the same text)"
"$root/tests/support/in-x-server.sh" "$build/bench/script_colouring_bench" 2>>"$log" | tee "$figures/colouring.txt"
echo
echo "== 4, 5. Start-up and clicks in the real window (floor: a bare frame with a web view)"
"$root/tests/support/in-x-server.sh" \
  "$build/bench/window_bench" "$build/app/LumoStudio" "$build/bench/bare_webview" \
  "$build/bench/liblumo_webview_probe.so" "${RUNS:-7}" "${CLICKS:-20}" 2>>"$log" | tee "$figures/window.txt"
echo
echo "== 6. F5 and F7 in the real window on the guided game's work (floor of F5: the run-time started on the object F5 compiled)"
"$root/tests/support/in-x-server.sh" \
  "$build/bench/key_bench" "$build/app/LumoStudio" "$build/app/hsp3.exe" \
  "$build/bench/liblumo_key_probe.so" "$build/bench/liblumo_frame_probe.so" "${RUNS:-7}" 2>>"$log" | tee "$figures/keys.txt"

# One row of the table from a benchmark's tabular output: among the rows
# whose name matches, the worst by the goal's counter ("time" for the time
# itself); the goal is met when that counter is at most (le) or at least
# (ge) the goal. Time and CPU carry their units, so a counter named in the
# header stands two fields further in a row.
bench_row() {
  awk -v label="$1" -v match_="$3" -v on="$4" -v op="$5" -v goal="$6" -v goaltext="$7" '
    $1 == "Benchmark" { delete col; for (i = 2; i <= NF; i++) col[$i] = i + 2; next }
    $1 ~ match_ && $1 !~ /_(BigO|RMS|mean|median|stddev)$/ && $2 + 0 == $2 {
      v = on == "time" ? $2 + 0 : (on in col ? $(col[on]) + 0 : 0)
      if (!found || (op == "le" ? v > worst : v < worst)) {
        found = 1; worst = v; value = $2 " " $3
        floor_ = "floor_us" in col ? $(col["floor_us"]) " us" : "floor_ns" in col ? $(col["floor_ns"]) " ns" : "floor_ms" in col ? $(col["floor_ms"]) " ms" : "-"
        ratio = "ratio" in col ? sprintf("%.2f", $(col["ratio"])) : "-"
        if (on == "MB_per_s") value = sprintf("%.1f MB/s", v)
      }
    }
    END {
      if (!found) { printf "%-40s %-14s %-14s %-7s %-12s %s\n", label, "-", "-", "-", goaltext, "missing"; exit }
      met = op == "le" ? worst <= goal : worst >= goal
      printf "%-40s %-14s %-14s %-7s %-12s %s\n", label, value, floor_, ratio, goaltext, met ? "met" : "short"
    }' "$figures/$2.txt"
}

# One row from the window benchmarks' lines: FIGURE UNIT floor FLOOR UNIT
# ratio RATIO, or a figure alone; the goal is on the ratio, or on the figure
# when there is no floor.
window_row() {
  awk -v label="$1" -v line="$3" -v goal="$4" -v goaltext="$5" '
    index($0, line) == 1 {
      found = 1; rest = substr($0, length(line) + 1); n = split(rest, w, " ")
      value = w[1] " " w[2]; floor_ = n >= 5 ? w[4] " " w[5] : "-"; ratio = n >= 7 ? w[7] : "-"
      worst = n >= 7 ? w[7] + 0 : w[1] + 0
    }
    END {
      if (!found) { printf "%-40s %-14s %-14s %-7s %-12s %s\n", label, "-", "-", "-", goaltext, "missing"; exit }
      printf "%-40s %-14s %-14s %-7s %-12s %s\n", label, value, floor_, ratio, goaltext, worst <= goal ? "met" : "short"
    }' "$figures/$2.txt"
}

echo
echo "== Every figure against its goal (load: $(cut -d' ' -f1-3 /proc/loadavg))"
printf "%-40s %-14s %-14s %-7s %-12s %s\n" figure value floor ratio goal verdict
bench_row "routed click, history 1 … 1 000 000" routed "^RoutedClick/" ratio le 1.2 "≤ 1.2"
window_row "start-up to home page loaded" window "start-up to home page loaded" 1.0 "≤ 1.0"
window_row "click in the window: page loaded" window "click: navigation to page loaded" 1.1 "≤ 1.1"
bench_row "the margin's picture" margin "^MarginPictureAt/" ratio le 1.3 "≤ 1.3"
bench_row "compile 1 MB" compile "^HscComp/1048576/" MB_per_s ge 80 "≥ 80 MB/s"
bench_row "check as typed, the guided game" compile "^TypingCheckOfTheGuidedGame" time le 5 "≤ 5 ms"
bench_row "tight loop, 10 M int sums" runtime "^TightLoop/" ratio le 8 "≤ 8"
bench_row "a million user function calls" runtime "^UserFunctionCalls/" ratio le 12 "≤ 12"
bench_row "string appends" runtime "^StringAppends/" ratio le 8 "≤ 8"
window_row "keystroke, 10 000 lines, check on" colouring "keystroke to repaint, 10 000 lines, check on" 1.5 "≤ 1.5"
window_row "colouring 10 000 lines on load" colouring "colouring 10 000 lines on load" 2 "≤ 2"
bench_row "script check, 2 000 lines" check "^CheckOfALongScript/" time le 5 "≤ 5 ms"
window_row "F5 to the game's first frame" keys "F5: key to the game's first frame" 1.3 "≤ 1.3"
window_row "F7 to the answer shown" keys "F7: key to the answer shown" 50 "≤ 50 ms"

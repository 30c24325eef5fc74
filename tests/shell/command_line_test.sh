#!/bin/bash
# The program's own command line, with no display at all: --help and
# --version answer on standard output and exit 0, an unknown option is an
# error on standard error with exit 2, and none of them starts a window or
# writes a file.
# Usage: command_line_test.sh <program> <version>
set -u
program=$1
version=$2
source "$(dirname "$0")/checks.sh"

starts_with() { [[ "$(cat "$1")" == "$2"* ]]; }

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$t/home"
while IFS='|' read -r what language arguments status out err; do
    (cd "$t" && env -i PATH="$PATH" HOME="$t/home" LANG="$language" ASAN_OPTIONS=detect_leaks=0 \
        timeout 20 "$program" $arguments >"$t/out" 2>"$t/err")
    got=$?
    check "$what: exit status $status" test "$got" -eq "$status"
    check "$what: standard output starts with '$out'" starts_with "$t/out" "$out"
    check "$what: standard error starts with '$err'" starts_with "$t/err" "$err"
    [ -z "$out" ] && check "$what: nothing on standard output" test ! -s "$t/out"
    [ -z "$err" ] && check "$what: nothing on standard error: $(head -3 "$t/err")" test ! -s "$t/err"
done <<CASES
help|C.UTF-8|--help|0|Usage: lumostudio ||
short help|C.UTF-8|-h|0|Usage: lumostudio ||
help in Japanese|ja_JP.UTF-8|--help|0|使い方: lumostudio ||
version|C.UTF-8|--version|0|LumoStudio $version||
version after a file|C.UTF-8|game.lmst --version|0|LumoStudio $version||
unknown option|C.UTF-8|--bogus|2||lumostudio: unknown option '--bogus'
unknown option after a file|C.UTF-8|game.lmst -q|2||lumostudio: unknown option '-q'
CASES
check "nothing written in the home folder: $(find "$t/home" -mindepth 1)" test -z "$(find "$t/home" -mindepth 1)"

# A start that opens the window still needs a display, and says so.
(cd "$t" && env -i PATH="$PATH" HOME="$t/home" ASAN_OPTIONS=detect_leaks=0 timeout 20 "$program" >"$t/out" 2>"$t/err")
check "a start without options and without a display fails" test $? -ne 0

report_checks

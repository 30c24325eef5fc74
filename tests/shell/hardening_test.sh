#!/bin/bash
# The flags the two kinds of build are made with, read from freshly
# configured trees. The release build, which the package is made of, is
# hardened as Debian's own packages are: every file compiled with the stack
# protector, _FORTIFY_SOURCE, stack clash probes and the format checks, as
# position-independent code; the program files linked with full RELRO and
# immediate binding, the executables as PIE. The test build keeps the
# sanitizers and takes none of it (_FORTIFY_SOURCE needs optimisation).
# Usage: hardening_test.sh <source folder>
set -u
src=$1
source "$(dirname "$0")/checks.sh"

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
while IFS='|' read -r kind options; do
    # shellcheck disable=SC2086
    cmake -S "$src" -B "$t/$kind" -G "Unix Makefiles" $options >"$t/$kind.log" 2>&1
    check "$kind build configures" test $? -eq 0 || cat "$t/$kind.log"
done <<'BUILDS'
release|-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_TESTS=OFF
test|-DCMAKE_BUILD_TYPE=Debug -DLUMO_SANITIZE=ON -DLUMO_TESTS=OFF
BUILDS

commands() { grep '"command":' "$t/$1/compile_commands.json" 2>/dev/null; }
# The compile commands of a build that lack a flag (empty when none does).
lacking() { commands "$1" | grep -vE -- " $2 "; }
check "release build compiles files" test -n "$(commands release)"
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fstack-clash-protection -Werror=format-security '-fPI[EC]'; do
    check "release build: every file compiled with $flag" test -z "$(lacking release "$flag")"
done
while IFS='|' read -r file link kind; do
    line=" $(cat "$t/release/$link" 2>/dev/null) "
    for flag in -Wl,-z,relro -Wl,-z,now "$kind"; do
        check "release build: $file linked with $flag" grep -qF -- " $flag " <<<"$line"
    done
done <<'LINKS'
LumoStudio|shell/CMakeFiles/LumoStudio.dir/link.txt|-pie
hsp3.exe|toolchain/runtime/CMakeFiles/hsp3.dir/link.txt|-pie
hspcmp.dll|toolchain/CMakeFiles/hspcmp.dir/link.txt|-shared
LINKS

check "test build compiles files" test -n "$(commands test)"
check "test build: every file compiled with the sanitizers" test -z "$(lacking test '-fsanitize=address,undefined[^ ]*')"
check "test build: no file compiled with _FORTIFY_SOURCE" test -z "$(commands test | grep -F -- -D_FORTIFY_SOURCE)"

report_checks

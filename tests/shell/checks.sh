# Shared by the shell tests of this folder: `check <description> <command...>`
# runs the command, says ok or FAILED, and counts the failures;
# `report_checks` ends the test with the count.
failures=0
check() {
    local what=$1; shift
    if "$@"; then echo "ok: $what"; return 0; fi
    echo "FAILED: $what"
    failures=$((failures + 1))
    return 1
}

report_checks() {
    echo "$failures failure(s)"
    [ "$failures" -eq 0 ]
}

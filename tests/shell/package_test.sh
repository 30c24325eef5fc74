#!/bin/bash
# The Debian package by Debian's rules: lintian finds neither an error nor a
# warning in it, its AppStream metadata and desktop entry validate, and its
# own documents are what they claim to be: the copyright file holds the
# tree's licence, the changelog and the AppStream releases start at the
# package's version, the compressed files carry no name or time, the
# manual names the user's files and the options, and the maintainer is
# the packaging setting's. Every library is a dependency once, xCHM only a
# suggestion, and no maintainer script runs (the program's private library
# needs no ldconfig).
# Usage: package_test.sh <build folder> <source folder>
set -u
build=$1
source_dir=$2
source "$(dirname "$0")/checks.sh"

# The checkers are in the tests' install list: without one the test cannot
# say the package is right, so it fails and names what to install.
missing=""
while IFS='|' read -r tool package; do
    command -v "$tool" >/dev/null || missing+=" $package"
done <<'TOOLS'
lintian|lintian
appstreamcli|appstream
desktop-file-validate|desktop-file-utils
TOOLS
if [ -n "$missing" ]; then
    echo "FAILED: the package's checkers are missing; install the Debian packages:$missing"
    echo "(bash scripts/install-deps.sh run test installs them)"
    exit 1
fi

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
(cd "$build" && cpack -G DEB -B "$t/deb" >"$t/cpack.log" 2>&1)
check "cpack succeeds" test $? -eq 0 || cat "$t/cpack.log"
deb=$(ls "$t"/deb/lumostudio_*.deb 2>/dev/null | head -1)
check "package made" test -n "$deb" || { report_checks; exit; }
version=$(dpkg-deb -f "$deb" Version)
root=$t/unpacked
dpkg-deb -x "$deb" "$root"

lintian -EvIL +pedantic --tag-display-limit 0 "$deb" >"$t/lintian.log" 2>&1
status=$?
cat "$t/lintian.log"
check "lintian runs and finds no error" test $status -eq 0
check "lintian finds no warning" test -z "$(grep '^W: ' "$t/lintian.log")"

id=io.github.lumostudio.LumoStudio
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
desktop=$root/usr/share/applications/$id.desktop
appstreamcli validate --no-net --strict --explain "$metainfo"
check "AppStream metadata validates without a warning" test $? -eq 0
check "the metadata's id and launchable are the desktop entry's name" \
    test "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p; s:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")" \
    = "$(printf '%s\n' "$id" "$id.desktop")"
check "the newest AppStream release is the package's version" \
    test "$(grep -o '<release version="[^"]*"' "$metainfo" | head -1)" = "<release version=\"$version\""
entry_findings=$(desktop-file-validate "$desktop" 2>&1)
check "desktop entry validates without a hint: $entry_findings" test $? -eq 0 -a -z "$entry_findings"

# Each package once among the dependencies, however many of the program
# files need it and whether or not with a version.
names=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sed '/^$/d')
check "each dependency named once: $(sort <<<"$names" | uniq -d | tr '\n' ' ')" test -z "$(sort <<<"$names" | uniq -d)"
# The help shows without a viewer of help files, so xCHM is only suggested.
check "xCHM suggested" test "$(dpkg-deb -f "$deb" Suggests)" = "xchm"
check "xCHM neither needed nor recommended" test -z "$(dpkg-deb -f "$deb" Depends Recommends | grep -i xchm)"
dpkg-deb -e "$deb" "$t/control"
check "no maintainer script" test "$(ls "$t/control")" = "$(printf 'control\nmd5sums')"

# The copyright file: machine-readable, and its licence is the tree's LICENSE
# word for word (the copyright line stands in its own field).
copyright=$root/usr/share/doc/lumostudio/copyright
check "copyright file is machine-readable" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' <(head -1 "$copyright")
licence=$(awk '/^License: Expat$/ { n++; next } n == 2' "$copyright" | sed 's/^ //; s/^\.$//')
check "the copyright file's licence is LICENSE" test "$licence" = "$(sed '1,/^Copyright/d' "$source_dir/LICENSE" | sed '1{/^$/d}')"
check "the copyright names our files" grep -qx 'Copyright: 2027 The LumoStudio developers' "$copyright"

# Compressed as Debian wants: gzip with neither a file name nor a time in
# the header (flags and time are bytes 4 to 8), so that the bytes depend on
# the contents only.
while read -r path; do
    check "$path: gzip without a name or a time" \
        test "$(od -An -tu1 -j3 -N5 "$root/$path" 2>/dev/null | tr -s ' ')" = " 0 0 0 0 0"
done <<'GZIPPED'
usr/share/doc/lumostudio/changelog.gz
usr/share/man/man1/lumostudio.1.gz
usr/share/man/ja/man1/lumostudio.1.gz
GZIPPED
maintainer=$(sed -n 's/^LUMO_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
check "changelog starts at the package's version" \
    grep -qx "lumostudio ($version) unstable; urgency=medium" <(zcat "$root/usr/share/doc/lumostudio/changelog.gz" | head -1)
check "changelog signed by the maintainer" \
    grep -q "^ -- $maintainer  " <(zcat "$root/usr/share/doc/lumostudio/changelog.gz")
check "Maintainer is the packaging setting: $maintainer" test "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer"

# The manual, in English and in Japanese, names the program folder, each
# of the user's files and the options.
for page in man1 ja/man1; do
    text=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -E UTF-8 -l "$root/usr/share/man/$page/lumostudio.1.gz" 2>/dev/null)
    for file in /usr/lib/lumostudio '$XDG_DATA_HOME/lumostudio/Default' '$XDG_DATA_HOME/lumostudio/Default/作業' \
                '$XDG_STATE_HOME/lumostudio' 'LumoStudio.conf' LUMOSTUDIO_USER_DIR '--help' '--version'; do
        check "$page page names $file" grep -qF -e "$file" <<<"$text"
    done
done

report_checks

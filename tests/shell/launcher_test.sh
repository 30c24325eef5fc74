#!/bin/bash
# The launcher against a stand-in installation: the program runs from the
# installed folder and is told the user's folder, which gets the pages'
# style sheet and template (anew when the installed ones change) and the
# game's data files where the user has none of the same name, and nothing
# executable; an earlier version's copy of the program folder there goes,
# the user's Default folder stays, and so do WebKit's old folders.
# Usage: launcher_test.sh <launcher script>
set -u
launcher=$1
source "$(dirname "$0")/checks.sh"

t=$(mktemp -d)
trap 'chmod -R u+w "$t"; rm -rf "$t"' EXIT
root=$t/root
app=$root/lib/lumostudio
mkdir -p "$root/bin" "$app/LumoStudioHTML" "$app/Default" "$t/work dir" "$t/home"
cp "$launcher" "$root/bin/lumostudio"
cat > "$app/LumoStudio" <<'PROGRAM'
#!/bin/sh
# Stand-in program: tells where it runs from, where it was started, with what
# and in which user's folder.
{ echo "exe=$0"; echo "cwd=$PWD"; echo "user=${LUMOSTUDIO_USER_DIR-unset}"; echo "argc=$#"
  for a in "$@"; do echo "arg=$a"; done; } > "$RAN_LOG"
PROGRAM
echo "tool chain" > "$app/hsp3.exe"
chmod 755 "$app/LumoStudio" "$app/hsp3.exe"
echo "style v1" > "$app/LumoStudioHTML/style.css"
echo "template v1" > "$app/LumoStudioHTML/template.html"
echo "music v1" > "$app/Default/Bgm.mp3"
echo "ground v1" > "$app/Default/Ground.mqo"
chmod -R a-w "$app"
installed_sum() { (cd "$app" && find . -type f -exec md5sum {} + | sort); }
before=$(installed_sum)

export RAN_LOG=$t/ran.log
export XDG_DATA_HOME=$t/data XDG_CACHE_HOME=$t/cache
user=$t/data/lumostudio
run() { (cd "$t/work dir" && "$root/bin/lumostudio" "$@"); }
executables() { find "$1" -type f -perm /111; }

# First start.
run "my game.lmst" --second
check "first start exits as the program did" test $? -eq 0
check "program runs from the installed folder" grep -qx "exe=$app/LumoStudio" "$RAN_LOG"
check "program told the user's folder" grep -qx "user=$user" "$RAN_LOG"
check "current directory is where the user started" grep -qx "cwd=$t/work dir" "$RAN_LOG"
check "arguments passed unchanged" diff <(grep -E '^arg=' "$RAN_LOG") <(printf 'arg=my game.lmst\narg=--second\n')
check "style sheet and template beside the pages" \
    test "$(cat "$user/LumoStudioHTML/style.css" "$user/LumoStudioHTML/template.html")" = "$(printf 'style v1\ntemplate v1')"
check "pages and Default are the user's to write" \
    test -w "$user/LumoStudioHTML/style.css" -a -w "$user/LumoStudioHTML" -a -w "$user/Default"
check "game data brought" grep -qx "music v1" "$user/Default/Bgm.mp3"
check "game data the user's to write" test -w "$user/Default/Bgm.mp3"
check "only the pages' files and Default in the user's folder" \
    test "$(cd "$user" && find . | sort)" = "$(printf '%s\n' . ./Default ./Default/Bgm.mp3 ./Default/Ground.mqo \
        ./LumoStudioHTML ./LumoStudioHTML/style.css ./LumoStudioHTML/template.html)"
check "nothing executable in the user's folder: $(executables "$t/data")" test -z "$(executables "$t/data")"

# The user works: scripts in Default, pages written by the program.
echo "mes \"hello\"" > "$user/Default/hsptmp"
mkdir -p "$user/Default/data"; echo "model" > "$user/Default/data/Jersey.sig"
echo "page" > "$user/LumoStudioHTML/index.html"
echo "my own music" > "$user/Default/Bgm.mp3"
rm "$user/Default/Ground.mqo"
ln -s "$t/nowhere" "$user/Default/Catch.wav"

run
check "again: no arguments passed" grep -qx "argc=0" "$RAN_LOG"
check "again: written page stays" grep -qx "page" "$user/LumoStudioHTML/index.html"
check "again: user's script and data stay" \
    test "$(cat "$user/Default/hsptmp" "$user/Default/data/Jersey.sig")" = "$(printf 'mes "hello"\nmodel')"
check "again: a data file the user has not comes" grep -qx "ground v1" "$user/Default/Ground.mqo"

# A new installation.
chmod -R u+w "$app"
echo "style v2" > "$app/LumoStudioHTML/style.css"
echo "music v2" > "$app/Default/Bgm.mp3"
echo "catch v2" > "$app/Default/Catch.wav"
chmod -R a-w "$app"
before=$(installed_sum)
run x.lmst
check "new installation: style sheet brought anew" grep -qx "style v2" "$user/LumoStudioHTML/style.css"
check "new installation: no half-copied file left" test -z "$(find "$user" -name '*.new')"
check "new installation: user's own file of a data file's name kept" grep -qx "my own music" "$user/Default/Bgm.mp3"
check "new installation: user's link of a data file's name kept" test -L "$user/Default/Catch.wav" -a ! -e "$t/nowhere"
check "new installation: program started" grep -qx "arg=x.lmst" "$RAN_LOG"

check "installed folder never written" test "$(installed_sum)" = "$before"

# An earlier version's copy of the program folder, run from there, and
# WebKit's folders of the same name but for the case: the program's part
# of the copy goes, the user's Default stays as it was.
while IFS='|' read -r what leftover; do
    old=$t/old-$RANDOM
    mkdir -p "$old/lumostudio/LumoStudioHelp" "$old/lumostudio/LumoStudioHTML" "$old/lumostudio/Default/作業" \
             "$old/LumoStudio/storage" "$old/cache/LumoStudio/WebKitCache"
    for file in $leftover; do echo "program" > "$old/lumostudio/$file"; chmod 755 "$old/lumostudio/$file"; done
    echo "help" > "$old/lumostudio/LumoStudioHelp/index.html"
    echo "old style" > "$old/lumostudio/LumoStudioHTML/style.css"
    echo "kept work" > "$old/lumostudio/Default/作業/20270101-1200.lmst"
    echo "mine" > "$old/lumostudio/Default/hsptmp"
    default_before=$(cd "$old/lumostudio/Default" && find . -type f -exec md5sum {} + | sort)
    (cd "$t/work dir" && XDG_DATA_HOME=$old XDG_CACHE_HOME=$old/cache "$root/bin/lumostudio")
    check "$what: the program ran" grep -qx "exe=$app/LumoStudio" "$RAN_LOG"
    check "$what: nothing executable left: $(executables "$old")" test -z "$(executables "$old")"
    check "$what: the copy's program files gone" \
        test ! -e "$old/lumostudio/LumoStudioHelp" -a ! -e "$old/lumostudio/version" -a ! -e "$old/lumostudio/LumoStudio"
    check "$what: the user's Default as it was" \
        test "$(cd "$old/lumostudio/Default" && md5sum $(awk '{ print $2 }' <<<"$default_before") | sort)" = "$default_before"
    check "$what: the pages' files brought" grep -qx "style v2" "$old/lumostudio/LumoStudioHTML/style.css"
    check "$what: WebKit's old folders gone" test ! -e "$old/LumoStudio" -a ! -e "$old/cache/LumoStudio"
done <<'OLD_COPIES'
a whole copy|LumoStudio hsp3.exe hspcmp.dll version
a copy whose refresh was cut short before its stamp|LumoStudio hsp3.exe
a copy with its stamp only|version
OLD_COPIES

# Where the file system makes no difference of case, WebKit's old folder is
# the user's folder itself (here the user's folder is a link to it): it stays.
same=$t/same-case
mkdir -p "$same/LumoStudio/Default"; echo "mine" > "$same/LumoStudio/Default/hsptmp"
ln -s LumoStudio "$same/lumostudio"
(cd "$t/work dir" && XDG_DATA_HOME=$same "$root/bin/lumostudio")
check "a folder that is the user's own under another case stays" grep -qx "mine" "$same/lumostudio/Default/hsptmp"

# Started through a link elsewhere on the PATH, as /usr/bin/lumostudio may be.
mkdir -p "$t/links"; ln -s "$root/bin/lumostudio" "$t/links/lumostudio"
rm -f "$RAN_LOG"
(cd "$t/work dir" && "$t/links/lumostudio")
check "started through a link" grep -qx "exe=$app/LumoStudio" "$RAN_LOG"

# Without XDG_DATA_HOME, or with a relative one, the user's folder is in
# ~/.local/share.
for value in unset "" relative/data; do
    rm -f "$RAN_LOG"
    if [ "$value" = unset ]; then
        (cd "$t/work dir" && env -u XDG_DATA_HOME HOME="$t/home" "$root/bin/lumostudio")
    else
        (cd "$t/work dir" && XDG_DATA_HOME="$value" HOME="$t/home" "$root/bin/lumostudio")
    fi
    check "XDG_DATA_HOME $value: user's folder in ~/.local/share" \
        grep -qx "user=$t/home/.local/share/lumostudio" "$RAN_LOG"
done
check "relative XDG_DATA_HOME made nothing" test ! -e "$t/work dir/relative"

# No installation: a message and failure, nothing started.
mkdir -p "$t/bare/bin"; cp "$launcher" "$t/bare/bin/lumostudio"
rm -f "$RAN_LOG"
message=$("$t/bare/bin/lumostudio" 2>&1 >/dev/null); status=$?
check "missing installation fails" test $status -ne 0
check "missing installation says so" grep -q "not installed" <<<"$message"

report_checks

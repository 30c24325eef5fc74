#!/bin/bash
# The launcher against a stand-in installation: the first start makes the
# user's copy, a later one with the same version leaves it alone, a new
# version refreshes it and keeps the user's Default folder, into which the
# game's data files come where the user has none of the same name.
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
# Stand-in program: tells where it runs from, where it was started and with what.
{ echo "exe=$0"; echo "cwd=$PWD"; echo "argc=$#"; for a in "$@"; do echo "arg=$a"; done; } > "$RAN_LOG"
PROGRAM
chmod 755 "$app/LumoStudio"
echo "style v1" > "$app/LumoStudioHTML/style.css"
echo "music v1" > "$app/Default/Bgm.mp3"
echo "ground v1" > "$app/Default/Ground.mqo"
echo "LumoStudio 0.4 build 1" > "$app/version"
chmod -R a-w "$app"
installed_sum() { (cd "$app" && find . -type f -exec md5sum {} + | sort); }
before=$(installed_sum)

export RAN_LOG=$t/ran.log
export XDG_DATA_HOME=$t/data
copy=$t/data/lumostudio
run() { (cd "$t/work dir" && "$root/bin/lumostudio" "$@"); }

# First start.
run "my game.lmst" --second
check "first start exits as the program did" test $? -eq 0
check "copy made in XDG_DATA_HOME" test -x "$copy/LumoStudio"
check "program runs from the copy" grep -qx "exe=$copy/LumoStudio" "$RAN_LOG"
check "current directory is where the user started" grep -qx "cwd=$t/work dir" "$RAN_LOG"
check "arguments passed unchanged" diff <(grep -E '^arg=' "$RAN_LOG") <(printf 'arg=my game.lmst\narg=--second\n')
check "supplied files copied" grep -qx "style v1" "$copy/LumoStudioHTML/style.css"
check "copy is the user's to write" test -w "$copy/LumoStudioHTML/style.css" -a -w "$copy/LumoStudioHTML" -a -w "$copy/Default"
check "stamp copied" cmp -s "$app/version" "$copy/version"
check "game data copied" grep -qx "music v1" "$copy/Default/Bgm.mp3"
check "game data the user's to write" test -w "$copy/Default/Bgm.mp3"

# The user works: scripts in Default, pages written beside the program.
echo "mes \"hello\"" > "$copy/Default/hsptmp"
mkdir -p "$copy/Default/data"; echo "model" > "$copy/Default/data/Jersey.sig"
echo "page" > "$copy/LumoStudioHTML/index.html"
echo "my own music" > "$copy/Default/Bgm.mp3"
rm "$copy/Default/Ground.mqo"
ln -s "$t/nowhere" "$copy/Default/Catch.wav"

# Same version: nothing is touched.
run
check "same version: written page stays" test -f "$copy/LumoStudioHTML/index.html"
check "same version: no arguments passed" grep -qx "argc=0" "$RAN_LOG"

# New version.
chmod -R u+w "$app"
echo "style v2" > "$app/LumoStudioHTML/style.css"
echo "new file" > "$app/hsp3.exe"
echo "music v2" > "$app/Default/Bgm.mp3"
echo "ground v2" > "$app/Default/Ground.mqo"
echo "catch v2" > "$app/Default/Catch.wav"
echo "LumoStudio 0.4 build 2" > "$app/version"
chmod -R a-w "$app"
before=$(installed_sum)
echo "left over" > "$copy/old-part"
run x.lmst
check "new version: supplied file refreshed" grep -qx "style v2" "$copy/LumoStudioHTML/style.css"
check "new version: new file arrives" test -f "$copy/hsp3.exe"
check "new version: old program files go" test ! -e "$copy/old-part" -a ! -e "$copy/LumoStudioHTML/index.html"
check "new version: user's script kept" grep -qx 'mes "hello"' "$copy/Default/hsptmp"
check "new version: user's data kept" grep -qx "model" "$copy/Default/data/Jersey.sig"
check "new version: user's own file of a data file's name kept" grep -qx "my own music" "$copy/Default/Bgm.mp3"
check "new version: user's link of a data file's name kept" test -L "$copy/Default/Catch.wav" -a ! -e "$t/nowhere"
check "new version: a data file the user has not comes" grep -qx "ground v2" "$copy/Default/Ground.mqo"
check "new version: stamp follows" cmp -s "$app/version" "$copy/version"
check "new version: program started" grep -qx "arg=x.lmst" "$RAN_LOG"

# A refresh cut short (no stamp in the copy) is done again.
rm "$copy/version" "$copy/LumoStudio"
run
check "cut-short refresh is redone" test -x "$copy/LumoStudio" -a -f "$copy/version"
check "cut-short refresh keeps Default" test -f "$copy/Default/hsptmp"

check "installed folder never written" test "$(installed_sum)" = "$before"

# Started through a link elsewhere on the PATH, as /usr/bin/lumostudio may be.
mkdir -p "$t/links"; ln -s "$root/bin/lumostudio" "$t/links/lumostudio"
rm -f "$RAN_LOG"
(cd "$t/work dir" && "$t/links/lumostudio")
check "started through a link" grep -qx "exe=$copy/LumoStudio" "$RAN_LOG"

# Without XDG_DATA_HOME, or with a relative one, the copy goes to ~/.local/share.
for value in unset "" relative/data; do
    rm -f "$RAN_LOG"
    if [ "$value" = unset ]; then
        (cd "$t/work dir" && env -u XDG_DATA_HOME HOME="$t/home" "$root/bin/lumostudio")
    else
        (cd "$t/work dir" && XDG_DATA_HOME="$value" HOME="$t/home" "$root/bin/lumostudio")
    fi
    check "XDG_DATA_HOME $value: copy in ~/.local/share" grep -qx "exe=$t/home/.local/share/lumostudio/LumoStudio" "$RAN_LOG"
done
check "relative XDG_DATA_HOME made nothing" test ! -e "$t/work dir/relative"

# No installation: a message and failure, nothing started.
mkdir -p "$t/bare/bin"; cp "$launcher" "$t/bare/bin/lumostudio"
rm -f "$RAN_LOG"
message=$("$t/bare/bin/lumostudio" 2>&1 >/dev/null); status=$?
check "missing installation fails" test $status -ne 0
check "missing installation says so" grep -q "not installed" <<<"$message"

report_checks

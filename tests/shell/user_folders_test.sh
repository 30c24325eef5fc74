#!/bin/bash
# The program as installed: it runs from a read-only program folder through
# the launcher, in a home of its own, and a person starts it, sees the guide
# and compiles and runs the script with F5. The guide's pages and the
# compile's files land in the user's folder, the program folder stays as it
# was, nothing executable lands in the home folder, and WebKit makes no
# folder of its own beside ours.
# Run under Xvfb. Usage: user_folders_test.sh <program folder> <launcher> <artifact folder>
set -u
built=$1
launcher=$2
artifacts=$3
source "$(dirname "$0")/checks.sh"

t=$(mktemp -d)
pid=""
end_program() {
    [ -n "$pid" ] || return 0
    local children
    children=$(ps -o pid= --ppid "$pid" 2>/dev/null)
    kill "$pid" $children 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
}
trap 'end_program; chmod -R u+w "$t"; rm -rf "$t"' EXIT

# Waits for a condition, up to a deadline; the check names what did not happen.
within() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}

# The program folder as the package lays it out, and read-only.
root=$t/root
app=$root/lib/lumostudio
mkdir -p "$root/bin" "$app/LumoStudioHTML" "$app/Default"
cp "$launcher" "$root/bin/lumostudio"
cp -R "$built/LumoStudio" "$built/hsp3.exe" "$built/hspcmp.dll" "$built/LumoStudio.chm" "$built/LumoStudioHelp" "$app/"
cp "$built/LumoStudioHTML/style.css" "$built/LumoStudioHTML/template.html" "$app/LumoStudioHTML/"
cp "$built/Default/Bgm.mp3" "$built/Default/Catch.wav" "$built/Default/Ground.mqo" "$app/Default/"
chmod -R a-w "$app"
installed_sum() { (cd "$app" && find . -exec stat -c '%n %s %Y' {} + | sort); }
before=$(installed_sum)

home=$t/home
mkdir -p "$home" "$t/work"
user=$home/.local/share/lumostudio
(cd "$t/work" && exec env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_CONFIG_HOME \
    -u LUMOSTUDIO_USER_DIR HOME="$home" ASAN_OPTIONS=detect_leaks=0 "$root/bin/lumostudio" \
    >"$t/program.log" 2>&1) &
pid=$!

caption="無題 - LumoStudio for HSP 0.4"
# xdotool cannot read titles outside ASCII; xwininfo can, in a UTF-8 locale.
window() {
    local id
    for id in $(LC_ALL=C.UTF-8 xwininfo -root -children 2>/dev/null | grep -F " \"$caption\": " | awk '{ print $1 }'); do
        if xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then echo "$id"; return; fi
    done
}
shows() { test -n "$(window)"; }
check "the main window shows" within 60 shows || cat "$t/program.log"
check "the guide's first page is written in the user's folder" within 30 test -s "$user/LumoStudioHTML/index.html"
shown=$(window)
if [ -n "$shown" ]; then
    xdotool windowactivate --sync "$shown" 2>/dev/null || xdotool windowfocus --sync "$shown"
    # Where the click goes is the editor's side, away from the guide's links.
    eval "$(xdotool getwindowgeometry --shell "$shown")"
    xdotool mousemove --window "$shown" $((WIDTH * 3 / 4)) $((HEIGHT / 2)) click 1
    xdotool type --delay 40 'mes "hello"'
    xdotool key F5
fi
compiled() { test -s "$user/Default/obj" && grep -q hello "$user/Default/hsptmp"; }
check "F5 compiles in the user's Default folder" within 30 compiled || ls -l "$user/Default"
mkdir -p "$artifacts"
import -window root "$artifacts/user-folders.png" 2>/dev/null
end_program

check "the program folder stays as it was" test "$(installed_sum)" = "$before"
executables=$(find "$home" -type f -perm /111)
check "nothing executable in the home folder: $executables" test -z "$executables"
check "the user's folder holds the pages, Default and WebKit's data only: $(ls "$user" | tr '\n' ' ')" \
    test "$(ls "$user")" = "$(printf 'Default\nLumoStudioHTML\nWebKit')"
check "the pages beside the style sheet and the template" \
    test -f "$user/LumoStudioHTML/style.css" -a -f "$user/LumoStudioHTML/template.html"
check "the game's data in Default" test -f "$user/Default/Bgm.mp3" -a -f "$user/Default/Catch.wav" -a -f "$user/Default/Ground.mqo"
for folder in .local/share .cache; do
    check "no folder of WebKit's named LumoStudio in ~/$folder" test ! -e "$home/$folder/LumoStudio"
done
check "WebKit's cache in our own cache folder" test -d "$home/.cache/lumostudio/WebKit"

report_checks

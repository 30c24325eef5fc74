#!/bin/bash
# Installing: `cmake --install` lays out the read-only program folder, the
# launcher and the desktop registration, and the desktop then opens .lmst
# files with our entry; `cpack` makes a Debian package of the same files.
# The program files go in stripped, the run-time program finds its Japanese
# font through fontconfig, and the package brings such a font along.
# Usage: install_test.sh <build folder>
set -u
build=$1
source "$(dirname "$0")/checks.sh"

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT

# Straight onto a (temporary) system.
prefix=$t/prefix
cmake --install "$build" --prefix "$prefix" >"$t/install.log" 2>&1
check "cmake --install succeeds" test $? -eq 0
app=$prefix/lib/lumostudio
programs="LumoStudio hspcmp.dll hsp3.exe"
for file in $programs LumoStudio.chm LumoStudioHelp/index.html LumoStudioHelp/help.css LumoStudioHTML/style.css LumoStudioHTML/template.html; do
    check "installed: $file" test -f "$app/$file"
done
game_data="Bgm.mp3 Catch.wav Ground.mqo"
check "installed: the game's data and nothing else in Default" \
    test "$(ls "$app/Default")" = "$(printf 'Bgm.mp3\nCatch.wav\nGround.mqo')"
for file in $game_data; do
    check "installed as built: Default/$file" cmp -s "$build/app/Default/$file" "$app/Default/$file"
done
check "no written pages installed" test "$(ls "$app/LumoStudioHTML")" = "$(printf 'style.css\ntemplate.html')"
check "launcher on the PATH" test -x "$prefix/bin/lumostudio"
check "program folder not writable by others" test -z "$(find "$app" -perm /022)"
for size in 16 24 32 48 256; do
    check "icon 128 at $size" cmp -s "$build/resources/preview/icon128_$size.png" \
        "$prefix/share/icons/hicolor/${size}x${size}/apps/lumostudio.png"
    check "icon 129 at $size" cmp -s "$build/resources/preview/icon129_$size.png" \
        "$prefix/share/icons/hicolor/${size}x${size}/mimetypes/application-x-lumostudio.png"
done
entry=io.github.lumostudio.LumoStudio.desktop
check "desktop entry is valid" desktop-file-validate "$prefix/share/applications/$entry"

# Stripped: no symbol table and no debugging sections, while the build's own
# copy keeps them for the sanitizers' reports and the debugger.
stripped() {
    local sections
    sections=$(readelf -SW "$1" 2>/dev/null) && grep -q ' \.text ' <<<"$sections" &&
        ! grep -qE ' \.(symtab|debug_[a-z_]+) ' <<<"$sections"
}
for file in $programs; do
    check "installed stripped: $file" stripped "$app/$file"
    check "the build keeps its symbols: $file" test "$(stripped "$build/app/$file"; echo $?)" -ne 0
done

# The installed run-time program writes Japanese in the font fontconfig
# names, wherever that lives; with no font at all it still runs and draws
# nothing. Text is black on the white window.
iconv -f UTF-8 -t CP932 <<<'mes "日本語の文字"' >"$t/text.hsp"
mkdir -p "$t/own-fonts" "$t/no-fonts"
cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf "$t/own-fonts/gothic.ttf"
fonts_conf() {
    printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
    printf '<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' "$1" "$t/font-cache"
}
fonts_conf "$t/own-fonts" >"$t/own-fonts.conf"
fonts_conf "$t/no-fonts" >"$t/no-fonts.conf"
ink() { awk -v v="$(identify -format '%[fx:minima]' "$1" 2>/dev/null)" 'BEGIN { exit !(v != "" && v < 0.5) }'; }
while IFS='|' read -r fonts conf text; do
    shot=$t/text-${conf:-system}.png
    fonts_env=()
    [ -n "$conf" ] && fonts_env=(FONTCONFIG_FILE="$t/$conf")
    (cd "$t" && env "${fonts_env[@]}" "$app/hsp3.exe" text.hsp --frames 1 --screenshot "$shot")
    check "$fonts: the run-time program runs" test $? -eq 0 -a -s "$shot"
    check "$fonts: text $text" test "$(ink "$shot" && echo drawn || echo "not drawn")" = "$text"
done <<'CASES'
the system's fonts||drawn
only a Japanese font in a folder of our own|own-fonts.conf|drawn
no font at all|no-fonts.conf|not drawn
CASES

# What the desktop makes of it, looking only at this prefix besides the
# system. The file holds a script, as a saved one does, so that no reader
# decides by an empty file's lack of content; each reader of the shared MIME
# database must know the type by the name our lumostudio.xml gives it.
printf 'mes "hello"\r\n' >"$t/game.lmst"
export XDG_DATA_DIRS=$prefix/share:/usr/share XDG_DATA_HOME=$t/no-user-data XDG_CONFIG_HOME=$t/no-user-config
content_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
while IFS='|' read -r reader command; do
    check "a .lmst file is of our type for $reader" test "$($command "$t/game.lmst")" = "application/x-lumostudio"
done <<'READERS'
xdg-mime, what desktop-neutral programs ask|xdg-mime query filetype
mimetype, what xdg-mime asks outside a desktop session|mimetype --brief
GIO, what GTK's file managers and file choosers ask|content_type
READERS
check "our entry opens the type" test "$(xdg-mime query default application/x-lumostudio)" = "$entry"
unset XDG_DATA_DIRS XDG_DATA_HOME XDG_CONFIG_HOME

# The Debian package.
(cd "$build" && cpack -G DEB -B "$t/deb" >"$t/cpack.log" 2>&1)
check "cpack succeeds" test $? -eq 0 || cat "$t/cpack.log"
deb=$(ls "$t"/deb/lumostudio_*.deb 2>/dev/null | head -1)
check "package made" test -n "$deb"
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/lumostudio ./usr/lib/lumostudio/LumoStudio ./usr/lib/lumostudio/hspcmp.dll \
            ./usr/lib/lumostudio/hsp3.exe ./usr/lib/lumostudio/LumoStudio.chm ./usr/lib/lumostudio/LumoStudioHelp/index.html \
            ./usr/lib/lumostudio/LumoStudioHTML/style.css \
            ./usr/lib/lumostudio/LumoStudioHTML/template.html ./usr/lib/lumostudio/Default/ \
            ./usr/lib/lumostudio/Default/Bgm.mp3 ./usr/lib/lumostudio/Default/Catch.wav ./usr/lib/lumostudio/Default/Ground.mqo \
            ./usr/share/applications/$entry \
            ./usr/share/metainfo/io.github.lumostudio.LumoStudio.metainfo.xml \
            ./usr/share/doc/lumostudio/copyright ./usr/share/doc/lumostudio/changelog.gz \
            ./usr/share/man/man1/lumostudio.1.gz ./usr/share/man/ja/man1/lumostudio.1.gz \
            ./usr/share/mime/packages/lumostudio.xml ./usr/share/icons/hicolor/48x48/apps/lumostudio.png \
            ./usr/share/icons/hicolor/48x48/mimetypes/application-x-lumostudio.png; do
    check "package holds $path" grep -q " $path\$" <<<"$contents"
done
check "launcher executable in the package" grep -q '^-rwxr-xr-x root/root .* ./usr/bin/lumostudio$' <<<"$contents"
check "everything owned by root" test -z "$(awk '$2 != "root/root"' <<<"$contents")"
check "nothing writable by others" test -z "$(awk 'substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' <<<"$contents")"
check "the desktop's caches are no part of the package" test -z "$(grep -E 'mime/mime.cache|mimeinfo.cache|icon-theme.cache' <<<"$contents")"
check "package version" test "$(dpkg-deb -f "$deb" Version)" = "0.4"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in xdg-utils shared-mime-info libwxgtk3.2 libwebkit2gtk-4.0 libfontconfig1 libmpg123-0 libpng16-16 libjpeg62-turbo \
              "fonts-ipafont-gothic | fonts-japanese-gothic"; do
    check "depends on $needed" grep -qF "$needed" <<<"$depends"
done
dpkg-deb -x "$deb" "$t/unpacked"
for file in $programs; do
    check "packed stripped: $file" stripped "$t/unpacked/usr/lib/lumostudio/$file"
done

report_checks

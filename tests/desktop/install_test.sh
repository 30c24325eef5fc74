#!/bin/bash
# Installing: `cmake --install` lays out the read-only program folder, the
# launcher and the desktop registration, and the desktop then opens .lmst
# files with our entry; `cpack` makes a Debian package of the same files.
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
for file in LumoStudio hspcmp.dll LumoStudio.chm LumoStudioHTML/style.css LumoStudioHTML/template.html version; do
    check "installed: $file" test -f "$app/$file"
done
check "installed: empty Default" test -d "$app/Default" -a -z "$(ls -A "$app/Default")"
check "no written pages installed" test "$(ls "$app/LumoStudioHTML")" = "$(printf 'style.css\ntemplate.html')"
check "launcher on the PATH" test -x "$prefix/bin/lumostudio"
check "program folder not writable by others" test -z "$(find "$app" -perm /022)"
check "stamp names the version" grep -qx "LumoStudio 0.4" <(head -1 "$app/version")
for size in 16 24 32 48 256; do
    check "icon 128 at $size" cmp -s "$build/resources/preview/icon128_$size.png" \
        "$prefix/share/icons/hicolor/${size}x${size}/apps/lumostudio.png"
    check "icon 129 at $size" cmp -s "$build/resources/preview/icon129_$size.png" \
        "$prefix/share/icons/hicolor/${size}x${size}/mimetypes/application-x-lumostudio.png"
done
if command -v desktop-file-validate >/dev/null; then
    check "desktop entry is valid" desktop-file-validate "$prefix/share/applications/lumostudio.desktop"
fi

# What the desktop makes of it, looking only at this prefix besides the system.
touch "$t/game.lmst"
export XDG_DATA_DIRS=$prefix/share:/usr/share XDG_DATA_HOME=$t/no-user-data XDG_CONFIG_HOME=$t/no-user-config
check "a .lmst file is of our type" test "$(xdg-mime query filetype "$t/game.lmst")" = "application/x-lumostudio"
check "our entry opens the type" test "$(xdg-mime query default application/x-lumostudio)" = "lumostudio.desktop"
unset XDG_DATA_DIRS XDG_DATA_HOME XDG_CONFIG_HOME

# The Debian package.
(cd "$build" && cpack -G DEB -B "$t/deb" >"$t/cpack.log" 2>&1)
check "cpack succeeds" test $? -eq 0 || cat "$t/cpack.log"
deb=$(ls "$t"/deb/lumostudio_*.deb 2>/dev/null | head -1)
check "package made" test -n "$deb"
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/lumostudio ./usr/lib/lumostudio/LumoStudio ./usr/lib/lumostudio/hspcmp.dll \
            ./usr/lib/lumostudio/LumoStudio.chm ./usr/lib/lumostudio/LumoStudioHTML/style.css \
            ./usr/lib/lumostudio/LumoStudioHTML/template.html ./usr/lib/lumostudio/Default/ \
            ./usr/lib/lumostudio/version ./usr/share/applications/lumostudio.desktop \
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
for needed in xdg-utils shared-mime-info libwxgtk3.2 libwebkit2gtk-4.0; do
    check "depends on $needed" grep -q "$needed" <<<"$depends"
done

report_checks

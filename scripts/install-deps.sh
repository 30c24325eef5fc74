#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Safe to run again: it installs only what is missing and does nothing
# when everything is present.
set -euo pipefail

# Every outside program the build, the tests and the scripts start comes
# from a package named here, even where another one already pulls it in:
# installing goes without recommended packages. What the base system always
# has (coreutils, diffutils, findutils, grep, sed, mawk, iconv, dpkg-deb) is
# not named.
packages=(
  build-essential dpkg-dev binutils cmake pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libwebkit2gtk-4.0-dev
  libasound2-dev libx11-dev libfreetype-dev libfontconfig-dev
  # The guided game's music: encoded at build time, decoded by the run-time program.
  libmp3lame-dev libmpg123-dev
  # Pictures the run-time program reads (picload).
  libpng-dev libjpeg62-turbo-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils xdotool xclip imagemagick
  # The order of a durable write's system calls; a window test run as
  # another user than root.
  strace util-linux
  fonts-ipafont-gothic fonts-ipafont-mincho
  chromium
  fp-utils xchm libchm-bin
  # The desktop's side of installing: its file type and entry databases,
  # and the tools that read them as a desktop does (mimetype is what
  # xdg-mime asks outside a desktop session; without it xdg-mime guesses
  # from the file's content instead of its name).
  xdg-utils shared-mime-info desktop-file-utils gtk-update-icon-cache
  libfile-mimeinfo-perl libglib2.0-bin
  # cpack asks file which packed files are programs, to take the libraries
  # they need into the package's dependencies.
  file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

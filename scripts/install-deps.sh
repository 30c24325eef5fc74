#!/usr/bin/env bash
# Installs the Debian packages of the lists named (run, test), through
# apt-get, with sudo when not run as root. Safe to run again: it installs
# only what is missing and does nothing when everything is present.
#   install-deps.sh run        what building and running need
#   install-deps.sh run test   and what only the tests need
set -euo pipefail
here=$(dirname "$0")

packages=()
for list in "$@"; do
  while read -r line; do
    line=${line%%#*}
    [ -n "${line// }" ] && packages+=($line)
  done <"$here/packages-$list.txt"
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run this again." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

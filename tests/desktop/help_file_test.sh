#!/bin/bash
# The help file built beside the program holds every page as written, and
# its contents list in code page 932, the code page CHM viewers read a
# Japanese help file's contents in.
# Usage: help_file_test.sh <LumoStudio.chm> <help source folder>
set -u
chm=$1
sources=$2
source "$(dirname "$0")/checks.sh"

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT

check "help file is beside the program" test -s "$chm"
listing=$(enum_chmLib "$chm")
pages=$(sed -n 's/^\([a-z]*\.html\)$/\1/p' "$sources/LumoStudio.hhp")
check "project names the pages" test "$(wc -w <<<"$pages")" -ge 8
for page in $pages help.css; do
    check "listed: /$page" grep -q "[[:space:]]/$page\$" <<<"$listing"
done

extract_chmLib "$chm" "$t/out" >/dev/null
for page in $pages help.css; do
    check "stored as written: $page" cmp -s "$sources/pages/$page" "$t/out/$page"
done
for page in $pages; do
    check "declares UTF-8: $page" grep -qi 'charset=UTF-8' "$t/out/$page"
    check "contents list links $page" grep -q "value=\"$page\"" "$sources/toc.hhc"
done
check "contents list in code page 932" cmp -s <(iconv -f CP932 -t UTF-8 "$t/out/toc.hhc") "$sources/toc.hhc"
check "contents list is not left in UTF-8" test "$(cmp -s "$t/out/toc.hhc" "$sources/toc.hhc"; echo $?)" -ne 0

# Each page a beginner may look for, by the words it must hold.
for wanted in "trouble.html:コンパイルに失敗しました（コンパイラからのメッセージはありません）。" \
              "trouble.html:が見つからないか、読み込めませんでした。" \
              "trouble.html:ゲームを動かす HSP の実行プログラムが見つからないか、起動できませんでした。" \
              "trouble.html:クリップボードが開けません" "trouble.html:/Default/hsptmp.exe」を作成しました" \
              "arrows.html:赤" "arrows.html:緑" "arrows.html:青" "menus.html:カメラの機能" \
              "menus.html:サウンドの機能" "menus.html:地面背景オブジェクトの機能" \
              "run.html:コンパイル・実行" "executable.html:実行ファイル自動作成" "copypaste.html:貼り付け"; do
    check "${wanted%%:*} speaks of ${wanted#*:}" grep -qF "${wanted#*:}" "$t/out/${wanted%%:*}"
done

report_checks

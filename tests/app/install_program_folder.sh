#!/usr/bin/env bash
# Installs the program into a fresh folder, as a user would into a folder of their choice, with
# the desktop entry, icon and metainfo into a scratch XDG data folder; validates the installed
# desktop entry and metainfo; installs again over a changed data file and sees it kept.
#   install_program_folder.sh BUILD_FOLDER
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/まなぽん"
export MANAPON_XDG_DATA_HOME="$work/xdg"
id="jp.kobatoapri.manapon"

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in manapon manasettei.dat k5siyou.dat kanji25.dat hyosi.svg; do
    [ -e "$prefix/$f" ] || { echo "FAIL: $f is not in the installed program folder"; exit 1; }
done
for f in "applications/$id.desktop" "metainfo/$id.metainfo.xml" \
         "icons/hicolor/scalable/apps/$id.svg" "icons/hicolor/48x48/apps/$id.png" \
         "icons/hicolor/256x256/apps/$id.png"; do
    [ -s "$MANAPON_XDG_DATA_HOME/$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done
desktop-file-validate "$MANAPON_XDG_DATA_HOME/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$MANAPON_XDG_DATA_HOME/metainfo/$id.metainfo.xml" >/dev/null
grep -qx "Exec=$prefix/manapon" "$MANAPON_XDG_DATA_HOME/applications/$id.desktop" \
    || { echo "FAIL: the desktop entry does not start the installed program"; exit 1; }
file "$MANAPON_XDG_DATA_HOME/icons/hicolor/48x48/apps/$id.png" | grep -q '48 x 48' \
    || { echo "FAIL: the small icon is not 48 pixels"; exit 1; }

printf '1\r\n"たろう"\r\n"26/12/20"\r\n"５年"\r\n"よむ,あ"\r\n"10点"\r\n' > "$prefix/kanji25.dat"
cmake --install "$build" --prefix "$prefix" >/dev/null
grep -q 'たろう' "$prefix/kanji25.dat" || { echo "FAIL: installing again overwrote results"; exit 1; }
echo "PASS: installed, validated, and installed again without losing data"

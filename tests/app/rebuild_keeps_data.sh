#!/usr/bin/env bash
# Assembling the program folder again keeps every data file a user has changed, and brings
# back one that is missing.
#   rebuild_keeps_data.sh SOURCE_ROOT
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$root/data"
keep="$data/manasettei.dat;$data/k5siyou.dat;$data/kanji25.dat"
assemble() { cmake -DDEST="$work" "-DKEEP=$keep" "-DASSETS=$data/hyosi.svg" -P "$root/cmake/install_data.cmake"; }

assemble
cmp "$work/manasettei.dat" "$data/manasettei.dat"
printf '1\r\n"たろう"\r\n' > "$work/kanji25.dat"
printf '"/home/x","Klee One",#TRUE#,#FALSE#\r\n' > "$work/manasettei.dat"
rm "$work/k5siyou.dat"
assemble
grep -q 'たろう' "$work/kanji25.dat" || { echo "FAIL: results were overwritten"; exit 1; }
grep -q '/home/x' "$work/manasettei.dat" || { echo "FAIL: settings were overwritten"; exit 1; }
cmp "$work/k5siyou.dat" "$data/k5siyou.dat" || { echo "FAIL: a missing file was not restored"; exit 1; }
echo "PASS: changed data files kept, missing one restored"

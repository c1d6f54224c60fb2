#!/usr/bin/env bash
# The real program, started from a copy of the assembled program folder on its own X server with
# the results table in use and one record: the print libraries are not loaded while the title
# screen is shown; "いんさつ" of the results table loads them with the print module beside the
# executable and opens the print dialog, which Escape cancels; then the program ends cleanly.
#   real_printing.sh PROGRAM_FOLDER
set -euo pipefail
source "$(dirname "$0")/../support/xvfb_session.sh" "$1" 1024x768x24
source "$(dirname "$0")/../support/title_keys.sh"
export LC_ALL=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME/kobatoapri"
printf '[password]\nseiseki_siyou=True\n' >"$XDG_CONFIG_HOME/kobatoapri/kobatoapri.conf"
printf '1\r\n"たろう"\r\n"26/12/20"\r\n"５年"\r\n"よむ,あ"\r\n"10点"\r\n' \
    | iconv -f UTF-8 -t CP932 >"$work/program/kanji25.dat"
fail() { echo "FAIL: $*"; tail -20 "$work/out.log" 2>/dev/null; exit 1; }
# Whether the running program has a library whose file name holds $1 mapped.
loaded() { grep -q -- "$1" "/proc/$app_pid/maps"; }

"$work/program/manapon" >"$work/out.log" 2>&1 &
app_pid=$!
title="$(wait_for 'まなぽん。　５年　Ver 1.31')"
sleep 0.5
loaded libQt6Widgets || fail "the program's libraries cannot be seen"
loaded libQt6PrintSupport && fail "the print libraries are loaded before anything is printed"
loaded libmanapon_print && fail "the print module is loaded before anything is printed"
echo "PASS: the title screen is shown without the print libraries"

# "成績を見る" (the title screen at 1024 x 768 scales by 1.28 below a menu bar of about 17 pixels),
# then Ctrl+P for "いんさつ". A busy machine may lose a key before the window has the focus: the
# key is given again after Escape has closed whatever it opened.
xdotool mousemove 864 625 click 1
table="$(wait_for 'まなぽん　５ねん　せいせきだよ')"
opened=""
for _ in 1 2 3; do
    xdotool windowfocus --sync "$table"
    sleep 0.5
    xdotool key ctrl+p
    for _ in $(seq 50); do
        if xdotool search --onlyvisible --name '^印刷$' >/dev/null 2>&1; then
            opened=yes
            break 2
        fi
        sleep 0.2
    done
    xdotool key Escape
    sleep 0.5
done
[ -n "$opened" ] || fail "no print dialog"
loaded libQt6PrintSupport || fail "the print dialog is shown without the print libraries"
loaded "$work/program/libmanapon_print.so" || fail "the print module beside the executable is not loaded"
echo "PASS: いんさつ loads the print module beside the executable and opens the print dialog"

sleep 0.3
xdotool key Escape
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^印刷$' >/dev/null 2>&1 || break
    sleep 0.2
done
xdotool search --onlyvisible --name '^印刷$' >/dev/null 2>&1 && fail "Escape did not cancel the print dialog"
# Cancelled is neither a failure nor a print: no message box, the table stays.
sleep 0.5
xdotool search --onlyvisible --name '^いんさつ$' >/dev/null 2>&1 && fail "a message was shown"
wait_for 'まなぽん　５ねん　せいせきだよ' >/dev/null
echo "PASS: Escape cancels the print dialog; the table stays, with no message"

xdotool windowfocus --sync "$table"
xdotool key ctrl+x # "おわる" closes the table
sleep 0.5
end_program "$title"
if grep -E -q 'Sanitizer|runtime error' "$work/out.log"; then fail "sanitizer report"; fi
echo "PASS: the program ended cleanly"

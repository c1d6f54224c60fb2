#!/usr/bin/env bash
# The real program, started from a copy of the assembled program folder on its own 1024 x 768
# X server with the results table in use, played with the mouse and keyboard as a child would:
# a reading drill and a writing drill from the title screen to the score screen, checking the
# shared results file after each, then "おわりにする"; under the system locale given
# (C.UTF-8 when none is).
#   real_roads.sh PROGRAM_FOLDER [LOCALE]
set -euo pipefail
source "$(dirname "$0")/../support/xvfb_session.sh" "$1" 1024x768x24
export LC_ALL="${2:-C.UTF-8}"
mkdir -p "$XDG_CONFIG_HOME/kobatoapri"
printf '[password]\nseiseki_siyou=True\n' > "$XDG_CONFIG_HOME/kobatoapri/kobatoapri.conf"
fail() { echo "FAIL: $*"; tail -20 "$work/out.log" 2>/dev/null; exit 1; }

wait_for() { # a visible window whose caption is $1
    timeout 30 xdotool search --sync --onlyvisible --name "$1" >/dev/null || fail "no window '$1'"
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
results() { iconv -f CP932 -t UTF-8 "$work/program/kanji25.dat"; }

"$work/program/manapon" >"$work/out.log" 2>&1 &
app_pid=$!
wait_for 'まなぽん。　５年　Ver 1.31'
sleep 0.5

# The title screen at 1024 x 768 scales by 1.28 below a menu bar of about 17 pixels: the first
# problem set of the list, then Enter for the start button.
click 250 168
xdotool key Return
wait_for 'ことぽん　５年'
sleep 0.5
# Each check holds the answer on screen for one second and ignores input meanwhile; wait well
# past it, so that a slow machine never loses an answer.
for _ in $(seq 10); do
    xdotool type --delay 30 'あ'
    xdotool key Return
    sleep 2.2
done
wait_for 'まなぽん　５年　得点'
sleep 0.5
[ "$(results | head -n 1 | tr -d '\r')" = "1" ] || fail "the reading run was not recorded"
results | grep -q '"よむ,5年の漢字01"' || fail "the reading record has the wrong content"
echo "PASS: reading drill recorded on the score screen"

# "ちがうもんだいをする", then "かきかた" and the first set again.
click 871 669
wait_for 'まなぽん。　５年　Ver 1.31'
sleep 0.5
click 96 113
click 250 168
xdotool key Return
wait_for 'ふでぽん'
sleep 0.5
for _ in $(seq 10); do
    xdotool mousemove 600 300 mousedown 1 mousemove 650 350 mousemove 700 420 mouseup 1
    sleep 0.1
    click 202 639 # たしかめ
    click 368 639 # ○
    click 781 639 # つぎ
done
sleep 0.5
xdotool key Escape # "今までの答えを見ますか": no
wait_for 'まなぽん　５年　得点'
sleep 0.5
[ "$(results | head -n 1 | tr -d '\r')" = "2" ] || fail "the writing run was not recorded"
results | tail -n 2 | tr -d '\r' | tr '\n' ' ' | grep -q '"かく,5年の漢字01" "100点"' \
    || fail "the writing record is wrong: $(results | tail -n 2)"
echo "PASS: writing drill with ten ○ recorded as 100 points"
# The points are drawn in the bold face of the gothic under every locale, never in the
# proportional gothic's bold, whose wider digits the score label cuts.
grep -q '/BIZUDGothic-Bold\.ttf$' "/proc/$app_pid/maps" \
    || fail "the bold gothic is not drawn in BIZ UDGothic Bold"
echo "PASS: the score screen draws its bold gothic in BIZ UDGothic Bold"

click 871 707 # おわりにする
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "おわりにする did not end the program"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
if grep -E -q 'Sanitizer|runtime error' "$work/out.log"; then fail "sanitizer report"; fi
echo "PASS: おわりにする ended the program cleanly"

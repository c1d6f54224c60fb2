#!/usr/bin/env bash
# Starts the real program from a copy of the assembled program folder on its own X server,
# sees the title window appear filling the screen at a size the window manager cannot change,
# then ends it with Ctrl+X and checks that it ended cleanly (no sanitizer report).
#   real_program_starts.sh PROGRAM_FOLDER
set -euo pipefail
source "$(dirname "$0")/../support/xvfb_session.sh" "$1" 1024x768x24

"$work/program/manapon" >"$work/out.log" 2>&1 &
app_pid=$!

window="$(timeout 30 xdotool search --sync --onlyvisible --name 'まなぽん。　５年　Ver 1.31' | head -n 1)"
if [ -z "$window" ]; then
    echo "FAIL: the title window did not appear"; cat "$work/out.log"; exit 1
fi
geometry="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
if [ "$geometry" != "1024x768" ]; then
    echo "FAIL: the title window is $geometry, not the screen's 1024x768"; exit 1
fi
echo "PASS: title window $window appeared at $geometry"
# A fixed border: the window tells the window manager that its one size is the screen's.
hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
if ! grep -q 'minimum size: 1024 by 768' <<<"$hints" ||
    ! grep -q 'maximum size: 1024 by 768' <<<"$hints"; then
    echo "FAIL: the title window can be resized:"; echo "$hints"; exit 1
fi
echo "PASS: the title window's size is fixed"

xdotool windowfocus --sync "$window"
xdotool key ctrl+x
status=0
for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: Ctrl+X did not end the program"; exit 1
fi
wait "$app_pid" || status=$?
app_pid=""
if [ "$status" -ne 0 ] || grep -E -q 'Sanitizer|runtime error' "$work/out.log"; then
    echo "FAIL: the program ended with status $status"; cat "$work/out.log"; exit 1
fi
echo "PASS: Ctrl+X ended the program cleanly"

#!/usr/bin/env bash
# The problem-set editor of the real program under a real Japanese input method: ibus with
# Mozc switched on in hiragana mode, as a teacher's desktop has it. Ten problems are typed from
# the keyboard, the sentence and the answer composed by Mozc, the position and length as plain
# digits with Tab between the boxes; the saved set must hold every position and length typed.
# Skips (exit 77) where ibus or Mozc is missing.
#   real_input_method.sh PROGRAM_FOLDER
set -euo pipefail
skip() { echo "SKIP: $*"; exit 77; }
for tool in ibus-daemon ibus dbus-daemon Xvfb xdotool iconv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] || skip "ibus-mozc is not installed"

# The test runs in a process namespace of its own, with its own /proc (where Mozc looks up the
# server it talks to), so that every process it started, Mozc's server included, ends with it.
# It is not the namespace's first process: ibus-daemon takes a parent of process id 1 for a
# sign that its session has ended. Mozc refuses to run as root: root runs the test as nobody.
if [ -z "${MANAPON_IM_NAMESPACE:-}" ]; then
    command -v unshare >/dev/null || skip "unshare is not installed"
    namespace=(unshare --pid --fork --mount-proc --kill-child)
    if [ "$(id -u)" -eq 0 ]; then
        command -v setpriv >/dev/null || skip "setpriv is not installed"
        user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    else
        namespace=(unshare --user --map-current-user --pid --fork --mount-proc --kill-child)
        user=()
    fi
    "${namespace[@]}" true 2>/dev/null || skip "no process namespace can be made here"
    exec "${namespace[@]}" "${user[@]}" env MANAPON_IM_NAMESPACE=1 \
        bash -c 'bash "$0" "$@"; status=$?; exit $status' "$0" "$@"
fi
[ "$(id -u)" -ne 0 ] || skip "Mozc does not run as root"

source "$(dirname "$0")/../support/xvfb_session.sh" "$1" 1024x768x24
export LC_ALL=C.UTF-8 QT_IM_MODULE=ibus XDG_CACHE_HOME="$work/cache"
dbus_pid=""
ibus_pid=""
end_session() {
    [ -n "$ibus_pid" ] && kill "$ibus_pid" 2>/dev/null || true
    [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null || true
    cleanup
}
trap end_session EXIT
fail() { echo "FAIL: $*"; tail -20 "$work/out.log" 2>/dev/null; exit 1; }

# Mozc starts in hiragana mode, not in direct input.
mkdir -p "$XDG_CONFIG_HOME/mozc"
cat >"$XDG_CONFIG_HOME/mozc/ibus_config.textproto" <<'CONFIG'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
CONFIG

dbus-daemon --session --nofork --print-address=3 3>"$work/dbus" &
dbus_pid=$!
for _ in $(seq 100); do [ -s "$work/dbus" ] && break; sleep 0.1; done
[ -s "$work/dbus" ] || skip "no D-Bus session bus"
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/dbus")"
export DBUS_SESSION_BUS_ADDRESS

ibus-daemon --panel=disable --verbose >"$work/ibus.log" 2>&1 &
ibus_pid=$!
for _ in $(seq 100); do
    ibus list-engine 2>/dev/null | grep -q mozc-jp && break
    sleep 0.1
done
ibus list-engine 2>/dev/null | grep -q mozc-jp || skip "ibus does not offer Mozc"
# The first start of the engine can take longer than ibus waits for it.
for _ in $(seq 10); do
    ibus engine mozc-jp 2>/dev/null || true
    [ "$(ibus engine 2>/dev/null)" = "mozc-jp" ] && break
    sleep 1
done
[ "$(ibus engine 2>/dev/null)" = "mozc-jp" ] || skip "ibus cannot switch to Mozc"

wait_for() { # a visible window whose caption is $1; prints its id
    timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
key() { xdotool key --delay 60 "$@"; sleep 0.2; }
typed() { xdotool type --delay 60 "$1"; sleep 0.2; }

"$work/program/manapon" >"$work/out.log" 2>&1 &
app_pid=$!
title="$(wait_for 'まなぽん。　５年　Ver 1.31')"
[ -n "$title" ] || fail "the title window did not appear"
sleep 0.5
# "問題をつくる": the title screen at 1024 x 768 scales by 1.28 below its menu bar.
xdotool mousemove 864 540 click 1
editor="$(wait_for '問題を作る')"
[ -n "$editor" ] || fail "the editor did not open"
xdotool windowfocus --sync "$editor"
sleep 0.5

for k in 0 1 2 3 4 5 6 7 8 9; do
    position=$(((k % 9) + 1))
    length=$(((k % 3) + 1))
    typed kawa; key Return   # Mozc composes かわ; Enter commits it
    key Tab
    typed kawa; key Return
    key Tab
    typed "$position"; key Tab
    typed "$length"; key Return  # Enter in the length box goes on to the next problem
done

# "保存する", then the save dialog with Mozc switched off for the file name.
eval "$(xdotool getwindowgeometry --shell "$editor")"
menu=$((HEIGHT - 233))
xdotool mousemove $((X + 316)) $((Y + menu + 208)) click 1
sleep 1.5
ibus engine xkb:us::eng
typed imetest; key Return
for _ in $(seq 50); do [ -s "$work/program/imetest.ka5" ] && break; sleep 0.1; done
[ -s "$work/program/imetest.ka5" ] || fail "the set was not saved"

saved="$(iconv -f CP932 -t UTF-8 "$work/program/imetest.ka5" | tr -d '\r')"
expected="9"
for k in 0 1 2 3 4 5 6 7 8 9; do
    expected+=$'\n'"\"かわ\",\"かわ\",$(((k % 9) + 1)),$(((k % 3) + 1))"
done
[ "$saved" = "$expected" ] || fail "the saved set differs:"$'\n'"$saved"
if grep -E -q 'Sanitizer|runtime error' "$work/out.log"; then fail "sanitizer report"; fi
echo "PASS: ten problems typed with Mozc on saved with every position and length"

#!/usr/bin/env bash
# Runs a command on an X server of its own (the xcb platform) under the window manager named,
# "openbox", or "none" for the bare server; the command sees it in MANAPON_WINDOW_MANAGER.
# Both are ended, by their own process ids, when the command ends. Exits 77 (skipped) when
# Xvfb, xprop or the window manager is not installed.
#   on_window_manager.sh SCREEN WINDOW_MANAGER COMMAND [ARGUMENTS...]   (SCREEN e.g. 1024x768x24)
set -euo pipefail
screen="$1"
manager="$2"
shift 2
for tool in Xvfb xprop xdotool $([ "$manager" = none ] || echo "$manager"); do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps --test installs it)"
        exit 77
    fi
done
work="$(mktemp -d)"
xvfb_pid=""
manager_pid=""
cleanup() {
    [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: the X server did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run"
export MANAPON_WINDOW_MANAGER="$manager"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
if [ "$manager" != none ]; then
    # Its own home, so that nothing of the user's configuration is read or written.
    HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
        "$manager" --sm-disable >"$work/manager.log" 2>&1 &
    manager_pid=$!
    # Ready once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
        { echo "FAIL: $manager did not start"; cat "$work/manager.log"; exit 1; }
fi
"$@"

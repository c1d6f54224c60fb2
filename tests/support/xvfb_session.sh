# Sourced by the tests that start the real program: a temporary work folder with a copy of the
# program folder, a private home and configuration, and an X server of its own. Everything it
# started is ended, and the folder removed, when the test exits.
#   source xvfb_session.sh PROGRAM_FOLDER SCREEN (e.g. 1024x768x24)
# A PROGRAM_FOLDER of "-" copies none (for a program installed on the machine).
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

[ "$1" = "-" ] || cp -r "$1" "$work/program"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# -noreset: a server that resets when its last client leaves drops a program connecting in
# that moment, as when a test starts the program again right after the last run ended.

if [ -n "${MANAPON_IM_NAMESPACE:-}" ]; then
    # In a process namespace of its own, Xvfb cannot see the other servers' processes, takes
    # their display locks for stale and would take their displays over: a free display far
    # above the ones the other tests count up to is named instead.
    display=""
    for _ in $(seq 50); do
        n=$((RANDOM % 5000 + 4000))
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display="$n"; break; fi
    done
    Xvfb ":$display" -screen 0 "$2" -nolisten tcp -noreset 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
    [ -S "/tmp/.X11-unix/X$display" ] && echo "$display" >"$work/display"
else
    Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
fi
export DISPLAY=":$(cat "$work/display")"

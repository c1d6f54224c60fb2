# Sourced after xvfb_session.sh by the tests that drive the real program's title screen from
# the keyboard. The sourcing script defines fail().

# Waits for a visible window whose caption is $1 and prints its id. A search that meets a
# window closing at that moment fails with an X error; it is simply made again.
wait_for() {
    local deadline=$((SECONDS + 30)) found
    until found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" && [ -n "$found" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no window '$1'" >&2
        sleep 0.2
    done
    echo "$found"
}

# Starts the command given, opens "フォントの変更" from the keyboard, cancels the font dialog
# (which rewrites "manasettei.dat" with the same values) and ends the program with Ctrl+X.
# $work/before is touched just before the start, for finding the files written since.
change_font() {
    touch "$work/before"
    sleep 1.1 # file times are compared to the second
    "$@" >"$work/out.log" 2>&1 &
    app_pid=$!
    local title
    title="$(wait_for 'まなぽん。　５年　Ver 1.31')"
    # A busy machine may lose a key before the window has the focus: the menu is tried again
    # after Escape has closed whatever it opened.
    local opened=""
    for _ in 1 2 3; do
        xdotool windowfocus --sync "$title"
        sleep 0.5
        xdotool key alt
        sleep 0.3
        xdotool key Right Right Down Down Return
        for _ in $(seq 50); do
            if xdotool search --onlyvisible --name 'フォントの選択' >/dev/null 2>&1; then
                opened=yes
                break 2
            fi
            sleep 0.2
        done
        xdotool key Escape Escape
        sleep 0.5
    done
    [ -n "$opened" ] || fail "no font dialog"
    sleep 0.3
    xdotool key Escape
    sleep 0.5
    xdotool windowfocus --sync "$title"
    xdotool key ctrl+x
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+X did not end the program"
    wait "$app_pid" || fail "the program ended with status $?"
    app_pid=""
    if grep -E -q 'Sanitizer|runtime error' "$work/out.log"; then fail "sanitizer report"; fi
}

# Ends the program started as $app_pid with Ctrl+X on its title screen, the window $1, and
# checks that it ended cleanly.
end_program() {
    xdotool windowfocus --sync "$1"
    xdotool key ctrl+x
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+X did not end the program"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

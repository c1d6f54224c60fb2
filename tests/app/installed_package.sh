#!/usr/bin/env bash
# Run as root inside a throwaway root by debian_package.sh: installs the package with apt-get,
# starts the installed program as an unprivileged user on its own X server, plays a reading
# drill to the score screen with the results table in use, and finds the record in that user's
# ~/.local/share/manapon/kanji25.dat; shares a class folder between two children; then purges
# the package and sees the user's data kept, no file of the package left and the packages as
# they were.
#   installed_package.sh SOURCE_ROOT PACKAGE.deb
set -euo pipefail
root="$1"
deb="$2"
id="jp.kobatoapri.manapon"
user_id=65534 # nobody
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
apt=(apt-get -q -o DPkg::Lock::Timeout=300)

# Everything the package needs is there already, so that removing it leaves the packages as
# they were.
packages_before="$(dpkg-query -W -f='${Package} ${Status}\n' | sort)"
would_install="$("${apt[@]}" install -s "$deb" | sed -n 's/^Inst \([^ ]*\).*/\1/p' | tr '\n' ' ')"
if [ "$would_install" != "manapon " ]; then
    echo "FAIL: installing the package would also install: $would_install"
    echo "      (scripts/install-deps should install what the package depends on)"
    exit 1
fi
# The package's own files and links, for seeing them all gone after the purge.
mapfile -t shipped < <(dpkg-deb -c "$deb" | sed -n 's/^[-lh][^ ]* .* \.\(\/[^ ]*\).*$/\1/p')
[ "${#shipped[@]}" -gt 0 ] || { echo "FAIL: no files listed in $deb"; exit 1; }

source "$root/tests/support/xvfb_session.sh" - 1024x768x24
source "$root/tests/support/title_keys.sh"
fail() { echo "FAIL: $*"; tail -20 "$work/out.log" 2>/dev/null; exit 1; }

"${apt[@]}" install -y "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install failed"; }
echo "PASS: installed with apt-get; the package's files:"
dpkg-query -L manapon | sort | sed 's/^/    /'
for path in "${shipped[@]}"; do
    [ -e "$path" ] || [ -L "$path" ] || fail "$path was not installed"
done
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "/usr/share/metainfo/$id.metainfo.xml" >/dev/null
grep -qx 'Exec=/usr/bin/manapon' "/usr/share/applications/$id.desktop" || fail "Exec is wrong"
echo "PASS: the installed desktop entry and metainfo validate"

# The child's account: a home of its own with the results table in use.
home="$work/home"
chmod 755 "$work"
mkdir -p "$home/.config/kobatoapri" "$home/run"
printf '[password]\nseiseki_siyou=True\n' >"$home/.config/kobatoapri/kobatoapri.conf"
chown -R "$user_id:$user_id" "$home"
chmod 700 "$home/run"
# The installed program as the user $1 in the groups $2, with a home of $3 and any more
# variables given.
as_user() {
    local uid="$1" groups="$2" user_home="$3"
    shift 3
    setpriv --reuid="$uid" --regid="$uid" --groups="$groups" \
        env -i HOME="$user_home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$user_home/run" \
        LANG=C.UTF-8 PATH=/usr/bin:/bin "$@" /usr/bin/manapon
}
as_user "$user_id" "$user_id" "$home" >"$work/out.log" 2>&1 &
app_pid=$!

click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
wait_for 'まなぽん。　５年　Ver 1.31' >/dev/null
sleep 0.5
[ "$(stat -c %u "$home/.local/share/manapon/kanji25.dat")" = "$user_id" ] \
    || fail "the user's program folder was not made for the user"
# The first installed set of the title screen's list, then Enter for the start button; each
# answer is held on screen for a second, as in the road test.
click 250 168
xdotool key Return
wait_for 'ことぽん　５年' >/dev/null
sleep 0.5
for _ in $(seq 10); do
    xdotool type --delay 30 'あ'
    xdotool key Return
    sleep 2.2
done
wait_for 'まなぽん　５年　得点' >/dev/null
sleep 0.5
results="$home/.local/share/manapon/kanji25.dat"
record="$(iconv -f CP932 -t UTF-8 "$results" | tr -d '\r')"
[ "$(head -n 1 <<<"$record")" = "1" ] || fail "no record in the user's results: $record"
grep -qx '"よむ,5年の漢字01"' <<<"$record" || fail "the record is wrong: $record"
[ "$(stat -c %u "$results")" = "$user_id" ] || fail "the results file is not the user's"
echo "PASS: the reading drill is recorded in the user's ~/.local/share/manapon/kanji25.dat"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# A class sharing one folder, as the README sets it up: a group, a setgid folder the group can
# write. Two children of the class each save the settings file; the second replaces the
# first's file, and the files the program made are the class's to replace.
class_gid=65530
other_id=65531
class="$work/class"
other_home="$work/other"
mkdir -p "$class" "$other_home/run"
chown "$other_id:$other_id" "$other_home" "$other_home/run"
chgrp "$class_gid" "$class"
chmod 2775 "$class"
# The set-up copies the data files in; the settings file alone marks a class folder that is
# there, and the program adds the rest.
cp /usr/share/manapon/manasettei.dat "$class/"
chgrp "$class_gid" "$class/manasettei.dat"
chmod 664 "$class/manasettei.dat"
change_font as_user "$user_id" "$user_id,$class_gid" "$home" MANAPON_PROGRAM_FOLDER="$class"
# The stroke check's data is read where it is installed, never copied into a program folder.
[ "$(ls "$class")" = "$(ls /usr/share/manapon | grep -vx kanjivg-strokes.txt)" ] \
    || fail "the class folder holds: $(ls "$class")"
[ "$(stat -c '%u %g %A' "$class/manasettei.dat")" = "$user_id $class_gid -rw-rw-r--" ] \
    || fail "the first child's settings file is $(stat -c '%u %g %A' "$class/manasettei.dat")"
change_font as_user "$other_id" "$other_id,$class_gid" "$other_home" MANAPON_PROGRAM_FOLDER="$class"
[ "$(stat -c '%u %g %A' "$class/manasettei.dat")" = "$other_id $class_gid -rw-rw-r--" ] \
    || fail "the second child could not replace the settings file: $(stat -c '%u %g %A' "$class/manasettei.dat")"
[ "$(stat -c '%u %g %A' "$class/kanji25.dat")" = "$user_id $class_gid -rw-rw-r--" ] \
    || fail "the class's results file is $(stat -c '%u %g %A' "$class/kanji25.dat")"
echo "PASS: two children of a class share one folder"

installed_data="$(ls /usr/share/manapon | grep -vx kanjivg-strokes.txt)"
"${apt[@]}" purge -y manapon >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge failed"; }
[ ! -e /usr/bin/manapon ] && [ ! -e /usr/share/manapon ] || fail "files are left after removing"
for path in "${shipped[@]}"; do
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after removing"
done
[ "$(iconv -f CP932 -t UTF-8 "$results" | tr -d '\r')" = "$record" ] \
    || fail "removing the package changed the user's results"
# The user's folder holds what was installed and the weak problems the drill left (its ten
# problems), nothing less and nothing more.
[ "$(ls "$home/.local/share/manapon" | sort)" = "$(printf '%s\nkanji25.nig\n' "$installed_data" | sort)" ] \
    || fail "the user's folder holds: $(ls "$home/.local/share/manapon")"
[ "$(head -n 1 "$home/.local/share/manapon/kanji25.nig" | tr -d '\r')" = "10" ] \
    || fail "the drill's problems are not in the user's kanji25.nig"
[ "$(dpkg-query -W -f='${Package} ${Status}\n' | sort)" = "$packages_before" ] \
    || fail "the packages are not as they were"
echo "PASS: removed; the user's data kept, no file of the package left and the packages as before"

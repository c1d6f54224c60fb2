#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it on this machine with apt-get,
# starts the installed program as an unprivileged user on its own X server, plays a reading
# drill to the score screen with the results table in use, and finds the record in that
# user's ~/.local/share/manapon/kanji25.dat; then removes the package and sees the user's data
# kept and the machine's packages as they were. Needs root; skipped otherwise (exit 77).
#   debian_package.sh SOURCE_ROOT PACKAGE_BUILD_FOLDER
set -euo pipefail
root="$1"
build="$2"
skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing a package on the machine needs root"
for tool in apt-get dpkg-query lintian setpriv Xvfb xdotool iconv; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps --test installs it)"
done
if dpkg-query -W -f='${Status}' manapon 2>/dev/null | grep -q 'ok installed'; then
    skip "a manapon package is already installed on this machine, and is left alone"
fi
id="jp.kobatoapri.manapon"
user_id=65534 # nobody
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
apt=(apt-get -q -o DPkg::Lock::Timeout=300)

deb="$(MANAPON_PACKAGE_JOBS="${MANAPON_PACKAGE_JOBS:-2}" "$root/scripts/package" "$build" | tail -n 1)"
[ -f "$deb" ] || { echo "FAIL: no package was built"; exit 1; }
echo "built $deb"
lintian --fail-on error,warning "$deb" || { echo "FAIL: lintian reports errors or warnings"; exit 1; }
echo "PASS: lintian reports no error and no warning"

# Everything the package needs is on the machine already, so that removing it leaves the
# machine as it was.
packages_before="$(dpkg-query -W -f='${Package} ${Status}\n' | sort)"
would_install="$("${apt[@]}" install -s "$deb" | sed -n 's/^Inst \([^ ]*\).*/\1/p' | tr '\n' ' ')"
if [ "$would_install" != "manapon " ]; then
    echo "FAIL: installing the package would also install: $would_install"
    echo "      (scripts/install-deps should install what the package depends on)"
    exit 1
fi

source "$root/tests/support/xvfb_session.sh" - 1024x768x24
installed=""
remove_package() {
    if [ -n "$installed" ]; then
        "${apt[@]}" purge -y manapon >/dev/null 2>&1 || true
        installed=""
    fi
}
trap 'remove_package; cleanup' EXIT
fail() { echo "FAIL: $*"; tail -20 "$work/out.log" 2>/dev/null; exit 1; }

installed=yes
"${apt[@]}" install -y "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install failed"; }
echo "PASS: installed with apt-get; the package's files:"
dpkg-query -L manapon | sort | sed 's/^/    /'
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
setpriv --reuid="$user_id" --regid="$user_id" --clear-groups \
    env -i HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 \
    PATH=/usr/bin:/bin /usr/bin/manapon >"$work/out.log" 2>&1 &
app_pid=$!

wait_for() { # a visible window whose caption is $1
    timeout 30 xdotool search --sync --onlyvisible --name "$1" >/dev/null || fail "no window '$1'"
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
wait_for 'まなぽん。　５年　Ver 1.31'
sleep 0.5
[ "$(stat -c %u "$home/.local/share/manapon/kanji25.dat")" = "$user_id" ] \
    || fail "the user's program folder was not made for the user"
# The first installed set of the title screen's list, then Enter for the start button; each
# answer is held on screen for a second, as in the road test.
click 250 168
xdotool key Return
wait_for 'ことぽん　５年'
sleep 0.5
for _ in $(seq 10); do
    xdotool type --delay 30 'あ'
    xdotool key Return
    sleep 2.2
done
wait_for 'まなぽん　５年　得点'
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

installed_data="$(ls /usr/share/manapon)"
"${apt[@]}" purge -y manapon >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge failed"; }
installed=""
[ ! -e /usr/bin/manapon ] && [ ! -e /usr/share/manapon ] || fail "files are left after removing"
[ "$(iconv -f CP932 -t UTF-8 "$results" | tr -d '\r')" = "$record" ] \
    || fail "removing the package changed the user's results"
[ "$(ls "$home/.local/share/manapon")" = "$installed_data" ] || fail "the user's folder lost files"
[ "$(dpkg-query -W -f='${Package} ${Status}\n' | sort)" = "$packages_before" ] \
    || fail "the machine's packages are not as they were"
echo "PASS: removed; the user's data kept and the machine's packages as before"

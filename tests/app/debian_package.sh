#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian and its copyright file, then installs,
# plays and purges it (installed_package.sh) inside a throwaway copy of this machine
# (tests/support/throwaway_root.sh), never on the machine itself: this machine's packages and
# files are left alone, which this script checks too, and suites running side by side on one
# machine cannot meet in its package database. Needs root; skipped otherwise (exit 77).
#   debian_package.sh SOURCE_ROOT PACKAGE_BUILD_FOLDER
set -euo pipefail
root="$1"
build="$2"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
[ "$(id -u)" -eq 0 ] || skip "installing a package in a throwaway root needs root"
for tool in apt-get dpkg-query dpkg-deb lintian unshare chroot python3 setpriv Xvfb xdotool iconv \
            desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps --test installs it)"
done
throwaway=(bash "$root/tests/support/throwaway_root.sh")
# Before the long build: whether a throwaway root can be made here at all.
probe=0
"${throwaway[@]}" true || probe=$?
[ "$probe" -eq 77 ] && skip "no throwaway root can be made on this machine"
[ "$probe" -eq 0 ] || fail "the throwaway root does not work (status $probe)"
# The throwaway root starts as a copy of this machine, so a package installed here would be
# installed there too.
if dpkg-query -W -f='${Status}' manapon 2>/dev/null | grep -q 'ok installed'; then
    skip "a manapon package is already installed on this machine, and is left alone"
fi

deb="$(MANAPON_PACKAGE_JOBS="${MANAPON_PACKAGE_JOBS:-2}" "$root/scripts/package" "$build" | tail -n 1)"
[ -f "$deb" ] || fail "no package was built"
echo "built $deb"
lint="$(lintian --display-info --fail-on error,warning "$deb")" || { echo "$lint"; fail "lintian reports errors or warnings"; }
echo "$lint"
# Debian strips these from its own executables and libraries.
if grep -q 'binary-has-unneeded-section' <<<"$lint"; then
    fail "lintian finds sections a stripped binary does not need"
fi
echo "PASS: lintian reports no error, no warning and no unneeded section"

# The copyright file in the machine-readable form: each licence that a Files stanza names has a
# stanza of its own with its text, and the executable's names the licence of KANJIDIC, from
# which its stroke counts are compiled.
copyright="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/manapon/copyright)"
COPYRIGHT="$copyright" python3 - <<'EOF' || fail "the copyright file is incomplete"
import os, re, sys
paragraphs = re.split(r"\n\s*\n", os.environ["COPYRIGHT"].strip())
def field(p, name):
    m = re.search(rf"^{name}:[ \t]*(.*)$", p, re.M)
    return m.group(1).strip() if m else None
named, texts, executable = set(), set(), None
for p in paragraphs[1:]:
    licence = field(p, "License")
    files = field(p, "Files")
    if files is None:
        if licence is None or "\n " not in p:
            sys.exit(f"a stanza with neither files nor a licence text: {p[:60]!r}")
        texts.add(licence)
        continue
    named |= set(re.split(r"\s+(?:and|or)\s+", licence))
    if "usr/bin/manapon" in files.split():
        executable = p
missing, unused = named - texts, texts - named
if missing or unused:
    sys.exit(f"licences without a text: {sorted(missing)}; texts named by no files: {sorted(unused)}")
if executable is None or "KANJIDIC" not in executable or "CC-BY-SA" not in field(executable, "License"):
    sys.exit("no stanza gives the executable's stroke counts the licence of KANJIDIC")
EOF
echo "PASS: the copyright file gives every licence and KANJIDIC's"

# What of this machine the package would touch: its files (absent, or as they are), its entry
# in the package database and its lines in dpkg's log.
mapfile -t shipped < <(dpkg-deb -c "$deb" | sed -n 's/^[-lh][^ ]* .* \.\(\/[^ ]*\).*$/\1/p')
machine_state() {
    for path in "${shipped[@]}" /usr/share/manapon; do
        if [ -e "$path" ] || [ -L "$path" ]; then stat -c '%n %F %s %Y' "$path"; else echo "$path absent"; fi
    done
    for entry in /var/lib/dpkg/info/manapon.* /var/lib/dpkg/info/manapon:*; do
        if [ -e "$entry" ]; then echo "$entry"; fi
    done
    dpkg-query -W -f='${Package} ${Status}\n' manapon 2>/dev/null || true
}
state_before="$(machine_state)"
packages_before="$(dpkg-query -W -f='${Package} ${Status}\n' | sort)"
# What a log of this machine gained since its size was $2 (all of it if it was rotated).
log_size() { stat -c %s "$1" 2>/dev/null || echo 0; }
gained() {
    local size
    size="$(log_size "$1")"
    if [ "$size" -lt "$2" ]; then cat "$1"; elif [ "$size" -gt "$2" ]; then tail -c +"$(($2 + 1))" "$1"; fi
}
dpkg_log_before="$(log_size /var/log/dpkg.log)"
apt_log_before="$(log_size /var/log/apt/history.log)"

status=0
"${throwaway[@]}" --share "$root" --share "$(dirname "$deb")" \
    bash "$root/tests/app/installed_package.sh" "$root" "$deb" || status=$?
[ "$status" -eq 0 ] || fail "in the throwaway root (status $status)"

dpkg_log="$(gained /var/log/dpkg.log "$dpkg_log_before")"
apt_log="$(gained /var/log/apt/history.log "$apt_log_before")"
# apt-get's commands inside name this build's package file: none of them ran on this machine.
if grep -F "$deb" <<<"$apt_log"; then fail "this machine's own apt-get ran on this package"; fi
# dpkg's log lines: DATE TIME ACTION PACKAGE:ARCH ... or DATE TIME status STATE PACKAGE:ARCH ...
logged="$(awk '{ p = ($3 == "status") ? $5 : $4; sub(/:.*/, "", p); print p }' <<<"$dpkg_log" | sort -u)"
if [ "$(machine_state)" != "$state_before" ] || grep -qx manapon <<<"$logged"; then
    # Only where this machine's apt-get installed another manapon package file meanwhile (a
    # suite that installs its package on the machine itself) is the change someone else's.
    if grep -Eq '^Commandline: .* install .*manapon_[^ /]*\.deb' <<<"$apt_log"; then
        skip "another program installed a manapon package on this machine while the test ran: run it again alone"
    fi
    fail "the machine's files or package database changed: $(diff <(echo "$state_before") <(machine_state))"
fi
# Another program may install other packages on this machine meanwhile (another suite's
# scripts/install-deps, say): each package that changed is one this machine's own dpkg logged.
changed="$(comm -3 <(echo "$packages_before") <(dpkg-query -W -f='${Package} ${Status}\n' | sort) \
           | awk '{print $1}' | sort -u)"
for package in $changed; do
    grep -Fqx "$package" <<<"$logged" \
        || fail "the machine's package $package changed, and not by the machine's own dpkg"
done
[ -z "$changed" ] || echo "NOTE: this machine's own dpkg changed meanwhile:" "${changed//$'\n'/ }"
echo "PASS: this machine's files and packages are untouched"

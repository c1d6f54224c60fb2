#!/usr/bin/env bash
# Runs a command as root in a throwaway copy of this machine: the machine's root file system
# under an overlay whose changes are kept in memory, in mount, process and network namespaces
# of its own. The command sees every file and package of the machine and may install and remove
# packages there; all it changes is gone when it ends, and the machine's own files and package
# database are never written. Every process it leaves is ended with it.
#   bash throwaway_root.sh [--share FOLDER]... COMMAND [ARGUMENT]...
# Each FOLDER is seen read-only at its own path inside. Exit 77 where the copy cannot be made
# (not root, or no overlay file system); otherwise the command's own status.
set -euo pipefail

if [ "${1:-}" != "--in-namespace" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: a throwaway root needs root"; exit 77; }
    command -v unshare >/dev/null || { echo "SKIP: unshare is missing"; exit 77; }
    # A private mount namespace keeps every mount below from the machine; the process namespace
    # ends whatever the command started when it ends, and --kill-child ends the command when
    # this script is killed (by a test's time-out, say). The empty folder mounted on is the
    # machine's only trace while it runs.
    top="$(mktemp -d)"
    trap 'rmdir "$top"' EXIT
    status=0
    unshare --mount --propagation private --pid --net --fork --kill-child \
        bash "$0" --in-namespace "$top" "$@" || status=$?
    exit "$status"
fi
top="$2"
shift 2

shared=()
while [ "${1:-}" = "--share" ]; do
    shared+=("$(realpath "$2")")
    shift 2
done
[ $# -gt 0 ] || { echo "throwaway_root.sh: no command" >&2; exit 2; }

mount -t tmpfs -o mode=755 manapon-throwaway "$top"
mkdir "$top/upper" "$top/work" "$top/root"
r="$top/root"
if ! mount -t overlay overlay -o "lowerdir=/,upperdir=$top/upper,workdir=$top/work" "$r" 2>"$top/mount.log"; then
    echo "SKIP: no overlay of the root file system: $(cat "$top/mount.log")"
    exit 77
fi

mount --rbind /dev "$r/dev"
mount --rbind /sys "$r/sys"
mount -t proc proc "$r/proc" # this process namespace's own processes
mount -t tmpfs -o mode=1777 tmpfs "$r/tmp"
# Nothing inside reaches the machine's daemons through their sockets.
mount -t tmpfs -o mode=755 tmpfs "$r/run"
mkdir -m 1777 "$r/run/lock"

# The package databases are copied while no dpkg or apt of the machine is changing them, so that
# the copy is whole even while the machine installs packages; the copy is what dpkg and apt see
# inside. A database lock is only looked at (F_GETLK), never taken, so the machine's own
# installs are never held up.
busy() {
    python3 - "$@" <<'EOF'
import fcntl, os, struct, sys
for path in sys.argv[1:]:
    try:
        fd = os.open(path, os.O_RDONLY)
    except FileNotFoundError:
        continue
    held = fcntl.fcntl(fd, fcntl.F_GETLK, struct.pack("hhqqi", fcntl.F_WRLCK, 0, 0, 0, 0))
    os.close(fd)
    if struct.unpack("hhqqi", held)[0] != fcntl.F_UNLCK:
        sys.exit(0)
sys.exit(1)
EOF
}
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock)
state() { stat -c '%n %Y %s' /var/lib/dpkg/status /var/lib/dpkg/updates/* /var/lib/apt/extended_states 2>/dev/null || true; }
for dir in /var/lib/dpkg /var/lib/apt /var/cache/apt; do
    mount -t tmpfs -o mode=755 tmpfs "$r$dir"
done
quiet() { ! busy "${locks[@]}" && [ -z "$(ls /var/lib/dpkg/updates)" ]; }
copied=""
for _ in $(seq 600); do
    if quiet; then
        before="$(state)"
        cp -a /var/lib/dpkg/. "$r/var/lib/dpkg/"
        cp -a /var/lib/apt/. "$r/var/lib/apt/"
        if quiet && [ "$(state)" = "$before" ]; then
            copied=yes
            break
        fi
        find "$r/var/lib/dpkg" "$r/var/lib/apt" -mindepth 1 -delete
    fi
    sleep 0.5
done
[ -n "$copied" ] || { echo "the machine's dpkg or apt was busy (or left unfinished) for five minutes" >&2; exit 1; }
mkdir -p "$r/var/cache/apt/archives/partial"

for folder in "${shared[@]}"; do
    mkdir -p "$r$folder"
    mount --bind "$folder" "$r$folder"
    mount -o remount,bind,ro "$r$folder"
done

chroot "$r" "$@"

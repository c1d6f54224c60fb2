#!/usr/bin/env bash
# Installs the program as a packager does (DESTDIR, prefix /usr) and checks the layout, the
# install manifest and the desktop files; installs it again into a prefix with a space in it
# and starts it from there on its own X server in each kind of program folder (the copied
# program folder, the user's own folder, a folder shared by the environment or by the
# system-wide setting), making it write "manasettei.dat" each time (the font dialog,
# cancelled), and checks where every file was written.
#   install_modes.sh BUILD_FOLDER SOURCE_ROOT
set -euo pipefail
build="$1"
root="$2"
source "$root/tests/support/xvfb_session.sh" "$build/program" 1024x768x24
source "$root/tests/support/title_keys.sh"
export LC_ALL=C.UTF-8
unset XDG_DATA_HOME XDG_CONFIG_DIRS MANAPON_PROGRAM_FOLDER
id="jp.kobatoapri.manapon"
fail() { echo "FAIL: $*"; [ -f "$work/out.log" ] && tail -20 "$work/out.log"; exit 1; }

# --- The layout under DESTDIR, as a distribution packages it.
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
[ -z "$(ls -A "$HOME" | grep -v -x -e config -e run -e program -e stage -e display)" ] \
    || fail "installing wrote into the home folder: $(ls -A "$HOME")"
[ "$(ls "$stage")" = "usr" ] || fail "installed outside the prefix: $(ls "$stage")"
for f in bin/manapon share/manapon/manasettei.dat share/manapon/k5siyou.dat \
         share/manapon/kanji25.dat "share/manapon/5年の漢字01.ka5" "share/manapon/5年の漢字18.ka5" \
         share/manapon/seikai.wav share/manapon/matigai.wav share/manapon/hyosi.svg \
         share/manapon/tokuten.svg share/manapon/kanjivg-strokes.txt \
         "share/applications/$id.desktop" \
         "share/metainfo/$id.metainfo.xml" "share/icons/hicolor/scalable/apps/$id.svg" \
         "share/icons/hicolor/48x48/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png" \
         share/man/man1/manapon.1.gz share/doc/manapon/copyright share/doc/manapon/changelog.gz; do
    [ -s "$stage/usr/$f" ] || fail "$f is not installed"
done
for name in libmanapon_sound.so libmanapon_print.so libmanapon_classserver.so; do
    module="$(cd "$stage/usr" && find lib* -name "$name")"
    case "$module" in "lib/manapon/$name" | lib/*-linux-gnu*/manapon/"$name") ;;
        *) fail "the module $name is not in the library folder: '$module'" ;; esac
done
diff <(sort "$build/install_manifest.txt") <(find "$stage" \( -type f -o -type l \) | sed "s|^$stage||" | sort) \
    || fail "the install manifest does not list exactly the installed files"
grep -qx "Exec=/usr/bin/manapon" "$stage/usr/share/applications/$id.desktop" \
    || fail "the desktop entry does not start /usr/bin/manapon"
grep -q '^Path=' "$stage/usr/share/applications/$id.desktop" && fail "the desktop entry sets a folder"
desktop-file-validate "$stage/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$stage/usr/share/metainfo/$id.metainfo.xml" >/dev/null
file "$stage/usr/share/icons/hicolor/48x48/apps/$id.png" | grep -q '48 x 48' \
    || fail "the small icon is not 48 pixels"
echo "PASS: standard layout under DESTDIR, every file in the manifest, desktop files valid"

# --- A prefix with a space: the entry's Exec quotes the path.
prefix="$work/sp ace/まなぽん"
cmake --install "$build" --prefix "$prefix" >/dev/null
grep -qxF "Exec=\"$prefix/bin/manapon\"" "$prefix/share/applications/$id.desktop" \
    || fail "Exec is not quoted: $(grep Exec= "$prefix/share/applications/$id.desktop")"
desktop-file-validate "$prefix/share/applications/$id.desktop"
echo "PASS: Exec quoted for a prefix with a space"

# --- The program in each kind of program folder.
settings="$work/program/manasettei.dat"
user="$HOME/.local/share/manapon"
# Every file written since the program started, outside the private configuration.
written() {
    find "$work" -newer "$work/before" \( -type f -o -type l \) \
        -not -path "$work/config/*" -not -path "$work/run/*" -not -path "$work/.cache/*" -not -path "$work/.dbus/*" -not -name out.log | sort
}
data_files() { (cd "$root/data" && ls -- *.dat *.svg; cd sets && ls -- *.ka5; echo seikai.wav; echo matigai.wav) | sort; }

# Portable: the copied program folder holds the settings file and can be written.
MANAPON_PROGRAM_FOLDER="$work/named" change_font "$work/program/manapon"
[ "$(written)" = "$settings" ] || fail "portable: files written: $(written)"
[ -e "$user" ] || [ -e "$work/named" ] && fail "portable: another folder was made"
echo "PASS: portable program folder"

# Installed: the user's own folder is made and filled; a settings file already there is kept.
mkdir -p "$user"
printf '"app_path","BIZ UDGothic",#TRUE#,#FALSE#\r\n' >"$user/manasettei.dat"
change_font "$prefix/bin/manapon"
[ "$(ls "$user" | sort)" = "$(data_files)" ] || fail "installed: the user's folder holds: $(ls "$user")"
[ "$(written)" = "$(ls -d "$user"/* | sort)" ] || fail "installed: files written: $(written)"
grep -q 'BIZ UDGothic' "$user/manasettei.dat" || fail "installed: the user's settings were replaced"
cmp "$prefix/share/manapon/manasettei.dat" "$root/data/manasettei.dat" \
    || fail "installed: the installed settings file changed"
for f in "$root"/data/sets/*.ka5; do
    cmp "$f" "$user/$(basename "$f")" || fail "installed: $(basename "$f") differs"
done
echo "PASS: the user's own folder, filled from the installed data"

# Installing again (a new version) replaces the installed data, never the user's.
printf '1\r\n"たろう"\r\n"26/12/20"\r\n"５年"\r\n"よむ,あ"\r\n"10点"\r\n' >"$user/kanji25.dat"
cmake --install "$build" --prefix "$prefix" >/dev/null
grep -q 'たろう' "$user/kanji25.dat" || fail "installing again changed the user's results"

# Shared, named by the environment: a class's folder made by the administrator.
class="$work/class"
mkdir -p "$class" && chmod 2775 "$class"
# The set-up copies the data files in; the settings file alone marks a class folder that is
# there (an empty one is a network drive not connected), and the program adds the rest.
cp "$prefix/share/manapon/manasettei.dat" "$class/" && chmod 664 "$class/manasettei.dat"
snapshot="$(ls -l --time-style=+%s.%N "$user")"
MANAPON_PROGRAM_FOLDER="$class" change_font "$prefix/bin/manapon"
[ "$(ls "$class" | sort)" = "$(data_files)" ] || fail "shared: the class folder holds: $(ls "$class")"
[ "$(written)" = "$(ls -d "$class"/* | sort)" ] || fail "shared: files written: $(written)"
[ "$(ls -l --time-style=+%s.%N "$user")" = "$snapshot" ] || fail "shared: the user's folder changed"
[ "$(stat -c %A "$class/kanji25.dat" | cut -c5-6)" = "rw" ] \
    || fail "shared: the class's results file is not group-writable: $(stat -c %A "$class/kanji25.dat")"
echo "PASS: a folder shared by MANAPON_PROGRAM_FOLDER"

# Shared, named by the system-wide setting.
mkdir -p "$work/xdg/kobatoapri" "$work/class2"
cp "$prefix/share/manapon/manasettei.dat" "$work/class2/"
printf '[General]\nprogram_folder=%s\n' "$work/class2" >"$work/xdg/kobatoapri/manapon.conf"
XDG_CONFIG_DIRS="$work/xdg" change_font "$prefix/bin/manapon"
[ "$(ls "$work/class2" | sort)" = "$(data_files)" ] || fail "system-wide: the folder holds: $(ls "$work/class2")"
[ "$(written)" = "$(ls -d "$work/class2"/* | sort)" ] || fail "system-wide: files written: $(written)"
echo "PASS: a folder shared by the system-wide setting"

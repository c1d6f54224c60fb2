#!/usr/bin/env bash
# The real program with a class server: a PostgreSQL server of the test's own on 127.0.0.1
# (skipped where PostgreSQL is not installed). A teacher copies a class folder in with
# "manapon --import-folder", twice; the program then starts without the database libraries
# (with the results table off), and with it on "成績を見る" shows the results kept on the server
# through the class server module. Every process
# the test started is ended by its id.
#   real_class_server.sh PROGRAM_FOLDER
set -euo pipefail
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ] || [ ! -x "$bin/postgres" ]; then
    echo "SKIP: PostgreSQL is not installed (scripts/install-deps --test installs it)"
    exit 77
fi
source "$(dirname "$0")/../support/xvfb_session.sh" "$1" 1024x768x24
source "$(dirname "$0")/../support/title_keys.sh"
export LC_ALL=C.UTF-8
fail() { echo "FAIL: $*"; tail -20 "$work/out.log" 2>/dev/null; exit 1; }
loaded() { grep -q -- "$1" "/proc/$app_pid/maps"; }

# The server, run as postgres when the test is root (the server refuses to run as root).
as_server=()
if [ "$(id -u)" -eq 0 ]; then
    as_server=(setpriv --reuid=postgres --regid=postgres --init-groups)
    chown postgres: "$work"
fi
mkdir "$work/pg" && { [ "$(id -u)" -ne 0 ] || chown postgres: "$work/pg"; }
"${as_server[@]}" "$bin/initdb" -D "$work/pg/data" -U postgres --auth=trust -E UTF8 \
    --locale=C.UTF-8 --no-sync >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log"; fail "initdb"; }
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
"${as_server[@]}" "$bin/postgres" -D "$work/pg/data" -p "$port" -c listen_addresses=127.0.0.1 \
    -c unix_socket_directories="$work/pg" -c fsync=off >"$work/pg/server.log" 2>&1 &
pg_pid=$!
stop_server() { kill -INT "$pg_pid" 2>/dev/null || true; wait "$pg_pid" 2>/dev/null || true; }
trap 'stop_server; cleanup' EXIT
for _ in $(seq 100); do "$bin/pg_isready" -q -h 127.0.0.1 -p "$port" && break; sleep 0.2; done
sql() { "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U postgres "$@"; }
sql -d postgres -c "CREATE ROLE manapon_teacher NOLOGIN; CREATE ROLE manapon_class NOLOGIN;
    CREATE ROLE sensei LOGIN IN ROLE manapon_teacher; CREATE ROLE kodomo LOGIN IN ROLE manapon_class;" \
    || fail "roles"
sql -d postgres -c "CREATE DATABASE manapon OWNER manapon_teacher" || fail "database"

# A class folder with one learner and a record for everybody.
mkdir "$work/class"
printf '1\r\nはなこ\r\n' | iconv -f UTF-8 -t CP932 >"$work/class/k5siyou.dat"
printf '1\r\n""\r\n"2026/12/20"\r\n"５年"\r\n"よむ,むかし"\r\n"80点"\r\n' \
    | iconv -f UTF-8 -t CP932 >"$work/class/kanji25.dat"
export MANAPON_CLASS_SERVER="host=127.0.0.1 port=$port dbname=manapon user=sensei"
"$work/program/manapon" --import-folder "$work/class" >"$work/import1.log" 2>&1 \
    || { cat "$work/import1.log"; fail "the first import"; }
grep -q 'みんなの成績: 1件をうつしました。' "$work/import1.log" || { cat "$work/import1.log"; fail "the record was not copied"; }
"$work/program/manapon" --import-folder "$work/class" >"$work/import2.log" 2>&1 \
    || { cat "$work/import2.log"; fail "the second import"; }
grep -q 'みんなの成績: 0件をうつしました。1件は、もうありました。' "$work/import2.log" \
    || { cat "$work/import2.log"; fail "the second import copied again"; }
[ "$(sql -d manapon -At -c 'SELECT count(*) FROM runs')" = 1 ] || fail "runs on the server"
[ "$(sql -d manapon -At -c 'SELECT name FROM learners')" = はなこ ] || fail "learners on the server"
echo "PASS: the class folder is copied into the server once"

# Without a server, the command says why and writes nothing.
status=0
env -u MANAPON_CLASS_SERVER "$work/program/manapon" --import-folder "$work/class" >"$work/none.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an import without a server ended with $status"
grep -q 'クラスのサーバーが設定されていません' "$work/none.log" || fail "no reason given"
echo "PASS: without a class server the import says so"

# With the results table off, nothing of the server is needed: the program starts without the
# database libraries.
"$work/program/manapon" >"$work/out.log" 2>&1 &
app_pid=$!
title="$(wait_for 'まなぽん。　５年　Ver 1.31')"
sleep 0.5
loaded libQt6Widgets || fail "the program's libraries cannot be seen"
loaded libQt6Sql && fail "the database libraries are loaded at the start"
loaded libmanapon_classserver && fail "the class server module is loaded at the start"
end_program "$title"
echo "PASS: the title screen is shown without the database libraries"

mkdir -p "$XDG_CONFIG_HOME/kobatoapri"
printf '[password]\nseiseki_siyou=True\n' >"$XDG_CONFIG_HOME/kobatoapri/kobatoapri.conf"
"$work/program/manapon" >>"$work/out.log" 2>&1 &
app_pid=$!
title="$(wait_for 'まなぽん。　５年　Ver 1.31')"
sleep 0.5
xdotool mousemove 864 625 click 1
table="$(wait_for 'まなぽん　５ねん　せいせきだよ')"
loaded "$work/program/libmanapon_classserver.so" || fail "the class server module is not loaded"
loaded libqsqlpsql || fail "Qt's PostgreSQL driver is not loaded"
[ "$(sql -d postgres -At -c "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'manapon'")" -ge 1 ] \
    || fail "the program did not connect to the server"
echo "PASS: the results table reads the class server"

xdotool windowfocus --sync "$table"
xdotool key ctrl+x
sleep 0.5
end_program "$title"
if grep -E -q 'Sanitizer|runtime error' "$work/out.log"; then fail "sanitizer report"; fi
echo "PASS: the program ended cleanly"

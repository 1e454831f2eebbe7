#!/usr/bin/env bash
# Workstations sharing one journal on a PostgreSQL server this test starts
# itself (a cluster in a temporary folder, a private port and socket folder):
# overlapping runs started together have one winner, twenty runs at once all
# print and are journaled, a killed run's claim guards its numbers until it
# is closed, a server restarted or stopped mid-run gets the run's end or
# says so, and a stopped server is reported at once and prints nothing
# unless --without-claim is given. Where no server can be started the test
# reports itself skipped (status 77).
#   shared_journal.sh NUMORA LAYOUT_TEXT_FILE
set -u
numora=$1
layout=$2
pgbin=${NUMORA_PG_BIN:-/usr/lib/postgresql/15/bin}
skip() { echo "SKIP: $*"; exit 77; }
[ -x "$pgbin/initdb" ] && [ -x "$pgbin/pg_ctl" ] && [ -x "$pgbin/psql" ] ||
  skip "no PostgreSQL server in $pgbin (package postgresql)"

work=$(mktemp -d)
chmod 755 "$work"
# The server refuses to run as root: it runs as the postgres user then.
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || skip "running as root and there is no postgres user"
  as_pg=(runuser -u postgres --)
fi
pgdata=$work/pg/data sock=$work/pg/sock
mkdir -p "$work/pg" "$sock"
[ ${#as_pg[@]} -gt 0 ] && chown -R postgres "$work/pg"
stop_server() { "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdata" -m immediate stop >/dev/null 2>&1; }
trap 'stop_server; rm -rf "$work"' EXIT

echo s3cret >"$work/pg/pw" && chmod 644 "$work/pg/pw"
"${as_pg[@]}" "$pgbin/initdb" -D "$pgdata" -U clerk --pwfile="$work/pg/pw" --auth-local=trust \
  --auth-host=scram-sha-256 -E UTF8 >"$work/initdb.log" 2>&1 || skip "initdb failed: $(tail -3 "$work/initdb.log")"
started=
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 30000))
  if "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdata" -l "$work/pg/server.log" -w -t 30 \
       -o "-p $port -k $sock -c listen_addresses=127.0.0.1 -c max_connections=60" start >/dev/null 2>&1; then
    started=1; break
  fi
done
[ -n "$started" ] || skip "the PostgreSQL server did not start: $(tail -3 "$work/pg/server.log" 2>/dev/null)"
"${as_pg[@]}" "$pgbin/psql" -h "$sock" -p "$port" -U clerk -d postgres -qc 'CREATE DATABASE receipts' \
  >"$work/psql.log" 2>&1 || skip "cannot create the database: $(cat "$work/psql.log")"
url="postgresql://clerk:s3cret@127.0.0.1:$port/receipts"
server="127.0.0.1:$port"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# Each workstation has its own home: its own settings and local journal.
workstation() {
  local name=$1 home=$work/ws/$1
  mkdir -p "$home/home" "$home/data" "$home/config/Numora" "$home/run"
  chmod 700 "$home/run"
  printf '[Journal]\nurl=%s\nworkstation=%s\n' "$url" "$name" >"$home/config/Numora/Numora.ini"
  chmod 600 "$home/config/Numora/Numora.ini" # it holds the password
}
# Run in a subshell, "(on ...)": the subshell becomes numora, so that $! of
# a run in the background is numora itself.
on() { # on WORKSTATION ARGS...: numora as that workstation runs it
  local home=$work/ws/$1; shift
  HOME=$home/home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run exec "$numora" "$@"
}
# A copy of the layout whose numbering starts at $2.
layout_from() {
  sed "s/^\(Counter [0-9][0-9] =\)41\r\$/\1$2\r/" "$layout" >"$1"
}
seconds() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(seconds)" 'BEGIN { printf "%.1f", b - a }'; }
took() { echo "$(since "$1") s"; }

# Two workstations start overlapping runs of one series together, in a few
# rounds: exactly one prints each time, the other is refused naming the range.
workstation desk-a
workstation desk-b
t=$(seconds)
for round in 1 2 3; do
  start=$((round * 1000 + 1))
  layout_from "$work/a$round.2x2" $start
  layout_from "$work/b$round.2x2" $start
  (on desk-a print "$work/a$round.2x2" --pages 3 --pdf "$work/a$round.pdf") >/dev/null 2>"$work/a$round.err" &
  pa=$!
  (on desk-b print "$work/b$round.2x2" --pages 3 --pdf "$work/b$round.pdf" --journal "$url") >/dev/null 2>"$work/b$round.err" &
  pb=$!
  wait $pa; ra=$?
  wait $pb; rb=$?
  if [ "$ra$rb" = 03 ]; then loser=b; elif [ "$ra$rb" = 30 ]; then loser=a; else
    fail "round $round: statuses $ra and $rb, expected one 0 and one 3 ($(cat "$work/a$round.err" "$work/b$round.err"))"
    continue
  fi
  grep -q "No:00${round}001 to No:00${round}0.. at position 1: run [0-9]*" "$work/$loser$round.err" ||
    fail "round $round: the refusal names the range: $(cat "$work/$loser$round.err")"
  [ -e "$work/$loser$round.pdf" ] && fail "round $round: the refused run wrote a PDF"
done
echo "overlapping runs, three rounds: $(took "$t")"

# Twenty runs of other numbers at once, from twenty workstations.
t=$(seconds)
pids=()
for i in $(seq 1 20); do
  workstation "till-$i"
  layout_from "$work/w$i.2x2" $((100001 + i * 100))
  (on "till-$i" print "$work/w$i.2x2" --pages 3 --pdf "$work/w$i.pdf") >/dev/null 2>"$work/w$i.err" &
  pids+=($!)
done
for i in $(seq 1 20); do
  wait "${pids[$((i - 1))]}" || fail "run $i of twenty: status $? ($(cat "$work/w$i.err"))"
done
echo "twenty runs at once: $(took "$t")"
listed=$(on desk-a journal --journal "$url")
[ "$(grep -c '  w[0-9]*  2 X 2  3 pages  .*  printed, on till-[0-9]*$' <<<"$listed")" -eq 20 ] ||
  fail "the journal lists twenty printed runs of the twenty workstations: $listed"
for i in 1 7 20; do
  grep -q "  w$i  2 X 2  3 pages  No:$(printf '%06d' $((100001 + i * 100))) to No:$(printf '%06d' $((100006 + i * 100)))  printed, on till-$i\$" <<<"$listed" ||
    fail "run w$i is journaled with its numbers and workstation"
done

# A run killed in the middle of its job leaves its claim open.
workstation desk-c
unfinished_claim() { # waits until a run of layout $1 is unfinished; prints its number
  for _ in $(seq 1 100); do
    line=$(on desk-a journal --layout "$1" | grep 'unfinished, on desk-c since')
    [ -n "$line" ] && { awk '{print $1}' <<<"$line"; return 0; }
    sleep 0.2
  done
  return 1
}
t=$(seconds)
for close_as in not-printed printed; do
  [ $close_as = printed ] && first=600001 || first=500001
  layout_from "$work/big-$close_as.2x2" $first
  cp "$work/big-$close_as.2x2" "$work/again-$close_as.2x2"
  (on desk-c print "$work/big-$close_as.2x2" --pages 99999 --pdf "$work/big.pdf") >/dev/null 2>&1 &
  big=$!
  run=$(unfinished_claim "big-$close_as") || { fail "no unfinished claim of the big run"; kill -9 $big; continue; }
  sleep 1
  kill -9 $big
  wait $big 2>/dev/null
  on desk-a journal | grep -q "^$run  .*  big-$close_as  .*unfinished, on desk-c since [0-9/]* [0-9:]*$" ||
    fail "numora journal shows run $run unfinished: $(on desk-a journal | grep "^$run ")"
  (on desk-a print "$work/again-$close_as.2x2" --pages 2 --pdf "$work/again.pdf") >/dev/null 2>"$work/again.err"
  rc=$?
  [ $rc -eq 3 ] || fail "the killed run's numbers are guarded: status $rc"
  grep -q "No:$first to No:$((first + 2)) at position 1: run $run .*(unfinished, on desk-c)" "$work/again.err" ||
    fail "the refusal names the unfinished run: $(cat "$work/again.err")"
  (on desk-a journal --close "$run" "--$close_as") >"$work/close.out" 2>&1 || fail "--close $run --$close_as: $(cat "$work/close.out")"
  (on desk-a print "$work/again-$close_as.2x2" --pages 2 --pdf "$work/again.pdf") >/dev/null 2>"$work/again.err"
  rc=$?
  if [ $close_as = not-printed ]; then
    [ $rc -eq 0 ] || fail "closed as not printed, its numbers are free: status $rc ($(cat "$work/again.err"))"
  else
    [ $rc -eq 3 ] || fail "closed as printed, its numbers stay taken: status $rc"
    on desk-a journal | grep -q "^$run  .*printed: closed by hand as printed, on desk-c$" ||
      fail "run $run shows as printed: $(on desk-a journal | grep "^$run ")"
  fi
  (on desk-a journal --close "$run" --printed) >/dev/null 2>&1 && fail "a closed run can be closed again"
done
echo "killed runs, closed both ways: $(took "$t")"

# A server that does not answer (it accepts and stays silent) is given up
# on within the connect timeout, and nothing prints.
if command -v python3 >/dev/null; then
  silent_port=$((port + 1))
  python3 -c "
import socket, time, sys
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(('127.0.0.1', $silent_port)); s.listen(8); print('ready', flush=True)
held = []
while True: held.append(s.accept()[0])
" >"$work/silent.out" 2>&1 &
  silent=$!
  for _ in $(seq 1 50); do grep -q ready "$work/silent.out" && break; sleep 0.1; done
  layout_from "$work/silent.2x2" 700001
  t=$(seconds)
  (on desk-a print "$work/silent.2x2" --pages 2 --pdf "$work/silent.pdf" \
    --journal "postgresql://clerk@127.0.0.1:$silent_port/receipts") >/dev/null 2>"$work/silent.err"
  rc=$?
  elapsed=$(since "$t")
  kill $silent
  echo "a silent server: status $rc after $(took "$t")"
  [ $rc -eq 1 ] || fail "a silent server: status $rc, expected 1"
  awk -v e="$elapsed" 'BEGIN { exit !(e < 10) }'  || fail "a silent server held the run for $elapsed s"
  grep -q "shared journal on server 127.0.0.1:$silent_port cannot be reached" "$work/silent.err" ||
    fail "a silent server is named: $(cat "$work/silent.err")"
  [ -e "$work/silent.pdf" ] && fail "a run without its claim wrote a PDF"
fi

# The password kept in ~/.pgpass, as the README recommends, and the URL
# without it: the journal opens.
workstation desk-p
printf '[Journal]\nurl=postgresql://clerk@%s/receipts\n' "$server" >"$work/ws/desk-p/config/Numora/Numora.ini"
(umask 077 && echo "$server:receipts:clerk:s3cret" >"$work/ws/desk-p/home/.pgpass")
(on desk-p journal) >/dev/null 2>"$work/pgpass.err" || fail "the password from ~/.pgpass: $(cat "$work/pgpass.err")"

# The server restarted while a run prints: its end is recorded once the
# connection is made anew. Stopped for good: the run says so (status 4, the
# line that closes it as printed) and this machine's journal keeps it TO CHECK.
workstation desk-d
mid_run_claim() { # waits until desk-d's run of layout $1 is unfinished; prints its number
  for _ in $(seq 1 100); do
    line=$(on desk-a journal --layout "$1" | grep 'unfinished, on desk-d since')
    [ -n "$line" ] && { awk '{print $1}' <<<"$line"; return 0; }
    sleep 0.1
  done
  return 1
}
t=$(seconds)
for event in restart stop; do
  [ $event = restart ] && first=900001 || first=2000001
  layout_from "$work/mid-$event.2x2" $first
  (on desk-d print "$work/mid-$event.2x2" --pages 99999 --pdf "$work/mid.pdf") >/dev/null 2>"$work/mid.err" &
  mid=$!
  run=$(mid_run_claim "mid-$event") || { fail "$event: no claim of the run"; wait $mid; continue; }
  if [ $event = restart ]; then
    "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdata" -m fast -w restart >/dev/null 2>&1 || fail "the server did not restart"
  else
    stop_server
  fi
  wait $mid
  rc=$?
  if [ $event = restart ]; then
    [ $rc -eq 0 ] || fail "server restarted mid-run: status $rc ($(cat "$work/mid.err"))"
    on desk-a journal --layout mid-restart | grep -q "^$run  .*  printed, on desk-d$" ||
      fail "server restarted mid-run: the end is recorded: $(on desk-a journal --layout mid-restart)"
  else
    [ $rc -eq 4 ] || fail "server stopped mid-run: status $rc, expected 4 ($(cat "$work/mid.err"))"
    grep -q "could not record the end of run $run; .*numora journal --close $run --printed\$" "$work/mid.err" ||
      fail "server stopped mid-run: the line to close the run: $(cat "$work/mid.err")"
    grep -q s3cret "$work/mid.err" && fail "server stopped mid-run: the password is shown"
    on desk-d journal --journal "sqlite:$work/ws/desk-d/data/Numbering/journal.sqlite" |
      grep -q "  mid-stop  2 X 2  99999 pages  No:2000001 to .*  printed, on desk-d; TO CHECK: the end of run $run " ||
      fail "server stopped mid-run: kept to check: $(on desk-d journal --journal "sqlite:$work/ws/desk-d/data/Numbering/journal.sqlite")"
  fi
done
echo "server restarted and stopped mid-run: $(took "$t")"

# The server stopped before a run: one line naming it, nothing printed.
stop_server
layout_from "$work/down.2x2" 800001
cp "$work/down.2x2" "$work/down-before"
t=$(seconds)
(on desk-a print "$work/down.2x2" --pages 2 --pdf "$work/down.pdf") >/dev/null 2>"$work/down.err"
rc=$?
elapsed=$(since "$t")
echo "server stopped: status $rc after $(took "$t")"
[ $rc -eq 1 ] || fail "server stopped: status $rc, expected 1"
awk -v e="$elapsed" 'BEGIN { exit !(e < 10) }'  || fail "server stopped: the run took $elapsed s"
[ "$(wc -l <"$work/down.err")" -eq 1 ] || fail "server stopped: one line expected: $(cat "$work/down.err")"
grep -q "nothing was printed: the shared journal on server $server cannot be reached" "$work/down.err" ||
  fail "server stopped: the message names the server: $(cat "$work/down.err")"
[ -e "$work/down.pdf" ] && fail "server stopped: a PDF was written"
cmp -s "$work/down.2x2" "$work/down-before" || fail "server stopped: the layout moved on"

# The operator's choice: printed without a claim, recorded on this machine
# and marked for the shop to check.
(on desk-a print "$work/down.2x2" --pages 2 --pdf "$work/down.pdf" --without-claim) >"$work/down.out" 2>"$work/down.err" ||
  fail "--without-claim: status $? ($(cat "$work/down.err"))"
[ -s "$work/down.pdf" ] || fail "--without-claim wrote no PDF"
grep -q "cannot be reached .*recorded as run 1 in .*journal.sqlite, marked for the shop to check" "$work/down.err" ||
  fail "--without-claim says where the run is recorded: $(cat "$work/down.err")"
on desk-a journal --journal "sqlite:$work/ws/desk-a/data/Numbering/journal.sqlite" |
  grep -q "^1  .*  down  2 X 2  2 pages  No:800001 to No:800004  printed, on desk-a; TO CHECK: printed without a claim: the shared journal on $server could not be reached$" ||
  fail "the local journal marks the run: $(on desk-a journal --journal "sqlite:$work/ws/desk-a/data/Numbering/journal.sqlite")"

if [ $failures -eq 0 ]; then echo "shared_journal: all checks held"; exit 0; fi
exit 1

#!/usr/bin/env bash
# Every way a desktop ends the game saves and closes it with status 0: SIGINT, SIGTERM, SIGHUP (the terminal that
# ran it was closed) and SIGQUIT. A second game on the same folder is refused at once, with its reason on
# standard error, also when the lock file was deleted and no terminal shows standard error.
#   signals_test.sh MOLDACRE
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

saved_at() {
  python3 -c 'import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM settings WHERE key = ?", ("LastSaveTimestamp",)).fetchall()
print(rows[0][0] if rows else "")' "$1/settings.db"
}

started() {
  for _ in $(seq 100); do
    [ -s "$1/settings.db" ] && return 0
    sleep 0.1
  done
  return 1
}

for signal in INT TERM HUP QUIT; do
  data=$work/$signal
  "$game" --data-dir "$data" --server none >/dev/null 2>"$work/$signal.log" &
  pid=$!
  started "$data" || { echo "SIG$signal: the game did not start"; tail -5 "$work/$signal.log"; exit 1; }
  sleep 3
  before=$(saved_at "$data")
  kill -"$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "SIG$signal: the game ended with status $status"; tail -5 "$work/$signal.log"; exit 1; }
  after=$(saved_at "$data")
  [ "$after" != "$before" ] || { echo "SIG$signal: the game closed without saving"; exit 1; }
  echo "SIG$signal saved and closed"
done

data=$work/second
"$game" --data-dir "$data" --server none >/dev/null 2>"$work/first.log" &
first=$!
started "$data" || { echo "the first game did not start"; exit 1; }
sleep 2
rm -f "$data/settings.db.lock"
status=0
timeout 20 "$game" --data-dir "$data" --server none >/dev/null 2>"$work/second.log" </dev/null || status=$?
kill -TERM "$first"
wait "$first" || true
[ "$status" -eq 1 ] || { echo "the second game was not refused (status $status)"; cat "$work/second.log"; exit 1; }
grep -q "already running" "$work/second.log" || { echo "the second game did not say why"; cat "$work/second.log"; exit 1; }
echo "the second game was refused"

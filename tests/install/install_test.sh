#!/usr/bin/env bash
# Installs the game into an empty prefix and plays it from another folder: it must find its pictures and sounds,
# keep running, and save and close with status 0 on SIGTERM; the desktop entry must name the installed program
# and an icon that is there.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/moldacre.desktop
grep -qx "Exec=$prefix/bin/moldacre" "$entry" || { echo "the desktop entry does not start $prefix/bin/moldacre"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -s "$icon" ] || { echo "the desktop entry's icon $icon is missing"; exit 1; }

cd "$work"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prefix/bin/moldacre" --data-dir "$work/data" 2>"$work/log" &
game=$!
sleep 3
if ! kill -TERM "$game" 2>/dev/null; then
  echo "the installed game stopped by itself:"
  tail -5 "$work/log"
  exit 1
fi
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || { echo "the installed game closed with status $status"; tail -5 "$work/log"; exit 1; }
[ -s "$work/data/settings.db" ] || { echo "the installed game saved nothing"; exit 1; }
echo "the installed game ran from $work and saved"

#!/usr/bin/env bash
# A real mouse click in a real window presses the showcase's button, also after the window was resized.
# Runs under its own virtual display; skips (exit 77) when Xvfb or xdotool is not installed.
set -euo pipefail
showcase=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb or xdotool"; exit 77; }

work=$(mktemp -d)
display=":$((90 + RANDOM % 400))"
cleanup() {
  kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
# A real X window, whatever driver the rest of the tests run on.
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$showcase" --data-dir "$work/data" --size 1280x720 >"$work/out.txt" 2>"$work/err.txt" &
app_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Moldacre$' | head -1) || true
if [ -z "$window" ]; then
  echo "no window titled Moldacre appeared:"; cat "$work/err.txt"
  exit 1
fi

# Clicks the button, whose centre is at design (1420, 326) of a 2048 x 1152 picture, in a window of WxH.
click_button() {
  local w=$1 h=$2
  read -r x y < <(awk -v w="$w" -v h="$h" 'BEGIN {
    s = w / 2048; if (h / 1152 < s) s = h / 1152
    ox = (w - 2048 * s) / 2; oy = (h - 1152 * s) / 2
    printf "%d %d\n", ox + 1420 * s, oy + (1152 - 326) * s }')
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  sleep 0.2
  xdotool mouseup 1
}

expect_presses() {
  for _ in $(seq 50); do grep -q "^pressed $1$" "$work/out.txt" && return 0; sleep 0.1; done
  echo "expected press $1; the game printed:"; cat "$work/out.txt" "$work/err.txt"
  return 1
}

sleep 1
click_button 1280 720
expect_presses 1

xdotool windowsize "$window" 1000 1000
sleep 1
click_button 1000 1000
expect_presses 2
echo "window clicks: 2 passed"

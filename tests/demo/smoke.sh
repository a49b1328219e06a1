#!/usr/bin/env bash
# End-to-end run of the real demo on Xvfb, driven by real X input events:
# click Label1 and read its report, drag it and see it moved, press Ctrl+S
# and see the controller off. The demo's state is read from the file that
# GRIPIX_DEMO_REPORT names. Exits 77 (skipped) without Xvfb or xdotool.
# Usage: smoke.sh <path of gripix-demo>
set -euo pipefail
demo=$1

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
report=$work/report
xvfb_pid=""
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Polls, for a bounded time, until Command succeeds.
poll() {
  local what=$1
  shift
  for _ in $(seq 1 150); do
    if "$@"; then
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: $what"
  [ -f "$report" ] && { echo "report:"; cat "$report"; }
  exit 1
}
last_report_has() { [ -f "$report" ] && tail -n 1 "$report" | grep -qF -- "$1"; }
expect_report() { poll "expected a report with '$1'" last_report_has "$1"; }

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
poll "Xvfb did not start" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"

GRIPIX_DEMO_REPORT=$report QT_QPA_PLATFORM=xcb "$demo" 2>"$work/demo.log" &
demo_pid=$!
expect_report "enabled=1 status="
window=""
find_window() { window=$(xdotool search --onlyvisible --name '^Demo Gripix$' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
poll "the demo window did not show" find_window
eval "$(xdotool getwindowgeometry --shell "$window")"
# The designed client area is 496 x 391, below the menu bar; Label1 lies at
# 195, 12 (187 x 53) in the sample area, which starts 12 pixels down.
menu=$((HEIGHT - 391))
x=$((X + 195 + 93))
y=$((Y + menu + 12 + 12 + 26))

xdotool mousemove --sync "$x" "$y" click 1
expect_report "status=  Label1 -  left:195  top:12, width:187  height:53"

# A second press drags; the offset of 20 snaps to the grid of 8: left 211.
# It lands 30 pixels beside the first click, which a press on the same spot
# would turn into a double click.
x=$((x + 30))
xdotool mousemove --sync "$x" "$y" mousedown 1
for step in 5 10 15 20; do
  xdotool mousemove $((x + step)) "$y"
done
xdotool mouseup 1
expect_report "status=  Label1 -  left:211  top:12, width:187  height:53"

xdotool windowfocus --sync "$window"
xdotool key ctrl+s
expect_report "enabled=0"
echo "smoke run passed"

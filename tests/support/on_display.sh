#!/usr/bin/env bash
# Runs a test on a virtual X display of its own with a window manager, so that
# windows get a frame and a place as on a desktop:
#   on_display.sh WIDTHxHEIGHT COMMAND [ARGS...]
# The screen is WIDTHxHEIGHT with a panel of 30 px at its bottom (openbox keeps
# windows out of it, see openbox-rc.xml). The command runs with DISPLAY set and
# Qt's xcb platform; its exit status is this script's. Each run takes a free
# display number, so runs may go side by side.
set -euo pipefail

SCREEN="$1"
shift
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "on_display: $tool is not installed" >&2; exit 1; }
done

WORK="$(mktemp -d)"
XVFB_PID="" WM_PID=""
finish() {
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap finish EXIT

# Waits up to 10 s (in steps of 50 ms) for `$@` to succeed.
await() {
  local i
  for i in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# Xvfb writes the display number it took to the descriptor given.
mkfifo "$WORK/display"
Xvfb -displayfd 3 -screen 0 "${SCREEN}x24" -nolisten tcp -noreset 3>"$WORK/display" \
  >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
if ! read -r -t 10 NUMBER <"$WORK/display"; then
  cat "$WORK/xvfb.log" >&2
  echo "on_display: the X server did not start" >&2
  exit 1
fi
export DISPLAY=":$NUMBER"

HOME="$WORK" openbox --sm-disable --config-file "$HERE/openbox-rc.xml" >"$WORK/wm.log" 2>&1 &
WM_PID=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
if ! await wm_ready; then
  cat "$WORK/wm.log" >&2
  echo "on_display: the window manager did not start" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
export ZUNO_DISPLAY_SCREEN="$SCREEN"
set +e
"$@"
STATUS=$?
set -e
exit "$STATUS"

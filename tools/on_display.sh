#!/usr/bin/env bash
# Runs a program (a benchmark, a test) on a real X display of its own: Xvfb on a free display
# number with openbox, then the program with Qt's xcb platform; ends only the two servers it
# started and passes on the program's exit status.
#   tools/on_display.sh build-test/bench_announcements [options]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 <program> [options]" >&2; exit 2; }
home=$(mktemp -d)
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
openbox_pid=""
cleanup() {
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
read -r -t 30 -u "$fd" number
export DISPLAY=":$number" HOME="$home" XDG_RUNTIME_DIR="$home"
chmod 700 "$home"
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"

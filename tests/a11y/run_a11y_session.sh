#!/usr/bin/env bash
# Runs drive_program.py on an X server and an accessibility bus of its own: a private Xvfb,
# a private D-Bus session that starts the AT-SPI bus and registry on demand. usage: run_a11y_session.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
# A display number of its own, well away from the ones xvfb-run -a hands out, tried until a
# server answers on it.
display=
for _ in $(seq 20); do
  n=$((200 + RANDOM % 700))
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  # -noreset: the server must not reset when the probe below disconnects.
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$scratch/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && { display=$n; break; }
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$display" ] && break
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true
  xvfb=
done
[ -n "$display" ] || { cat "$scratch/xvfb.log"; echo "no X server could be started" >&2; exit 1; }
echo "$display" >"$scratch/display"
export DISPLAY=:$(cat "$scratch/display")
unset XAUTHORITY
dbus-run-session -- /usr/bin/python3 "$here/drive_program.py" "$@"

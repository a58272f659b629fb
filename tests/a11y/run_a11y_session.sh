#!/usr/bin/env bash
# Runs drive_program.py with an accessibility bus of its own: a private D-Bus session, the
# AT-SPI bus and registry started by activation. usage: run_a11y_session.sh BUILD_DIR SOURCE_DIR
# (needs DISPLAY: ctest runs it under xvfb-run)
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
export NO_AT_BRIDGE=0 GTK_A11Y=atspi
exec dbus-run-session -- /usr/bin/python3 "$here/drive_program.py" "$@"

#!/usr/bin/env bash
# Runs atspi_test.py in an X server and a D-Bus session of its own, with a
# window manager so that the window gets the focus, as on a desktop:
#   atspi_run.sh KORVENTA KORVENTA_SOLVE MESSAGES_H
# Inside the session (second stage) it starts the window manager, tells the
# accessibility bus that a screen reader is on, and runs the test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [[ ${1:-} != --inside ]]; then
  exec timeout 90 xvfb-run -a -s "-screen 0 1280x1024x24" \
    dbus-run-session -- bash "$here/atspi_run.sh" --inside "$@"
fi
shift

work=$(mktemp -d)
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
  [[ -e $work/wm-ready ]] && break
  sleep 0.1
done
[[ -e $work/wm-ready ]] || { echo "FAIL: the window manager did not start"; cat "$work/openbox.log"; exit 1; }

# What a screen reader's start does: the bus launcher (started on demand by
# D-Bus) then reports accessibility as on, and Qt connects to the bus.
dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

/usr/bin/python3 "$here/atspi_test.py" "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a real X server (Xvfb), Ctrl+C on the focused plot offers image/png to other programs.
set -u
driver=$1 out=$2
for tool in xvfb-run xclip xauth; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./dev.sh installs it)"; exit 1; }
done
rm -f "$out"
env -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$driver" "$out" || { echo "FAIL: the clipboard driver failed"; exit 1; }
description=$(file "$out")
case $description in
*"PNG image data"*) echo "ok: $description" ;;
*) echo "FAIL: not a PNG: $description"; exit 1 ;;
esac

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on the X display that xvfb-run has just started, after making sure that
# nothing owns the clipboard or the primary selection there, as after a fresh login.
set -u
command -v xclip >/dev/null || { echo "FAIL: xclip is missing"; exit 1; }
for selection in clipboard primary; do
    if xclip -o -selection "$selection" >/dev/null 2>&1; then
        echo "FAIL: something owns the $selection selection on $DISPLAY"
        exit 1
    fi
done
# Nor is there a session bus. Told so, libdbus does not try to start one for the display, a
# failing attempt that leaks the buffer it read the failure into.
DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb exec "$@"

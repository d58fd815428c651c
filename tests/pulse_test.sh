#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pulse_test.sh PROGRAM [ARGUMENT]..., on the X display that xvfb-run has just started: runs the
# window's test PROGRAM with a sound server of its own to play into.
set -u
source "$(dirname "$0")/pulse_server.sh"
start_pulse_server
DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started with no display, or with one that cannot be reached, the program explains itself in one
# line naming what failed and exits 1, instead of aborting with the toolkit's advice to reinstall.
set -u
app=$1
failures=0
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

# environment and options | what the one line must contain
while IFS='|' read -r setting expected; do
    # shellcheck disable=SC2086
    message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        $setting 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 1 ]; then
        echo "FAIL $setting: exit status $status, expected 1: $message"; failures=$((failures + 1))
    elif [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ]; then
        echo "FAIL $setting: not one line: $message"; failures=$((failures + 1))
    elif [[ $message != zudozurize:*"$expected"* ]]; then
        echo "FAIL $setting: '$message' lacks '$expected'"; failures=$((failures + 1))
    else
        echo "ok $setting: $message"
    fi
done <<TABLE
$app|no display
$app -platform xcb|DISPLAY is not set
DISPLAY=:250 $app|X display ":250"
DISPLAY=:250 $app -display :251|X display ":251"
DISPLAY=:250 $app -platform nosuch|no window system plugin named "nosuch"
QT_QPA_PLATFORM=nosuch $app|no window system plugin named "nosuch"
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-such-socket $app|Wayland display "no-such-socket"
TABLE

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi

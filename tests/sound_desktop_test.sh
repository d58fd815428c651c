#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# sound_desktop_test.sh DRIVER COMPARE, on the X display that xvfb-run has just started: the
# window plays a run with H into a sound server of the test's own, whose output is recorded and
# must hold the core's samples (COMPARE); then, with no server at all, the window says once that
# there is no sound device, and does everything else as it did.
set -u
driver=$1
compare=$2
source "$(dirname "$0")/pulse_server.sh"
for tool in parec pactl; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done
start_pulse_server
work=$pulse_dir
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

parec -d zz.monitor --format=float32le --rate=48000 --channels=2 --latency-msec=20 \
    >"$work/recording.f32" 2>"$work/parec.log" &
recorder=$!
sleep 0.5
timeout 60 "$driver" "$work/played" >"$work/with-sound.out" 2>"$work/with-sound.err"
status=$?
sleep 0.3
kill -INT "$recorder"
wait "$recorder"
echo "With a sound server:"
cat "$work/with-sound.out"
[ "$status" -eq 0 ] || { fail "the driver ended with status $status"; cat "$work/with-sound.err"; }
grep -q '^message:' "$work/with-sound.out" && fail "a message was shown with a sound device"
grep -qx 'played' "$work/with-sound.out" || fail "the sound did not come to its end"
"$compare" "$work/played.f32" "$work/recording.f32" "$work/played.x" || fail "the recording"

echo "Without a sound server:"
PULSE_SERVER=unix:$work/nowhere timeout 60 "$driver" "$work/silent" \
    >"$work/without.out" 2>"$work/without.err"
status=$?
cat "$work/without.out"
[ "$status" -eq 0 ] || { fail "the driver ended with status $status"; cat "$work/without.err"; }
expected="message: No sound device was found, so the plot cannot be heard. Everything else works as before."
[ "$(grep -c '^message:' "$work/without.out")" -eq 1 ] || fail "not one message"
grep -qxF "$expected" "$work/without.out" || fail "the message is not the one expected"
# The same samples were made, and the window is left as with sound: only the message differs.
cmp -s "$work/played.f32" "$work/silent.f32" || fail "other samples were made without a server"
diff <(grep -v -e '^message:' -e '^played$' "$work/with-sound.out") \
    <(grep -v -e '^message:' -e '^played$' "$work/without.out") || fail "the window differs"

[ "$failures" -eq 0 ] && echo "PASS" || echo "$failures failures"
[ "$failures" -eq 0 ]

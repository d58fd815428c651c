# SPDX-License-Identifier: MIT
# Sourced: start_pulse_server starts a PulseAudio server of the test's own, with one sink, zz,
# that plays into nothing and whose monitor records what it played, and exports PULSE_SERVER for
# the programs the test starts; it stops with the test. Exits 77 where no server can start.
pulse_dir=$(mktemp -d)
pulse_pid=
stop_pulse_server() {
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
    rm -rf "$pulse_dir"
}
trap stop_pulse_server EXIT

start_pulse_server() {
    command -v pulseaudio >/dev/null || { echo "FAIL: pulseaudio is missing"; exit 1; }
    local socket=$pulse_dir/socket
    # Its state and runtime files go to its own directory, whoever runs it.
    HOME=$pulse_dir XDG_RUNTIME_DIR=$pulse_dir XDG_CONFIG_HOME=$pulse_dir \
        pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n --disable-shm=yes \
        --load="module-null-sink sink_name=zz rate=48000 channels=2 format=float32le" \
        --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
        >"$pulse_dir/log" 2>&1 &
    pulse_pid=$!
    export PULSE_SERVER=unix:$socket
    local try
    for try in $(seq 50); do
        pactl info >/dev/null 2>&1 && return 0
        kill -0 "$pulse_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "SKIP: the PulseAudio server cannot start here:"
    cat "$pulse_dir/log"
    exit 77
}

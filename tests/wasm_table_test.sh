#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The table tool built for WebAssembly, under node, against the native one: the same bytes on
# standard output and standard error and the same exit status for a table of runs, in English
# and in Japanese. The native tool runs a second time with glibc's non-FMA code paths chosen,
# which must change nothing either.
set -u
native=$1 wasm=$2
if [ ! -f "$wasm" ]; then
    echo "no WebAssembly build at $wasm (./dev.sh wasm makes it)"
    exit 77
fi
node=$(command -v node || command -v nodejs) || { echo "node is missing"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 runs=0

compare() { # language, arguments...
    local lang=$1
    shift
    env -i PATH="$PATH" LANG="$lang" "$native" "$@" >"$work/n.out" 2>"$work/n.err"
    local n=$?
    env -i PATH="$PATH" LANG="$lang" GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA \
        "$native" "$@" >"$work/f.out" 2>"$work/f.err"
    local f=$?
    env -i PATH="$PATH" LANG="$lang" "$node" "$wasm" "$@" >"$work/w.out" 2>"$work/w.err"
    local w=$?
    runs=$((runs + 1))
    if [ $n -ne $w ] || [ $n -ne $f ] || ! cmp -s "$work/n.out" "$work/w.out" ||
        ! cmp -s "$work/n.err" "$work/w.err" || ! cmp -s "$work/n.out" "$work/f.out" ||
        ! cmp -s "$work/n.err" "$work/f.err"; then
        echo "FAIL (LANG=$lang) $*: exit $n native, $f without FMA, $w WebAssembly"
        cmp "$work/n.out" "$work/w.out" | head -1
        cmp "$work/n.out" "$work/f.out" | head -1
        diff "$work/n.err" "$work/w.err" | head -4
        failures=$((failures + 1))
    fi
}

# Rows, which are the same in every language.
rows=(
    "1 0 1 1"
    "4 0 0 20"
    "5 -3 2 17"
    "6 0 1 100"
    "--full 4 0 0 20"
    "--full 5 -3 2 17"
    "--full 6 0 1 4999.99"
    "--full 6 -2 0.5 18"
    "6 -2 0.5 18"
    "--full 4 1e300 0 1e300"
    "--full 5 -1e250 3 -1e250"
    "--full 6 3 1e200 3.5"
    "--full 5 1073741824 1 1073741874"
    "--full 6 1e15 -1e15 1000000000000000.125"
    "--full 3 1e300 -5e-324 1e300"
    # The sound, made by the same arithmetic: the same bytes of every curve and speed.
    "--sound=y 1 0 1 10"
    "--sound=y' 2 -2 -9 18"
    "--sound=y --speed=1 3 -2 -13 12"
    "--sound=y --speed=9 4 0 -0.25 18"
    "--sound=y' --speed=7 5 -1 3 17"
    "--sound=y 6 0 1 49999.96"
    "--sound=y' --speed=2 6 -2 0.5 18"
)
# Messages, in both languages.
messages=(
    "2 0 1e308 1"
    "2 1e20 -1.7e308 100000000000000016384"
    "1 0 1 1e12"
    "1 -1e308 0 1e308"
    "1 0 1 1.23456e300"
    "1 0 1"
    "2abc 0 1 1"
    "--bogus"
    "1 0 1e999 1"
    "--help"
    "--version"
    "-- --full 6 0 1"
    "--sound=y 1 20 1 30"
    "--sound=y --speed=10 1 0 1 1"
    "--full --sound=y 1 0 1 1"
)
for args in "${rows[@]}"; do
    # shellcheck disable=SC2086
    compare C $args
done
for args in "${messages[@]}"; do
    for lang in C ja_JP.UTF-8; do
        # shellcheck disable=SC2086
        compare "$lang" $args
    done
done
# Random starts and ranges of equations 4 to 6, with every bit.
seed=19
for k in $(seq 1 12); do
    seed=$(((seed * 1103515245 + 12345) % 2147483648))
    fnum=$((4 + k % 3))
    x1=$(((seed % 20001) - 10000)).$((seed % 97))
    y1=$((((seed / 7) % 2001) - 1000)).$((seed % 89))
    length=$(((seed / 13) % 500)).$((seed % 7))
    x2=$(awk -v a="$x1" -v b="$length" 'BEGIN { printf "%.2f", a + b }')
    compare C --full "$fnum" "$x1" "$y1" "$x2"
done
if [ "$failures" -ne 0 ]; then
    echo "$failures of $runs runs differ"
    exit 1
fi
echo "WebAssembly table tool: $runs runs, the same bytes and exit statuses as the native tool"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window program's own options work with no display at all: help and version print and exit
# 0, a wrong option or argument is one line naming it and exit 2, all before any window opens.
set -u
app=$1 version=$2
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" "$@" >"$out" 2>"$err"; }

for option in --help -h; do
    run "$option"
    status=$?
    [ "$status" -eq 0 ] || fail "$option: exit $status"
    grep -q "^Usage: zudozurize " "$out" || fail "$option: no usage line"
    grep -q -- "--version" "$out" || fail "$option: does not list --version"
    grep -q -- "-platform" "$out" || fail "$option: does not name Qt's -platform"
    [ ! -s "$err" ] || fail "$option: wrote to standard error: $(cat "$err")"
done

run --version
status=$?
[ "$status" -eq 0 ] || fail "--version: exit $status"
[ "$(cat "$out")" = "ZudozUrize $version" ] || fail "--version printed '$(cat "$out")'"

# option... | what the one line must contain
while IFS='|' read -r args expected; do
    # shellcheck disable=SC2086
    run $args
    status=$?
    [ "$status" -eq 2 ] || fail "'$args': exit $status, expected 2"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "'$args': not one line: $(cat "$err")"
    grep -qF -- "$expected" "$err" || fail "'$args': '$(cat "$err")' does not name $expected"
    grep -q "^zudozurize: " "$err" || fail "'$args': line does not name the program"
    [ ! -s "$out" ] || fail "'$args': wrote to standard output"
done <<'TABLE'
--bogus|"--bogus"
-x|"-x"
-platform offscreen --bogus|"--bogus"
-style=fusion -nonsense|"-nonsense"
-platform=offscreen|"-platform=offscreen"
stray|unexpected argument "stray"
-platform|"-platform" needs a value
-style|"-style" needs a value
TABLE

# A hostile option is shortened and its control characters are escaped, not sent to the terminal.
run "--$(printf 'z%.0s' {1..60})"
grep -qF "\"--$(printf 'z%.0s' {1..38})…\"" "$err" || fail "long option not shortened: $(cat "$err")"
run $'--\e[2J\a'
grep -qF '"--\u001b[2J\u0007"' "$err" || fail "control characters not escaped: $(cat "$err")"
! grep -q $'[\x01-\x1f]' "$err" || fail "control characters reached the terminal"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "command line: all checks passed"

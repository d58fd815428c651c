#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the table tool the way a teacher would and checks its output and exit status.
set -u
tool=$1 version=$2 kana_numbers=$3
failures=0

check() { # name, expected status, command...
    local name=$1 expected=$2
    shift 2
    "$@" >"$out" 2>"$err"
    local status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL $name: exit $status, expected $expected"; cat "$err"; failures=$((failures + 1))
    fi
}
expect() { # name, condition
    if ! eval "$2"; then echo "FAIL $1"; failures=$((failures + 1)); fi
}

out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

check "e^-x" 0 "$tool" 1 0 1 1
expect "21 rows" '[ "$(wc -l <"$out")" -eq 21 ]'
expect "first row" '[ "$(head -n1 "$out")" = "0.00    1.00000" ]'
expect "last row" '[ "$(tail -n1 "$out")" = "1.00    0.36788" ]'
expect "nothing on stderr" '[ ! -s "$err" ]'

# --sound: a WAV file of float stereo samples at 48 kHz, as long as the speed says, whatever the
# number of rows.
wav_field() { # offset, bytes: a little-endian field of the output
    od -An -tu"$2" -j "$1" -N "$2" "$out" | tr -d ' '
}
for case in "5 4000 1 0 1 5" "1 12000 1 0 1 49999.96" "9 1500 4 0 0 18" "7 2400 2 -2 -9 3"; do
    set -- $case
    speed=$1 ms=$2
    shift 2
    check "sound at speed $speed" 0 "$tool" --sound=y --speed="$speed" "$@"
    expect "a RIFF WAVE" '[ "$(head -c 4 "$out")" = RIFF ] && [ "$(head -c 16 "$out" | tail -c 8)" = "WAVEfmt " ]'
    expect "float, stereo, 48 kHz" '[ "$(wav_field 20 2)" = 3 ] && [ "$(wav_field 22 2)" = 2 ] && [ "$(wav_field 24 4)" = 48000 ]'
    expect "$ms ms at speed $speed" '[ "$(wav_field 46 4)" = $((ms * 48)) ] && [ "$(wav_field 54 4)" = $((ms * 48 * 8)) ] && [ "$(stat -c %s "$out")" = $((58 + ms * 48 * 8)) ]'
done
check "the slope sounds otherwise" 0 "$tool" --sound="y'" 2 0 1 5
cp "$out" "$out.slope"
check "y" 0 "$tool" --sound=y 2 0 1 5
expect "y and y' differ" '! cmp -s "$out" "$out.slope"'
rm -f "$out.slope"
check "a run beyond the plot's width has nothing to play" 1 "$tool" --sound=y 1 20 1 30
expect "and says so" 'grep -q "nothing to play" "$err" && [ ! -s "$out" ]'
check "a refused run is said" 1 "$tool" --sound=y 1 0 1 1e9
expect "as the window says it" 'grep -q "at most 1,000,000" "$err"'
check "speed 0" 2 "$tool" --sound=y --speed=0 1 0 1 1
check "rows or sound" 2 "$tool" --full --sound=y 1 0 1 1

check "negative numbers are arguments" 0 "$tool" 2 -1.5 0 3
expect "starts at -1.50" '[ "$(head -n1 "$out")" = "-1.50    0.00000" ]'
# 4.5 / 0.05 rounds just above 90, so x = 3 is reached; y(3) = 2 + 2.5 e^-4.5
expect "91 rows" '[ "$(wc -l <"$out")" -eq 91 ]'
expect "ends at 3.00" '[ "$(tail -n1 "$out")" = "3.00    2.02777" ]'

check "full-width and exponent" 0 "$tool" ６ 0 0 1e0
expect "equation 6" '[ "$(tail -n1 "$out")" = "1.00    -0.16282" ]'

# --full: x and y each as the shortest decimal that reads back as the same double.
full_rows=$(printf '%s\n' "0    1" "0.05    0.9584402335391935" "0.1    0.9178920198990309" \
    "0.15000000000000002    0.8783326967954252" "0.2    0.8397414540792759")
check "full" 0 "$tool" --full 6 0 1 0.2
expect "full rows" '[ "$(cat "$out")" = "$full_rows" ]'
check "full after the arguments" 0 "$tool" 6 0 1 0.2 --full
expect "full anywhere among the options" '[ "$(sed -n 4p "$out")" = "0.15000000000000002    0.8783326967954252" ]'
check "full with huge and tiny numbers" 0 "$tool" --full 3 1e300 -5e-324 1e300
expect "scientific beyond 10^17" '[ "$(cat "$out")" = "1e+300    -5e-324" ]'
check "full reads back" 0 "$tool" --full 5 -3 2 -2
expect "every full row reads back to the rows of the plain table" '[ "$("$tool" 5 -3 2 -2)" = "$(while read -r x y; do "$tool" 3 "$x" "$y" "$x" | head -n1; done <"$out")" ]'
check "full after -- is a number" 2 "$tool" -- --full 6 0 1

check "help" 0 "$tool" --help
expect "help names the equations" 'grep -q "y. = x/2 -sin(x+y)" "$out"'
expect "help names --full" 'grep -q "^  --full " "$out"'
expect "help names every exit status" 'grep -q "0 when every row or the whole sound" "$out" && grep -q "has no dot to play; 2 for a wrong" "$out" && grep -q "^when the output could not be written" "$out"'
expect "help names --sound and --speed" 'grep -q "^  --sound=y, --sound=y'"'"'$" "$out" && grep -q "^  --speed=N " "$out"'
check "help after the arguments" 0 "$tool" 1 0 1 1 -h
expect "help, not rows" 'grep -q "^usage: " "$out"'

check "version" 0 "$tool" --version
expect "version is the project's" '[ "$(cat "$out")" = "zudozurize-table (ZudozUrize) $version" ]'

# After --, every argument is a number, even one that looks like an option.
check "-- ends the options" 0 "$tool" -- 2 -1.5 0 3
expect "rows after --" '[ "$(head -n1 "$out")" = "-1.50    0.00000" ] && [ "$(wc -l <"$out")" -eq 91 ]'
check "-- before a letter" 0 "$tool" -- 1 -e 1 0.1
expect "-e reads as 0" '[ "$(head -n1 "$out")" = "0.00    1.00000" ]'

# Numbers as Japanese input methods type them read as their ASCII forms: y' = 2 from x1 = y1 = x2
# gives the one row "x1    y1".
kana_cases=0
while IFS=$'\t' read -r name typed ascii; do
    case $name in '#'* | '') continue ;; esac
    kana_cases=$((kana_cases + 1))
    check "typed: $name" 0 "$tool" -- 3 "$typed" "$typed" "$typed"
    typed_rows=$(cat "$out")
    check "ASCII: $name" 0 "$tool" -- 3 "$ascii" "$ascii" "$ascii"
    expect "$name reads as $ascii" '[ "$typed_rows" = "$(cat "$out")" ] && [ -n "$typed_rows" ]'
done <"$kana_numbers"
expect "the table of typed numbers was read" '[ "$kana_cases" -gt 10 ]'

# FNUM is the whole argument; a whole number may be written with a zero fraction.
for fnum in 6.0 6. +6 06 ６; do
    check "FNUM $fnum" 0 "$tool" "$fnum" 0 0 1
    expect "FNUM $fnum is equation 6" '[ "$(tail -n1 "$out")" = "1.00    -0.16282" ]'
done

for args in "" "1 0 1" "1 0 1 1 5" "0 0 1 1" "7 0 1 1" "1.5 0 1 1" "abc 0 1 1" "1 1e999 1 1" "1 0 -1e400 1" \
    "2abc 0 1 1" "6.5 0 1 1" "1e0 0 1 1" "6x 0 1 1" "-2 0 1 1" "--bogus 1 0 1 1" "-v" "-- 1 0 1"; do
    # shellcheck disable=SC2086
    check "usage error for '$args'" 2 "$tool" $args
    expect "one line for '$args'" '[ "$(wc -l <"$err")" -eq 1 ] && grep -q "^zudozurize-table: " "$err"'
    expect "no rows for '$args'" '[ ! -s "$out" ]'
done

# Messages quote an argument shortened to 40 characters, with control characters escaped.
long=$(printf 'x%.0s' {1..100})
check "long FNUM" 2 "$tool" "$long" 0 1 1
expect "long FNUM shortened" 'grep -qF "\"$(printf "x%.0s" {1..40})…\"" "$err"'
check "FNUM with an escape sequence" 2 "$tool" $'\e[2J\a1\tあ' 0 1 1
expect "controls escaped" 'grep -qF "\"\\x1B[2J\\x071\\tあ\"" "$err" && ! grep -q $'"'"'[\x01-\x1f]'"'"' "$err"'
check "FNUM that is not UTF-8" 2 "$tool" $'\xff1' 0 1 1
expect "stray byte escaped" 'grep -qF "\"\\xFF1\"" "$err"'
check "long multibyte FNUM" 2 "$tool" "$(printf 'あ%.0s' {1..50})" 0 1 1
expect "cut between whole characters" 'grep -qF "\"$(printf "あ%.0s" {1..40})…\"" "$err"'

# A write that fails is an error, never a quiet success: a full disk, a closed standard
# output, a reader that has gone with SIGPIPE ignored; help and version too.
write_error() { # name, expected cause, standard output (a file, or - for closed), command...
    local name=$1 cause=$2 target=$3
    shift 3
    if [ "$target" = - ]; then "$@" 2>"$err" >&-; else "$@" 2>"$err" >"$target"; fi
    local status=$?
    if [ "$status" -ne 3 ]; then
        echo "FAIL $name: exit $status, expected 3"; cat "$err"; failures=$((failures + 1))
    fi
    expect "$name says so" '[ "$(cat "$err")" = "zudozurize-table: write error: $cause" ]'
}
write_error "rows to a full disk" "No space left on device" /dev/full "$tool" 1 0 1 1
write_error "many rows to a full disk" "No space left on device" /dev/full "$tool" 1 0 1 5000
write_error "help to a full disk" "No space left on device" /dev/full "$tool" --help
write_error "version to a full disk" "No space left on device" /dev/full "$tool" --version
write_error "rows to a closed output" "Bad file descriptor" - "$tool" 1 0 1 1
# More than a pipe holds, to a reader that never reads and has gone.
write_error "rows to a gone reader" "Broken pipe" "$out" \
    bash -c 'trap "" PIPE; "$0" 1 0 1 2500 | true; exit "${PIPESTATUS[0]}"' "$tool"
"$tool" 1 0 1 1e12 >/dev/full 2>"$err"
status=$?
expect "a refusal prints no rows, so a full disk changes nothing" '[ $status -eq 1 ] && [ "$(wc -l <"$err")" -eq 1 ]'

check "refused run" 1 "$tool" 1 0 1 1e12
expect "refusal says how many" 'grep -q "20,000,000,000,001" "$err"'
expect "refusal prints no rows" '[ ! -s "$out" ]'

check "overflow" 1 "$tool" 2 0 1e308 1
expect "rows before the overflow" '[ "$(wc -l <"$out")" -eq 1 ]'
expect "overflow names the place" 'grep -q "x = 0.05" "$err"'

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "table tool: all checks passed"

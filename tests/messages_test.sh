#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What both programs print for people, in English (LANG=C) and in Japanese (LANG=ja_JP.UTF-8):
# one table row per message, the rows of a run the same in both.
set -u
window=$1 table=$2
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# language, expected stderr line (or a grep -F pattern for stdout with "stdout:"), command...
check() {
    local lang=$1 expected=$2
    shift 2
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        LANG="$lang" "$@" >"$out" 2>"$err"
    case $expected in
    stdout:*)
        grep -qF -- "${expected#stdout:}" "$out" || {
            echo "FAIL ($lang) $*: stdout lacks: ${expected#stdout:}"; head -3 "$out"
            failures=$((failures + 1))
        } ;;
    *)
        [ "$(cat "$err")" = "$expected" ] || {
            echo "FAIL ($lang) $*"; echo "  expected: $expected"; echo "  got:      $(cat "$err")"
            failures=$((failures + 1))
        } ;;
    esac
}

en=C ja=ja_JP.UTF-8
usage_en="usage: zudozurize-table [--full | --sound=y|y' [--speed=N]] [--] FNUM X1 Y1 X2"
usage_ja="使い方: zudozurize-table [--full | --sound=y|y' [--speed=N]] [--] FNUM X1 Y1 X2"

check $en "zudozurize-table: FNUM must be a whole number from 1 to 6, not \"2abc\" ($usage_en; --help explains)" "$table" 2abc 0 1 1
check $ja "zudozurize-table: FNUM には 1 から 6 までの整数を指定してください。「2abc」は使えません（$usage_ja。詳しくは --help を参照）" "$table" 2abc 0 1 1
check $en "zudozurize-table: expected 4 arguments, got 3 ($usage_en; --help explains)" "$table" 1 0 1
check $ja "zudozurize-table: 引数は 4 つ必要ですが、3 個でした（$usage_ja。詳しくは --help を参照）" "$table" 1 0 1
check $en "zudozurize-table: unknown option \"--bogus\" ($usage_en; --help explains)" "$table" --bogus
check $en "zudozurize-table: the speed must be a whole number from 1 to 9, not \"10\" ($usage_en; --help explains)" "$table" --sound=y --speed=10 1 0 1 1
check $ja "zudozurize-table: 速さには 1 から 9 までの整数を指定してください。「10」は使えません（$usage_ja。詳しくは --help を参照）" "$table" --sound=y --speed=10 1 0 1 1
check $en "zudozurize-table: --full prints rows, --sound a sound: choose one ($usage_en; --help explains)" "$table" --full --sound=y 1 0 1 1
check $en "zudozurize-table: None of the last run's dots lies within the plot's width, so there is nothing to play." "$table" --sound=y 1 20 1 21
check $ja "zudozurize-table: 最後の計算の点はグラフの幅の中に 1 つもないため、鳴らすものがありません。" "$table" --sound=y 1 20 1 21
check $ja "zudozurize-table: 不明なオプション「--bogus」（$usage_ja。詳しくは --help を参照）" "$table" --bogus
check $en "zudozurize-table: Y1 \"1e999\" is beyond the range of double-precision numbers ($usage_en; --help explains)" "$table" 1 0 1e999 1
check $ja "zudozurize-table: Y1「1e999」は倍精度の数の範囲を超えています（$usage_ja。詳しくは --help を参照）" "$table" 1 0 1e999 1
check $en "zudozurize-table: this run would need 20,000,000,000,001 steps of 0.05, but a run may have at most 1,000,000" "$table" 1 0 1 1e12
check $ja "zudozurize-table: この計算には 0.05 刻みで 20,000,000,000,001 ステップが必要ですが、1 回の計算は 1,000,000 ステップまでです" "$table" 1 0 1 1e12
check $en "zudozurize-table: X1 and X2 are too far apart to count the steps of 0.05 between them; a run may have at most 1,000,000 steps" "$table" 1 -1e308 0 1e308
check $ja "zudozurize-table: X1 と X2 が離れすぎていて、その間の 0.05 刻みのステップ数を数えられません。1 回の計算は 1,000,000 ステップまでです" "$table" 1 -1e308 0 1e308
check $en "zudozurize-table: the run of \"y' = x - y\" stopped at x = 0.05: a value went beyond the range of double-precision numbers" "$table" 2 0 1e308 1
check $ja "zudozurize-table: 「y' = x - y」の計算は x = 0.05 で止まりました。値が倍精度の数の範囲を超えました" "$table" 2 0 1e308 1
check $en "stdout:Exit status: 0 when every row or the whole sound was written" "$table" --help
check $ja "stdout:終了ステータス: すべての行または音全体を書き出せたときは 0。" "$table" --help
check $ja "stdout:  6  y' = x/2 -sin(x+y)" "$table" --help

check $en "zudozurize: unknown option \"--bogus\" (--help lists the options)" "$window" --bogus
check $ja "zudozurize: 不明なオプション \"--bogus\"（オプションの一覧は --help で表示されます）" "$window" --bogus
check $en "zudozurize: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); to run it on a virtual display, use xvfb-run zudozurize" "$window"
check $ja "zudozurize: ウィンドウを開くディスプレイがありません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。仮想ディスプレイで動かすには xvfb-run zudozurize を使ってください" "$window"
check $ja "stdout:使い方: zudozurize [オプション]..." "$window" --help
check $en "stdout:Usage: zudozurize [OPTION]..." "$window" --help

# A write error: the rows go nowhere.
for lang in $en $ja; do
    env LANG=$lang LC_ALL= "$table" 1 0 1 1 >/dev/full 2>"$err"
    case $lang in
    C) want="zudozurize-table: write error: No space left on device" ;;
    *) want="zudozurize-table: 書き込みエラー: No space left on device" ;;
    esac
    [ "$(cat "$err")" = "$want" ] || { echo "FAIL ($lang) write error: $(cat "$err")"; failures=$((failures + 1)); }
done

# The rows themselves do not change with the language.
rows_en=$(LANG=C "$table" 6 0 1 3) rows_ja=$(LANG=ja_JP.UTF-8 "$table" 6 0 1 3)
[ -n "$rows_en" ] && [ "$rows_en" = "$rows_ja" ] || { echo "FAIL: rows differ between languages"; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "messages: all checks passed in both languages"

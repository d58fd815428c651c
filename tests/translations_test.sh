#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Japanese catalogue is complete: lupdate finds no text in the sources that it lacks, and
# lrelease finds no entry left unfinished.
set -euo pipefail
root=$1
bin=$(qtpaths6 --query QT_HOST_LIBEXECS 2>/dev/null || echo /usr/lib/qt6/libexec)
for dir in "$bin" /usr/lib/qt6/bin; do
    [ -x "$dir/lupdate" ] && tools=$dir && break
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/translations/zudozurize_ja.ts" "$work/ja.ts"
cd "$root"
"$tools/lupdate" -locations none -no-obsolete core desktop tools web/core_exports.cpp -ts "$work/ja.ts" >"$work/lupdate.log" 2>&1
cat "$work/lupdate.log"
grep -q "(0 new and" "$work/lupdate.log" || { echo "FAIL: texts in the sources that the catalogue lacks"; exit 1; }
grep -q "obsolete" "$work/lupdate.log" && { echo "FAIL: entries no source uses any more"; exit 1; }
cmp -s "$work/ja.ts" translations/zudozurize_ja.ts || { echo "FAIL: lupdate would change the catalogue"; diff "$work/ja.ts" translations/zudozurize_ja.ts; exit 1; }
"$tools/lrelease" "$work/ja.ts" -qm "$work/ja.qm" | tee "$work/lrelease.log"
grep -q " 0 unfinished" "$work/lrelease.log" || { echo "FAIL: unfinished translations"; exit 1; }
grep -q "ignored" "$work/lrelease.log" && { echo "FAIL: lrelease ignored entries"; exit 1; }
echo "translation catalogue: complete"

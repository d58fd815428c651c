#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Validates the desktop entry and the metainfo, installs into a temporary DESTDIR and checks the
# installed tree, and checks that the man page matches the table tool's --help.
set -u
source_dir=$1 build_dir=$2
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

id=org.zudozurize.ZudozUrize
desktop-file-validate "$source_dir/data/$id.desktop" || fail "desktop entry does not validate"
# The only remark allowed is on the capital letters of the id, which is kept as it is.
remarks=$(appstreamcli validate --pedantic --no-net "$source_dir/data/$id.metainfo.xml" 2>&1 |
    grep -E '^[EWIP]: ' | grep -v 'cid-contains-uppercase-letter')
[ -z "$remarks" ] || fail "metainfo: $remarks"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build_dir" --prefix /usr >/dev/null || fail "cmake --install"
for path in bin/zudozurize bin/zudozurize-table; do
    [ -x "$root/usr/$path" ] || fail "$path is not installed as a program"
done
for path in share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/256x256/apps/$id.png share/man/man1/zudozurize-table.1.gz \
    share/man/man1/zudozurize.1.gz share/man/ja/man1/zudozurize-table.1.gz share/doc/zudozurize/copyright share/doc/zudozurize/changelog.gz; do
    [ -s "$root/usr/$path" ] || fail "$path is missing"
done
unexpected=$(cd "$root/usr" && find . -type f | grep -v -E '^\./(bin|share/(applications|metainfo|icons|man|doc/zudozurize))/')
[ -z "$unexpected" ] || fail "unexpected files installed: $unexpected"

entry=$root/usr/share/applications/$id.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || fail "Icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo does not launch the desktop entry"
file "$root/usr/share/icons/hicolor/256x256/apps/$id.png" | grep -q "256 x 256" || fail "256 icon size"

version=$("$root/usr/bin/zudozurize" --version | sed -n 's/^ZudozUrize //p')
[ -n "$version" ] || fail "installed zudozurize --version does not print its version"
[ "$("$root/usr/bin/zudozurize-table" --version)" = "zudozurize-table (ZudozUrize) $version" ] ||
    fail "the two programs' versions differ"
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "metainfo names no MIT licence"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
grep -q "^StartupWMClass=ZudozUrize$" "$entry" || fail "desktop entry lacks StartupWMClass=ZudozUrize"
for key in 'Comment\[ja\]' 'GenericName\[ja\]' 'Keywords\[ja\]'; do
    grep -q "^$key=" "$entry" || fail "desktop entry lacks a Japanese $key"
done
grep -q '<summary xml:lang="ja">' "$metainfo" || fail "metainfo has no Japanese summary"
grep -q '<p xml:lang="ja">' "$metainfo" || fail "metainfo has no Japanese description"
gzip -dc "$root/usr/share/man/ja/man1/zudozurize-table.1.gz" | grep -q '^\.SH 終了ステータス' ||
    fail "the Japanese man page lacks its exit statuses"

# A machine-readable copyright file and a Debian changelog whose newest entry is this version.
copyright=$root/usr/share/doc/zudozurize/copyright
head -n 1 "$copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$" ||
    fail "copyright is not in the machine-readable format"
grep -q "^License: Expat$" "$copyright" || fail "copyright does not name the licence"
gzip -dc "$root/usr/share/doc/zudozurize/changelog.gz" >"$root/changelog" || fail "changelog is not gzip"
head -n 1 "$root/changelog" | grep -qxF "zudozurize ($version) unstable; urgency=medium" ||
    fail "changelog does not begin with $version: $(head -n 1 "$root/changelog")"
if command -v dpkg-parsechangelog >/dev/null; then
    dpkg-parsechangelog -l "$root/changelog" >/dev/null || fail "changelog does not parse"
fi
for page in zudozurize zudozurize-table; do
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" | head -n 2 | grep -q "\"ZudozUrize $version\"" ||
        fail "man page $page.1 is not of version $version"
done

# The window's man page tells its options and exit statuses.
window_page=$root/zudozurize.1
gzip -dc "$root/usr/share/man/man1/zudozurize.1.gz" >"$window_page" || fail "zudozurize.1 is not gzip"
for option in help version; do
    grep -qF -- "\-\-$option" "$window_page" || fail "zudozurize.1 lacks --$option"
done
for status in 0 1 2; do
    grep -q "^\.B $status\$" "$window_page" || fail "zudozurize.1 lacks exit status $status"
done

rows=$("$root/usr/bin/zudozurize-table" 1 0 1 1 | tail -n 1)
[ "$rows" = "1.00    0.36788" ] || fail "installed table tool prints '$rows'"

# The man page tells what --help tells: every equation and every exit status.
man_page=$root/man.1
gzip -dc "$root/usr/share/man/man1/zudozurize-table.1.gz" >"$man_page" || fail "man page is not gzip"
help=$("$root/usr/bin/zudozurize-table" --help)
while IFS= read -r equation; do
    grep -qxF "$equation" "$man_page" || fail "man page lacks equation '$equation'"
done < <(printf '%s\n' "$help" | sed -n 's/^  [1-6]  //p')
for status in 0 1 2 3; do
    grep -q "^\.B $status\$" "$man_page" || fail "man page lacks exit status $status"
done
for option in help version; do
    grep -qF -- "\-\-$option" "$man_page" || fail "man page lacks --$option"
done
grep -q "write error" "$man_page" || fail "man page does not tell of write errors"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "install: all checks passed"

#!/bin/sh
# SPDX-License-Identifier: MIT
# Writes CHANGELOG.md as a Debian changelog: one entry per "## VERSION (YYYY-MM-DD)" heading,
# its "- " items as "  * " items.
# Usage: debian-changelog.sh CHANGELOG.md PACKAGE "NAME <ADDRESS>"
set -eu
changelog=$1 package=$2 maintainer=$3

trailer() { # date
    printf '\n -- %s  %s\n' "$maintainer" "$(LC_ALL=C date -u -R -d "$1")"
}

date=
while IFS= read -r line; do
    case $line in
    "## "*)
        [ -z "$date" ] || { trailer "$date"; echo; }
        version=${line#\#\# }
        version=${version%% *}
        date=${line##*(}
        date=${date%)}
        printf '%s (%s) unstable; urgency=medium\n\n' "$package" "$version"
        ;;
    "- "*) [ -z "$date" ] || printf '  * %s\n' "${line#- }" ;;
    "  "*) [ -z "$date" ] || printf '    %s\n' "${line#  }" ;;
    esac
done <"$changelog"
[ -z "$date" ] || trailer "$date"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the API reference; any Doxygen warning fails it. Needs no compiled
# code: only the docs target of a configured tree (build-docs/) is built.
# The HTML ends up in build-docs/docs/html. Then checks what a reader looks
# for in it:
# - the main page is the overview, with the first program
#   (tests/consumer/firstprogram.cpp) and a link to each guide of docs/,
#   rendered beside it;
# - the QML types Devices and Device have their pages;
# - the Battery page gives the unit of every figure;
# - the completion signals say what errorData holds.
#
#   bash scripts/test-docs.sh      (from the repository root)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-docs
source "$root/scripts/deps.sh"
kaldo_require_qt5
# Configuring the tree needs what every build needs.
kaldo_require_group build
kaldo_require_packages doxygen cmark-gfm

cmake -S "$root" -B "$build" -DKALDO_BUILD_TESTS=OFF
cmake --build "$build" --target docs

html=$build/docs/html
status=0
fail() {
    echo "test-docs: $*" >&2
    status=1
}
# A page's text without its markup, one line per line of HTML.
text() {
    sed -e 's/<[^>]*>//g; s/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&#39;/'"'"'/g; s/&#160;/ /g; s/&amp;/\&/g' "$html/$1"
}

index=$(text index.html)
while IFS= read -r line; do
    line=$(sed 's/^ *//' <<<"$line")
    [[ -z $line || $line == //* ]] && continue
    grep -qF -- "$line" <<<"$index" || fail "the main page lacks the first program's line '$line'"
done <"$root/tests/consumer/firstprogram.cpp"
for guide in "$root"/docs/*.md; do
    name=$(basename "$guide" .md)
    grep -q "href=\"guides/$name.html\"" "$html/index.html" || fail "the main page has no link to the guide $name"
    grep -q "<h1" "$html/guides/$name.html" 2>/dev/null || fail "the guide $name is not rendered in guides/$name.html"
done
grep -q 'href="qmltypes.html"' "$html/index.html" || fail "the main page has no link to the QML types"
for page in qmltypes classKaldo_1_1Devices classKaldo_1_1QmlDevice; do
    [[ -e $html/$page.html ]] || fail "no page $page.html"
done

battery=$(text classKaldo_1_1Battery.html)
for unit in "percent (%)" "seconds (s)" "watt-hours (Wh)" "watts (W)" "volts (V)" "degrees Celsius (°C)"; do
    grep -qF "$unit" <<<"$battery" || fail "the Battery page does not give the unit $unit"
done
for page in classKaldo_1_1StorageAccess classKaldo_1_1OpticalDrive classKaldo_1_1QmlDevice; do
    grep -qi "errorData.*message" <<<"$(text "$page.html")" || fail "$page.html does not say what errorData holds"
done

[[ $status -ne 0 ]] || echo "test-docs: the reference in $html has its main page, guides, QML types, units and errorData"
exit "$status"

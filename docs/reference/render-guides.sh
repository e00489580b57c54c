#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the guides of docs/ into the API reference, as GitHub shows them:
#
#   render-guides.sh CMARK-GFM OUTPUT_DIR GUIDE.md...
#
# Each guide becomes OUTPUT_DIR/NAME.html (GitHub's own Markdown, with
# tables), its headings get GitHub's anchors (#capabilities-and-their-keys),
# its links to other guides point to their pages, its link to the README to
# the reference's main page; the pictures it shows are copied beside it.
set -euo pipefail
cmark=$1 output=$2
shift 2
mkdir -p "$output"

# GitHub's anchor of a heading: its text in lower case, without what is
# neither a letter, a digit, a blank, '-' nor '_', blanks made '-'; a
# repeated anchor gets -1, -2, ...
anchors='
function slug(text,    s) {
    s = text
    gsub(/<[^>]*>/, "", s)
    gsub(/&[a-z]+;|&#[0-9]+;/, "", s)
    s = tolower(s)
    gsub(/[^a-z0-9 _-]/, "", s)
    gsub(/ /, "-", s)
    if (s in seen) { seen[s]++; s = s "-" seen[s] } else { seen[s] = 0 }
    return s
}
/^<h[1-6]>/ {
    level = substr($0, 3, 1)
    text = $0
    sub(/^<h[1-6]>/, "", text)
    sub(/<\/h[1-6]>$/, "", text)
    $0 = "<h" level " id=\"" slug(text) "\">" text "</h" level ">"
}
{ print }'

for guide in "$@"; do
    name=$(basename "$guide" .md)
    title=$(sed -n '1s/^# //p' "$guide")
    {
        printf '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
        printf '<title>Kaldo: %s</title>\n' "$title"
        printf '<link href="../doxygen.css" rel="stylesheet" type="text/css">\n</head>\n'
        printf '<body>\n<div class="contents" style="max-width: 60em; margin: auto">\n'
        printf '<p><a href="../index.html">Kaldo API reference</a></p>\n'
        "$cmark" --unsafe -e table -e autolink -e strikethrough --to html "$guide" |
            awk "$anchors" |
            sed -E 's#href="([A-Za-z0-9_-]+)\.md(\#[^"]*)?"#href="\1.html\2"#g; s#href="\.\./README\.md[^"]*"#href="../index.html"#g'
        printf '</div>\n</body>\n</html>\n'
    } >"$output/$name.html"
    # The pictures the guide shows.
    { grep -oE '\]\([A-Za-z0-9_.-]+\.(png|svg|jpg)\)' "$guide" || true; } | sed -E 's/^\]\(//; s/\)$//' | sort -u |
        while read -r picture; do
            cp "$(dirname "$guide")/$picture" "$output/"
        done
done

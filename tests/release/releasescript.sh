#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/release.sh on a small repository of its own, as a test:
#
#   releasescript.sh RELEASE_SCRIPT
#
# It refuses a tree that is not clean and a CHANGELOG.md without the
# version's entry, tags and writes the tarball once both are right, and
# refuses a tag that names another commit.
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GIT_AUTHOR_NAME=Test GIT_AUTHOR_EMAIL=test@example.org GIT_COMMITTER_NAME=Test GIT_COMMITTER_EMAIL=test@example.org
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
status=0
fail() {
    echo "release_script: $*" >&2
    status=1
}
# expect OUTCOME WHAT: runs the script; OUTCOME is "ok" or the text its
# failure must name.
expect() {
    local output code=0
    output=$(bash scripts/release.sh 2>&1) || code=$?
    if [[ $1 == ok ]]; then
        [[ $code -eq 0 ]] || fail "$2: failed: $output"
    elif [[ $code -eq 0 ]]; then
        fail "$2: succeeded, expected a refusal naming '$1'"
    elif [[ $output != *"$1"* ]]; then
        fail "$2: refused without naming '$1': $output"
    fi
}

repo=$work/repo
mkdir -p "$repo/scripts"
cd "$repo"
git init -q
cp "$script" scripts/release.sh
printf 'cmake_minimum_required(VERSION 3.16)\nproject(Kaldo VERSION 9.8.7 LANGUAGES CXX)\n' >CMakeLists.txt
printf '# Changelog\n\n## [Unreleased]\n\n## [9.8.6] - 2026-01-01\n' >CHANGELOG.md
printf 'build-*/\n' >.gitignore
git add -A && git commit -qm first

expect "CHANGELOG.md" "no entry for 9.8.7"
printf '\n## [9.8.7] - 2027-01-03\n' >>CHANGELOG.md
expect "not clean" "a changed file"
git commit -qam entry
touch stray.txt
expect "not clean" "a new file"
rm stray.txt

expect ok "a clean tree with the entry"
[[ $(git rev-parse 'v9.8.7^{commit}') == $(git rev-parse HEAD) ]] || fail "no tag v9.8.7 at the released commit"
listing=$(tar -tzf build-release/kaldo-9.8.7.tar.gz 2>/dev/null || true)
grep -qx "kaldo-9.8.7/CMakeLists.txt" <<<"$listing" || fail "the tarball has no kaldo-9.8.7/CMakeLists.txt: $listing"
grep -q "build-release" <<<"$listing" && fail "the tarball holds the build tree"
expect ok "the same release again"

git commit -q --allow-empty -m later
expect "names" "a tag on an earlier commit"

[[ $status -ne 0 ]] || echo "release_script: refuses what it must, tags and writes the tarball"
exit "$status"

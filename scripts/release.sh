#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the release of the version in the top CMakeLists.txt
# (project(Kaldo VERSION ...)):
#
#   bash scripts/release.sh      (from the repository root)
#
# 1. The work tree must be clean: no change, nothing new that git does not
#    ignore, so that the release is exactly a commit.
# 2. CHANGELOG.md must have the version's entry, "## [VERSION] - DATE".
# 3. The commit is tagged vVERSION (an annotated tag) unless the tag is
#    there already; a tag that names another commit is an error.
# 4. `git archive` of the tag writes the source tarball
#    build-release/kaldo-VERSION.tar.gz, whose files lie below
#    kaldo-VERSION/.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
    echo "release.sh: $*" >&2
    exit 1
}

version=$(sed -n 's/^project(Kaldo VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "no version in project(Kaldo VERSION ...) of CMakeLists.txt"

changes=$(git status --porcelain --untracked-files=all)
[[ -z $changes ]] || fail "the work tree is not clean; commit or remove first:"$'\n'"$changes"

grep -qE "^## \[$version\] - [0-9]{4}-[0-9]{2}-[0-9]{2}\$" CHANGELOG.md ||
    fail "CHANGELOG.md has no entry '## [$version] - YYYY-MM-DD'"

tag=v$version
head=$(git rev-parse HEAD)
if git rev-parse -q --verify "refs/tags/$tag" >/dev/null; then
    tagged=$(git rev-parse "$tag^{commit}")
    [[ $tagged == "$head" ]] || fail "the tag $tag names $tagged, not the commit at hand $head"
else
    git tag -a "$tag" -m "Kaldo $version"
    echo "release.sh: tagged $head as $tag"
fi

mkdir -p build-release
tarball=build-release/kaldo-$version.tar.gz
git archive --format=tar.gz --prefix="kaldo-$version/" -o "$tarball" "$tag"
echo "release.sh: wrote $tarball"

#!/usr/bin/env bash
# Builds the API reference from the public headers; any Doxygen warning
# fails it. Needs no compiled code: only the docs target of a configured
# tree (build-docs/) is built. The HTML ends up in build-docs/docs/html.
#
#   bash scripts/test-docs.sh      (from the repository root)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-docs

if ! command -v doxygen >/dev/null; then
    echo "test-docs: doxygen is missing (Debian package doxygen)" >&2
    exit 1
fi
cmake -S "$root" -B "$build" -DKALDO_BUILD_TESTS=OFF
cmake --build "$build" --target docs

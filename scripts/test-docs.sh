#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the API reference from the public headers; any Doxygen warning
# fails it. Needs no compiled code: only the docs target of a configured
# tree (build-docs/) is built. The HTML ends up in build-docs/docs/html.
#
#   bash scripts/test-docs.sh      (from the repository root)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-docs
source "$root/scripts/deps.sh"
# Configuring the tree needs what every build needs.
kaldo_require_packages
kaldo_require_packages doxygen

cmake -S "$root" -B "$build" -DKALDO_BUILD_TESTS=OFF
cmake --build "$build" --target docs

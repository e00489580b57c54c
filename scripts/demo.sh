#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kaldo (everything that `cmake --install` installs) and shows what it
# finds on the bundled example machine: the device tree, then everything the
# battery answers. KALDO_QT_MAJOR_VERSION=6 builds for Qt 6 (in build-qt6).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_group build

build=${KALDO_BUILD_DIR:-build$KALDO_BUILD_SUFFIX}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALDO_BUILD_TESTS=OFF -DKALDO_BUILD_BENCHMARKS=OFF -DKALDO_QT_MAJOR_VERSION="$KALDO_QT_MAJOR_VERSION" >/dev/null
cmake --build "$build" -j"$KALDO_JOBS"
"$build/bin/kaldo-hardware" --machine examples/machines/laptop.xml list --tree
echo
"$build/bin/kaldo-hardware" --machine examples/machines/laptop.xml details /org/zorv/kaldo/fakehw/acpi_BAT0

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kaldo with warnings as errors and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_packages

build=${KALDO_BUILD_DIR:-build-tests}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKALDO_WARNINGS_AS_ERRORS=ON ${KALDO_CMAKE_ARGS:-}
cmake --build "$build" -j"$KALDO_JOBS"
ctest --test-dir "$build" --output-on-failure -j"$KALDO_JOBS"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kaldo with warnings as errors and runs the whole test suite; with
# KALDO_QT_MAJOR_VERSION=6, for Qt 6 (in build-tests-qt6).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_packages

build=${KALDO_BUILD_DIR:-build-tests$KALDO_BUILD_SUFFIX}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKALDO_WARNINGS_AS_ERRORS=ON -DKALDO_QT_MAJOR_VERSION="$KALDO_QT_MAJOR_VERSION" ${KALDO_CMAKE_ARGS:-}
cmake --build "$build" -j"$KALDO_JOBS"
ctest --test-dir "$build" --output-on-failure -j"$KALDO_JOBS"

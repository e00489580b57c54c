#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kaldo and its tests once more with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, and runs the whole suite;
# any report fails the run. KALDO_QT_MAJOR_VERSION=6 does it for Qt 6 (in
# build-sanitizers-qt6).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

export KALDO_BUILD_DIR=${KALDO_BUILD_DIR:-build-sanitizers$KALDO_BUILD_SUFFIX}
# Read by CMake when it first configures the build directory.
export CXXFLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all ${CXXFLAGS:-}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec bash scripts/test.sh

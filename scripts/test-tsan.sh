#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kaldo and its tests once more with ThreadSanitizer and runs the
# thread stress tests of tests/stress and the Linux backend's tests that
# need no instrumented Qt (label tsan: the mapping, the hot-plug of the
# test bed); any report fails the run. Qt itself is not built with
# ThreadSanitizer, so the locks and atomics inside its libraries are
# invisible to it: scripts/tsan-qt.supp silences the reports whose every
# frame of the racing accesses lies in Qt's own code, in libdbus or in
# umockdev's preload library, and only those.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_qt5
kaldo_require_packages
kaldo_require_packages libtsan2

build=${KALDO_BUILD_DIR:-build-tsan}
# Read by CMake when it first configures the build directory.
export CXXFLAGS="-fsanitize=thread -fno-omit-frame-pointer ${CXXFLAGS:-}"
# Qt's own event dispatcher rather than GLib's, whose wake-up descriptor
# ThreadSanitizer takes for shared data.
export QT_NO_GLIB=1
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan-qt.supp}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKALDO_WARNINGS_AS_ERRORS=ON -DKALDO_BUILD_BENCHMARKS=OFF ${KALDO_CMAKE_ARGS:-}
cmake --build "$build" -j"$KALDO_JOBS"
ctest --test-dir "$build" --output-on-failure -L '^(stress|tsan)$'

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kaldo and its tests without instrumentation and runs the whole suite
# under valgrind's memcheck. A test fails when valgrind finds an error or a
# block that is definitely lost; memory still reachable at exit, or only
# possibly lost (thread-local blocks of threads Qt keeps), is not an error;
# scripts/valgrind-qt.supp names the few reports about Qt's own code. The
# tests labelled "races" are left out: they race thousands of threads, and
# valgrind runs one at a time (ASan and ThreadSanitizer run them).
# Prints the summed figures of every test at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_qt5
kaldo_require_packages
kaldo_require_packages valgrind

build=${KALDO_BUILD_DIR:-build-valgrind}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKALDO_WARNINGS_AS_ERRORS=ON ${KALDO_CMAKE_ARGS:-}
cmake --build "$build" -j"$KALDO_JOBS"

# Memcheck cannot follow machine code generated at run time: regular
# expressions run in Qt's interpreter instead of PCRE2's JIT.
export QT_ENABLE_REGEXP_JIT=0

logs="$build/Testing/Temporary"
rm -f "$logs"/MemoryChecker.*.log
status=0
ctest --test-dir "$build" --output-on-failure -j"$KALDO_JOBS" -T memcheck -LE races \
    --overwrite MemoryCheckCommand="$(command -v valgrind)" \
    --overwrite "MemoryCheckCommandOptions=--tool=memcheck --leak-check=full --show-leak-kinds=definite,possible --errors-for-leak-kinds=definite --error-exitcode=1 --num-callers=40 --suppressions=$PWD/scripts/valgrind-qt.supp" ||
    status=$?

# One log per test process; add up valgrind's own summaries.
awk '
    /ERROR SUMMARY:/ { errors += $4; runs++; suppressed += $10 }
    /definitely lost:/ { gsub(",", "", $4); lost += $4; gsub(",", "", $7); blocks += $7 }
    END { printf "valgrind: %d processes, %d errors, %d bytes in %d blocks definitely lost; %d reports about Qt suppressed\n", runs, errors, lost, blocks, suppressed }
' "$logs"/MemoryChecker.*.log
exit "$status"

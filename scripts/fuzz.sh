#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzzers of fuzz/ with clang and libFuzzer (ASan and UBSan on the
# whole library) and runs each for a bounded time:
#
#   scripts/fuzz.sh [seconds per fuzzer, default 60] [libFuzzer options...]
#
# Every fuzzer has a seed corpus in fuzz/corpus/<fuzzer>, which is only read;
# the inputs a run adds go to <build>/corpus/<fuzzer>, and an input that
# crashes, leaks or trips a check is written to <build>/findings/<fuzzer>/
# and fails the script. Keep such an input in the seed corpus once the fault
# is fixed. KALDO_QT_MAJOR_VERSION=6 fuzzes the Qt 6 build (in build-fuzz-qt6),
# whose loader reads with Qt 6's parser.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_packages
kaldo_require_packages clang-14 libclang-rt-14-dev

seconds=${1:-60}
shift || true
# libFuzzer reads 0 as no limit at all.
if ! [ "$seconds" -gt 0 ] 2>/dev/null; then
    echo "fuzz.sh: the time per fuzzer must be a positive number of seconds, not '$seconds'" >&2
    exit 2
fi
build=${KALDO_BUILD_DIR:-build-fuzz$KALDO_BUILD_SUFFIX}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DKALDO_QT_MAJOR_VERSION="$KALDO_QT_MAJOR_VERSION" \
    -DKALDO_BUILD_FUZZERS=ON -DKALDO_BUILD_TESTS=OFF -DKALDO_BUILD_BENCHMARKS=OFF ${KALDO_CMAKE_ARGS:-}
# Every fuzzer has a seed corpus of its name; only the fuzzers are built
# (with everything instrumented, the QML module's type description, made by
# loading the plug-in into a Qt tool, could not be made).
fuzzers=()
for corpus in fuzz/corpus/*/; do
    fuzzers+=("$(basename "$corpus")")
done
cmake --build "$build" -j"$KALDO_JOBS" --target "${fuzzers[@]}"

# The words the library compares texts with: the fake backend's property keys
# and word tables, the enumerators of the public classes (interface type
# names among them) and the property names of the public interfaces.
# libFuzzer cannot see these comparisons (they happen inside Qt), so it is
# told the words.
dictionary() {
    {
        grep -ohE 'QStringLiteral\("[^"\\]*"\)|QLatin1String\("[^"\\]*"\)|\{"[^"\\]*",' src/devices/backends/fake/*.cpp src/devices/backends/fake/format/*.cpp |
            sed -E 's/^[A-Za-z0-9]*\(?\{?"//; s/"\)?,?$//'
        sed -nE 's/^ +([A-Z][A-Za-z]*) = [0-9x]+,$/\1/p' src/devices/frontend/*.h
        # The interface types, from their table.
        sed -nE 's/^ +F\(([A-Za-z]+), [0-9]+,.*/\1/p' src/devices/frontend/interfacetypes.h
        grep -ohE 'Q_PROPERTY\([A-Za-z:<>]+ [a-zA-Z]+' src/devices/frontend/*.h | sed -E 's/.* //' || true
    } | grep -vE '^$' | sort -u | sed -E 's/.*/"&"/'
    # The syntax of the fuzzer's input language, written out by hand.
    cat "fuzz/$1.dict"
}

status=0
for fuzzer in "${fuzzers[@]}"; do
    corpus=fuzz/corpus/$fuzzer
    mkdir -p "$build/corpus/$fuzzer" "$build/findings/$fuzzer"
    dictionary "$fuzzer" > "$build/$fuzzer.dict"
    echo "== $fuzzer: $seconds s"
    "$build/bin/$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -dict="$build/$fuzzer.dict" -artifact_prefix="$build/findings/$fuzzer/" "$@" \
        "$build/corpus/$fuzzer" "$corpus" || status=1
done
exit "$status"

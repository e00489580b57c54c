#!/usr/bin/env bash
# Builds the benchmarks (release build) and runs the whole suite: loading,
# listings, queries, interface access, memory, parsing and hot-plugging on
# generated machines of 1,000, 10,000 and 100,000 devices, each figure beside
# its floor. Writes to $KALDO_BENCH_DIR/results (default build-bench/results):
# the JSON of every program, table.md (the table and the targets) and
# performance.png (cost against the number of devices).
#
#   bash scripts/bench.sh                 # run, report
#   bash scripts/bench.sh --update-docs   # also put table and plot into docs/
#
# KALDO_BENCH_REPETITIONS (default 3) sets how often each benchmark runs;
# each figure is the least CPU time of its repetitions.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_packages
kaldo_require_packages gnuplot-nox

build=${KALDO_BENCH_DIR:-build-bench}
repetitions=${KALDO_BENCH_REPETITIONS:-3}
results="$build/results"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALDO_BUILD_TESTS=OFF -DKALDO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_devices bench_hotplug predicatebench kaldo-benchreport kaldoqmlplugin
mkdir -p "$results"

run() {
    local name=$1
    shift
    echo "== $name" >&2
    "$build/bin/$name" --benchmark_repetitions="$repetitions" --benchmark_min_time=0.3 \
        --benchmark_format=json --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" >/dev/null
}
run bench_devices
run bench_hotplug
run predicatebench

"$build/bin/kaldo-benchreport" --table "$results/table.md" --plot-data "$results/plot.dat" "$results"/*.json
gnuplot -e "data='$results/plot.dat'; output='$results/performance.png'" bench/performance.gnuplot

if [ "${1:-}" = "--update-docs" ]; then
    cp "$results/performance.png" docs/performance.png
    # The table goes between the markers of docs/performance.md.
    awk -v table="$results/table.md" '
        /<!-- results: begin -->/ { print; while ((getline line < table) > 0) print line; skipping = 1; next }
        /<!-- results: end -->/ { skipping = 0 }
        !skipping { print }
    ' docs/performance.md > "$results/performance.md"
    mv "$results/performance.md" docs/performance.md
    echo "docs/performance.md and docs/performance.png updated" >&2
fi

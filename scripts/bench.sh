#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks (release build) and runs the whole suite: loading,
# listings, queries, interface access, memory, parsing and hot-plugging on
# generated machines of 1,000, 10,000 and 100,000 devices, each figure beside
# its floor. Writes to $KALDO_BENCH_DIR/results (default build-bench/results):
# the JSON of every program, table.md (the table and the targets) and
# performance.png (cost against the number of devices).
#
#   bash scripts/bench.sh                 # run, report
#   bash scripts/bench.sh --update-docs   # also put table and plot into docs/
#   bash scripts/bench.sh --qt-versions [--update-docs]
#
# With KALDO_QT_MAJOR_VERSION=6 the suite runs against a Qt 6 build (in
# build-bench-qt6/, with no reference unless KALDO_BENCH_REFERENCE names
# one: the reference commit builds with Qt 5 only). --qt-versions measures a
# Qt 5 and a Qt 6 build of this tree side by side instead, one repetition of
# each in turn: loading, the first listing and one query on the machine of
# 10,000 devices; it writes $KALDO_BENCH_DIR/results/qt-versions.md, which
# --update-docs puts into docs/performance.md.
#
# KALDO_BENCH_REPETITIONS (default 3) sets how often each benchmark runs;
# each figure is the least CPU time of its repetitions.
#
# Beside them, libudev on umockdev test beds of the same machines
# (bench_linux), the peer an application would otherwise use; the tool's
# start beside lsblk and upower; and a uevent's way to deviceAdded beside
# libudev's monitor (bench_uevent). table.md ends with each target's verdict.
#
# The same run measures the library as it was before the work on listings by
# type, handles, the fast reader and the shared Linux view
# (KALDO_BENCH_REFERENCE, a commit; empty to skip): its
# sources, with this tree's benchmarks, are built in $KALDO_BENCH_DIR/reference
# and the benchmarks that the table compares run on both, one repetition of
# each in turn, so that both meet the same load of the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_packages
kaldo_require_packages gnuplot-nox libudev-dev libumockdev-dev umockdev util-linux

build=${KALDO_BENCH_DIR:-build-bench$KALDO_BUILD_SUFFIX}
repetitions=${KALDO_BENCH_REPETITIONS:-3}
if [ "$KALDO_QT_MAJOR_VERSION" = 5 ]; then
    reference=${KALDO_BENCH_REFERENCE-8413332e6fff522622543cd5e7ee1067cdcb0aa9}
else
    reference=${KALDO_BENCH_REFERENCE-}
fi
results="$build/results"

# The same benchmarks of the Qt 5 and the Qt 6 build, each built in a tree
# of its own below $build.
if [ "${1:-}" = "--qt-versions" ]; then
    shift
    KALDO_QT_MAJOR_VERSION=6 kaldo_require_group build tests
    filter='^BM_(Load|AllDevices_Fresh|ListFromQuery/PropertyCheck)/10000(/min_time:.*)?$'
    out="$results/qt-versions"
    rm -rf "$out"
    mkdir -p "$out"
    for qt in 5 6; do
        cmake -S . -B "$build/qt$qt" -DCMAKE_BUILD_TYPE=Release -DKALDO_BUILD_TESTS=OFF -DKALDO_BUILD_BENCHMARKS=ON \
            -DKALDO_QT_MAJOR_VERSION=$qt >/dev/null
        cmake --build "$build/qt$qt" -j"$KALDO_JOBS" --target bench_devices
    done
    for ((round = 1; round <= repetitions; ++round)); do
        for qt in 5 6; do
            echo "== Qt $qt, round $round" >&2
            "$build/qt$qt/bin/bench_devices" --benchmark_filter="$filter" --benchmark_min_time=0.3 \
                --benchmark_out="$out/qt$qt-$round.json" --benchmark_out_format=json >/dev/null
        done
    done
    # The least CPU time of the repetitions, each benchmark's row.
    python3 - "$out" "$repetitions" >"$results/qt-versions.md" <<'PYTHON'
import glob, json, os, sys
out, repetitions = sys.argv[1], sys.argv[2]
columns = [('BM_Load/10000', 'load (file to manager)'),
           ('BM_AllDevices_Fresh/10000', 'first listing: allDevices(), no handle held'),
           ('BM_ListFromQuery/PropertyCheck/10000', 'one query: listFromQuery("StorageVolume.usage == \'FileSystem\'")')]
scale = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}
def shown(seconds):
    for unit, factor in (('s', 1.0), ('ms', 1e-3), ('µs', 1e-6)):
        if seconds >= factor:
            value = seconds / factor
            return ('%.3g' % value) + ' ' + unit
    return '%.3g ns' % (seconds / 1e-9)
rows, context = [], None
for qt in ('5', '6'):
    best = {}
    for path in sorted(glob.glob(os.path.join(out, 'qt%s-*.json' % qt))):
        data = json.load(open(path))
        context = context or data['context']
        for benchmark in data['benchmarks']:
            seconds = benchmark['cpu_time'] * scale[benchmark['time_unit']]
            name = benchmark['name'].split('/min_time:')[0]
            best[name] = min(best.get(name, seconds), seconds)
    version = data['context']['qt_version']
    rows.append('| Qt %s | %s |' % (version, ' | '.join(shown(best[name]) for name, _ in columns)))
print('Measured on %s cores at %s MHz, %s; 10,000 devices; each figure is the least CPU time of %s repetitions, the two builds in turn.'
      % (context['num_cpus'], context['mhz_per_cpu'], context['date'], repetitions))
print()
print('| Build | ' + ' | '.join(title for _, title in columns) + ' |')
print('|---|' + '--:|' * len(columns))
print('\n'.join(rows))
PYTHON
    cat "$results/qt-versions.md"
    if [ "${1:-}" = "--update-docs" ]; then
        awk -v table="$results/qt-versions.md" '
            /<!-- qt versions: begin -->/ { print; while ((getline line < table) > 0) print line; skipping = 1; next }
            /<!-- qt versions: end -->/ { skipping = 0 }
            !skipping { print }
        ' docs/performance.md >"$results/performance.md"
        mv "$results/performance.md" docs/performance.md
        echo "docs/performance.md updated" >&2
    fi
    exit 0
fi
programs=(bench_devices bench_hotplug predicatebench)
targets=(bench_devices bench_hotplug predicatebench bench_linux bench_uevent kaldo-benchreport kaldoqmlplugin bench_qtstart kaldo-hardware kaldo-testbedgen)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALDO_BUILD_TESTS=OFF -DKALDO_BUILD_BENCHMARKS=ON \
    -DKALDO_QT_MAJOR_VERSION="$KALDO_QT_MAJOR_VERSION" >/dev/null
cmake --build "$build" -j"$KALDO_JOBS" --target "${targets[@]}"
rm -rf "$results"
mkdir -p "$results"

# The benchmarks that the table compares with the reference, by program.
declare -A compared=(
    [bench_devices]='^BM_(Load|Load_Floor_DomParse|AllDevices_Fresh|ListFromType_Batteries|ListFromQuery|ListFromQuery_AfterAllDevices|Interfaces_FirstUse|Memory|Threads)/'
    [bench_hotplug]='^BM_(DevicesObjects_DistinctQueries|HotPlug_SharedQuery)/'
)

referenceBuild=
if [ -n "$reference" ]; then
    if git rev-parse -q --verify "$reference^{commit}" >/dev/null; then
        referenceBuild="$build/reference"
        sources="$referenceBuild/src"
        # Unpacked again only when the reference or this tree's benchmarks changed.
        stamp="$(git rev-parse "$reference^{commit}") $(tar -cf - bench | sha1sum | cut -d' ' -f1)"
        if [ "$(cat "$referenceBuild/stamp" 2>/dev/null)" != "$stamp" ]; then
            rm -rf "$sources"
            mkdir -p "$sources"
            git archive "$reference" | tar -x -C "$sources"
            rm -rf "$sources/bench"
            cp -r bench "$sources/bench"
            echo "$stamp" > "$referenceBuild/stamp"
        fi
        cmake -S "$sources" -B "$referenceBuild/build" -DCMAKE_BUILD_TYPE=Release -DKALDO_BUILD_TESTS=OFF -DKALDO_BUILD_BENCHMARKS=ON >/dev/null
        cmake --build "$referenceBuild/build" -j"$KALDO_JOBS" --target bench_devices bench_hotplug kaldoqmlplugin
        mkdir -p "$results/reference"
    else
        echo "bench.sh: the reference $reference is not in this repository; the table compares nothing" >&2
    fi
fi

# run <bin dir> <program> <json> [benchmark options...]
run() {
    local bin=$1 name=$2 out=$3
    shift 3
    echo "== $name -> $out" >&2
    "$bin/$name" --benchmark_min_time=0.3 --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json "$@" >/dev/null
}
for ((round = 1; round <= repetitions; ++round)); do
    for name in "${programs[@]}"; do
        run "$build/bin" "$name" "$results/$name-$round.json"
        if [ -n "$referenceBuild" ] && [ -n "${compared[$name]:-}" ]; then
            run "$referenceBuild/build/bin" "$name" "$results/reference/$name-$round.json" --benchmark_filter="${compared[$name]}"
        fi
    done
done

# The Linux backend and the peer, libudev, on umockdev test beds of the same
# machines: once, as making a test bed of 10,000 devices takes a while.
run "$build/bin" bench_linux "$results/bench_linux.json" --benchmark_repetitions="$repetitions"

# The tool's start beside its peers, whole processes on umockdev test beds of
# a small machine (20 devices), each command started in turn and timed from
# inside the test bed, the median of $toolRuns runs of each.
toolRuns=15
# timeCommands <test bed> <json> <name> <command> [<name> <command>...]
timeCommands() {
    local bed=$1 out=$2
    shift 2
    echo "== the tool's start on $bed -> $out" >&2
    KALDO_BACKENDS=linux KALDO_FAKEHW= umockdev-run --device "$bed/machine.umockdev" -- bash -c '
    runs=$1
    shift
    names=() commands=()
    while [ $# -gt 0 ]; do
        names+=("$1")
        commands+=("$2")
        shift 2
    done
    declare -A times
    for ((run = 0; run < runs; ++run)); do
        for i in "${!names[@]}"; do
            start=$EPOCHREALTIME
            ${commands[$i]} >/dev/null 2>&1 || { echo "bench.sh: ${commands[$i]} failed" >&2; exit 1; }
            end=$EPOCHREALTIME
            times[${names[$i]}]+="$(( (${end/./} - ${start/./}) * 1000 )) "
        done
    done
    printf "{\"benchmarks\": ["
    separator=
    for name in "${names[@]}"; do
        median=$(printf "%s\n" ${times[$name]} | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
        printf "%s{\"run_name\": \"BM_ToolStart/%s\", \"run_type\": \"iteration\", \"cpu_time\": %s, \"real_time\": %s, \"time_unit\": \"ns\"}" \
            "$separator" "$name" "$median" "$median"
        separator=", "
    done
    printf "]}\n"
' bash "$toolRuns" "$@" > "$out"
}

# `list` beside lsblk, and the floors the start is made of: a bare Qt
# program, and the same loading the Linux backend's plug-in. No system bus,
# as in bench_linux: the tool's D-Bus connection fails at once, and lsblk
# has none.
toolBed="$results/toolbed"
"$build/bin/kaldo-testbedgen" --devices 20 -o "$toolBed" >/dev/null
DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/kaldo-bench-no-bus timeCommands "$toolBed" "$results/toolstart.json" \
    kaldo-hardware-list "$build/bin/kaldo-hardware --backend linux list" lsblk lsblk \
    qt-start "$build/bin/bench_qtstart" qt-start-backend-loaded "$build/bin/bench_qtstart --load $PWD/$build/lib/kaldo/backends/libkaldo_backend_linux.so"

# `details` of a battery beside `upower -i` of the same battery: a machine of
# 20 devices with one battery (seed 2), and a system bus of the run's own
# with UPower (the tests' mock over python3-dbusmock's template) and no
# UDisks2.
kaldo_require_packages dbus-daemon python3-dbusmock upower
batteryBed="$results/batterybed"
"$build/bin/kaldo-testbedgen" --devices 20 --seed 2 -o "$batteryBed" >/dev/null
busDir=$(mktemp -d)
busPids=()
stopBus() {
    local pid
    for pid in "${busPids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    busPids=()
    rm -rf "$busDir"
}
trap stopBus EXIT
printf '%s\n' '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN" "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">' \
    "<busconfig><listen>unix:dir=$busDir</listen><auth>EXTERNAL</auth>" \
    '<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy></busconfig>' > "$busDir/bus.conf"
dbus-daemon --config-file="$busDir/bus.conf" --print-address=1 --nofork --nopidfile > "$busDir/address" 2>/dev/null &
busPids+=($!)
for ((i = 0; i < 100; ++i)); do
    [ -s "$busDir/address" ] && break
    sleep 0.1
done
busAddress=$(head -n 1 "$busDir/address")
[ -n "$busAddress" ] || { echo "bench.sh: dbus-daemon tells no address" >&2; exit 1; }
battery='{"NativePath": ["s", "BAT0"], "Type": ["u", 2], "State": ["u", 2], "IsPresent": ["b", true], "PowerSupply": ["b", true],
    "IsRechargeable": ["b", true], "Percentage": ["d", 64.5], "Energy": ["d", 32.2], "EnergyFull": ["d", 50], "EnergyFullDesign": ["d", 56],
    "EnergyRate": ["d", 9.4], "Voltage": ["d", 12.1], "TimeToEmpty": ["x", 12300], "Technology": ["u", 1], "Vendor": ["s", "Kestrel"],
    "Model": ["s", "K-56"], "Serial": ["s", "0042"]}'
DBUS_SYSTEM_BUS_ADDRESS=$busAddress /usr/bin/python3 -m dbusmock --system --template tests/support/upowermock.py \
    --parameters "{\"devices\": {\"battery_BAT0\": $battery}}" >/dev/null 2>&1 &
busPids+=($!)
upowerPath=/org/freedesktop/UPower/devices/battery_BAT0
for ((i = 0; i < 100; ++i)); do
    DBUS_SYSTEM_BUS_ADDRESS=$busAddress upower -e 2>/dev/null | grep -qx "$upowerPath" && break
    sleep 0.1
done
DBUS_SYSTEM_BUS_ADDRESS=$busAddress timeCommands "$batteryBed" "$results/toolstart-battery.json" \
    kaldo-hardware-details "$build/bin/kaldo-hardware --backend linux details /org/zorv/kaldo/linux/devices/platform/kaldo-host.0/power_supply/BAT0" \
    upower-i "upower -i $upowerPath"
stopBus
trap - EXIT

# A uevent to deviceAdded, beside libudev's monitor receiving the same.
run "$build/bin" bench_uevent "$results/bench_uevent.json" --benchmark_repetitions="$repetitions"

# The instructions of every listing and query at each size, under callgrind
# (KALDO_BENCH_INSTRUCTIONS=0 skips this): with another program running the
# time per device grows with the machine's share of the caches, the work
# does not.
instructionArgs=()
if [ "${KALDO_BENCH_INSTRUCTIONS:-1}" != 0 ]; then
    kaldo_require_packages valgrind
    mkdir -p "$results/callgrind"
    # One process for each benchmark: what the benchmarks before it left in
    # the allocator's bins changes what it counts.
    count() {
        local name=$1 filter=$2
        local benchmark
        for benchmark in $("$build/bin/$name" --benchmark_list_tests --benchmark_filter="$filter"); do
            echo "== $benchmark under callgrind" >&2
            valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$results/callgrind/${benchmark//\//_}.%p" \
                "$build/bin/$name" --benchmark_filter="^$benchmark\$" --benchmark_min_time=0.000001 >/dev/null 2>&1
        done
    }
    count bench_devices '^BM_(AllDevices_Fresh|AllDevices_Held|ListFromType_Fresh|ListFromType_Held|ListFromType_Children|ListFromQuery|Interfaces_FirstUse|Interfaces_Cached)/.*[0-9]$'
    count bench_hotplug '^BM_DevicesObjects_DistinctQueries/[0-9]+$'
    for dump in "$results"/callgrind/*.*.*; do
        instructionArgs+=(--instructions "$dump")
    done
fi

referenceArgs=()
if [ -n "$referenceBuild" ]; then
    referenceArgs=(--reference-name "$(git log -1 --format='%h (%cs)' "$reference")")
    for json in "$results"/reference/*.json; do
        referenceArgs+=(--reference "$json")
    done
fi
"$build/bin/kaldo-benchreport" --table "$results/table.md" --plot-data "$results/plot.dat" "${referenceArgs[@]}" "${instructionArgs[@]}" "$results"/*.json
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

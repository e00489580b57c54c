#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the Debian symbols file of the library,
# debian/libkaldocore<SONAME version>.symbols, from what the library exports:
#
#   bash scripts/symbols.sh      (from the repository root)
#
# The package build fails on any difference between the file and the
# library it builds (debian/rules: DPKG_GENSYMBOLS_CHECK_LEVEL=4), so a
# change of the interface is seen and said in the same commit: run this,
# and read the diff. A symbol listed already keeps the version it came
# with; a new one gets the version of the top CMakeLists.txt. Symbols that
# are gone are named: their loss breaks programs built against the library,
# which only a new SONAME may do.
#
# The library is built (optimized, as the package builds it) in
# build-symbols/ (KALDO_BUILD_DIR chooses another tree).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_qt5
kaldo_require_group build

build=${KALDO_BUILD_DIR:-build-symbols}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALDO_BUILD_TESTS=OFF -DKALDO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$KALDO_JOBS" --target kaldocore

version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/KaldoConfigVersion.cmake")
soname=$(readelf -d "$build/lib/libkaldocore.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
soversion=${soname#libkaldocore.so.}
package=libkaldocore$soversion
file=debian/$package.symbols

# The exported symbols, demangled, with their version: "NAME@VERSION"; the
# version itself is a symbol of its own (KALDO_0.1@KALDO_0.1).
dynamic=$(readelf -W --dyn-syms "$build/lib/libkaldocore.so" |
    awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL" && $8 != "" {
        if ($8 ~ /@@/) { sub(/@@/, "@", $8); print $8 } else if ($7 == "ABS") print $8 "@" $8
    }')
nodes=$(grep -E '^([^@]*)@\1$' <<<"$dynamic" | sort -u)
current=$(grep -vE '^([^@]*)@\1$' <<<"$dynamic" | c++filt | sort -u)

# The versions that the listed symbols came with.
declare -A since=()
if [[ -e $file ]]; then
    while IFS= read -r line; do
        if [[ $line =~ ^\ \(c\+\+\)\"(.*)\"\ (.*)$ || $line =~ ^\ ([^ \"]+)\ (.*)$ ]]; then
            since[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
        fi
    done <"$file"
fi

declare -A exported=()
while IFS= read -r symbol; do
    exported[$symbol]=1
done <<<"$current"$'\n'"$nodes"
gone=0
for symbol in "${!since[@]}"; do
    if [[ -z ${exported[$symbol]:-} ]]; then
        echo "symbols.sh: gone from the library: $symbol" >&2
        gone=$((gone + 1))
    fi
done

{
    echo "$soname $package #MINVER#"
    echo "* Build-Depends-Package: libkaldocore-dev"
    while IFS= read -r node; do
        echo " $node ${since[$node]:-$version}"
    done <<<"$nodes"
    while IFS= read -r symbol; do
        echo " (c++)\"$symbol\" ${since[$symbol]:-$version}"
    done <<<"$current"
} >"$file"
echo "symbols.sh: wrote $file: $(wc -l <<<"$current") symbols, $gone gone"

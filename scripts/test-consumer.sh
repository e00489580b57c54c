#!/usr/bin/env bash
# Installs Kaldo into a fresh prefix and builds and runs the consumer project
# (tests/consumer) against it twice: through find_package(Kaldo) and through
# kaldocore.pc. Exits non-zero on any failure.
#
#   bash scripts/test-consumer.sh      (from the repository root)
#
# The library comes from the build of scripts/test.sh (build-tests/, or
# KALDO_BUILD_DIR), configured the same way here when it does not exist yet;
# the prefix and the consumer's build trees are made afresh under
# build-consumer/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_packages

root=$PWD
build=${KALDO_BUILD_DIR:-build-tests}
work=$root/build-consumer
prefix=$work/prefix
machine=$root/examples/machines/laptop.xml

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKALDO_WARNINGS_AS_ERRORS=ON
fi
cmake --build "$build" -j4

rm -rf "$work"
cmake --install "$build" --prefix "$prefix"

# The UDIs of the machine description, sorted like the listing below.
expected=$(sed -n 's/.*<device udi="\([^"]*\)".*/\1/p' "$machine" | sort)
if [[ -z $expected ]]; then
    echo "test-consumer: no devices found in $machine" >&2
    exit 1
fi

run_consumer() {
    local name=$1 dir=$work/$1
    shift
    echo "test-consumer: building against the install through $name"
    cmake -S "$root/tests/consumer" -B "$dir" "$@"
    cmake --build "$dir" -j4
    local listed
    listed=$(KALDO_FAKEHW=$machine "$dir/kaldo-consumer" | sort)
    if [[ $listed != "$expected" ]]; then
        echo "test-consumer ($name): the listing differs from $machine:" >&2
        diff <(echo "$expected") <(echo "$listed") >&2 || true
        exit 1
    fi
    echo "test-consumer ($name): listed $(wc -l <<<"$listed") devices as expected"
}

# Each build is given nothing but the install prefix.
run_consumer find_package -DCMAKE_PREFIX_PATH="$prefix"
PKG_CONFIG_PATH=$prefix/lib/pkgconfig run_consumer pkg-config -DKALDO_CONSUMER_PKGCONFIG=ON

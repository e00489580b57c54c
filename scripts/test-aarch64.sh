#!/usr/bin/env bash
# Cross-builds Kaldo with its tests for 64-bit ARM and runs the whole test
# suite under qemu-aarch64-static. Exits non-zero when a package is missing
# and cannot be installed, when the build fails (warnings are errors) or when
# any test fails.
#
#   bash scripts/test-aarch64.sh      (from the repository root)
#
# The build lives in build-aarch64/ beside the native build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-aarch64

# Cross compiler, emulator and the arm64 halves of the libraries the project
# builds against. The arm64 -dev packages are multiarch: they install beside
# the amd64 ones and point to the amd64 code generators (moc, lrelease, ...).
packages=(
    crossbuild-essential-arm64
    qemu-user-static
    qtbase5-dev:arm64
    qtdeclarative5-dev:arm64
    qttools5-dev:arm64
    libbenchmark-dev:arm64
)

missing=()
for package in "${packages[@]}"; do
    if [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null) != ii* ]]; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    # --no-remove: apt gives up rather than remove any installed (host)
    # package to make room for the arm64 ones.
    install=(apt-get install -y --no-install-recommends --no-remove "${missing[@]}")
    if [[ $(id -u) -ne 0 ]]; then
        echo "test-aarch64: missing packages: ${missing[*]}" >&2
        echo "test-aarch64: install them as root with:" >&2
        echo "  dpkg --add-architecture arm64 && apt-get update && ${install[*]}" >&2
        exit 1
    fi
    echo "test-aarch64: installing ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        dpkg --add-architecture arm64
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive "${install[@]}"
fi

cmake -S "$root" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-aarch64.cmake" \
    -DKALDO_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j4

# Guard against a silently native build: the library must be AArch64 code.
machine=$(readelf -h "$build/src/libkaldocore.so" | sed -n 's/^ *Machine: *//p')
if [[ $machine != AArch64 ]]; then
    echo "test-aarch64: libkaldocore.so is built for '$machine', not AArch64" >&2
    exit 1
fi

cd "$build"
ctest --output-on-failure -j4

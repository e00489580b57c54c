#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds Kaldo with its tests for 64-bit ARM and runs the whole test
# suite under qemu-aarch64-static. Exits non-zero when a package is missing
# and cannot be installed, when the build fails (warnings are errors) or when
# any test fails.
#
#   bash scripts/test-aarch64.sh      (from the repository root)
#
# The build lives in build-aarch64/ (set KALDO_BUILD_DIR to choose another).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_qt5

# The native build's packages provide the code generators (moc, lrelease,
# flex, bison, ...); the cross compiler, the emulator and the arm64 halves of
# the libraries come on top. The arm64 -dev packages are multiarch: they
# install beside the amd64 ones and point to the amd64 code generators.
kaldo_require_packages
kaldo_require_packages \
    crossbuild-essential-arm64 qemu-user-static binutils \
    qtbase5-dev:arm64 qtbase5-private-dev:arm64 qtdeclarative5-dev:arm64 qml-module-qttest:arm64 qttools5-dev:arm64 \
    qml-module-qtquick-controls2:arm64 qml-module-qtquick-layouts:arm64 libqt5svg5:arm64 libbenchmark-dev:arm64 \
    libudev-dev:arm64 libmount-dev:arm64 libpugixml-dev:arm64 libpcap0.8:arm64 pkgconf:arm64

build=${KALDO_BUILD_DIR:-build-aarch64}

# The Linux backend's tests need arm64's libumockdev (libumockdev0) and its
# preload library (in umockdev, whose arm64 package cannot be installed
# beside the host's): both packages are unpacked into the build tree.
umockdev_root=$(realpath -m "$build")/umockdev-arm64
if [ ! -e "$umockdev_root/usr/lib/aarch64-linux-gnu/libumockdev-preload.so.0" ]; then
    rm -rf "$umockdev_root" "$build/umockdev-deb"
    mkdir -p "$umockdev_root" "$build/umockdev-deb"
    (cd "$build/umockdev-deb" && apt-get download -q libumockdev0:arm64 umockdev:arm64)
    for deb in "$build"/umockdev-deb/*_arm64.deb; do
        dpkg -x "$deb" "$umockdev_root"
    done
fi

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-aarch64.cmake" \
    -DCMAKE_BUILD_TYPE=Debug -DKALDO_WARNINGS_AS_ERRORS=ON -DKALDO_UMOCKDEV_ROOT="$umockdev_root"
cmake --build "$build" -j"$KALDO_JOBS"

# Guard against a silently native build: the library must be AArch64 code.
machine=$(readelf -h "$build/lib/libkaldocore.so" | sed -n 's/^ *Machine: *//p')
if [ "$machine" != AArch64 ]; then
    echo "test-aarch64: libkaldocore.so is built for '$machine', not AArch64" >&2
    exit 1
fi

ctest --test-dir "$build" --output-on-failure -j"$KALDO_JOBS"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs Kaldo as the README tells a new user to, and uses the install from
# outside it. Exits non-zero on any failure.
#
#   bash scripts/test-consumer.sh      (from the repository root)
#
# 1. `bash scripts/demo.sh` builds into build-demo/ (KALDO_BUILD_DIR chooses
#    another tree), then `cmake --install` puts that build into a fresh
#    prefix under build-consumer/, which is not the prefix it was configured
#    for.
# 2. The installed kaldo-hardware runs from the prefix without
#    LD_LIBRARY_PATH, and lists the example machine.
# 3. tests/consumer is built against the prefix twice, through
#    find_package(Kaldo) and through kaldocore.pc as the README's
#    pkg_check_modules() recipe has it, and the README's one-line compiler
#    command builds tests/consumer/firstprogram.cpp. Each program lists the
#    example machine; the consumer, which lies outside the prefix, shows the
#    German catalog's text under a German locale, and imports the QML module
#    from the prefix's QML folder.
# 4. A build with a default backend (KALDO_DEFAULT_BACKENDS) loads it when
#    KALDO_BACKENDS is not set, and not when it is set but empty.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_qt5
kaldo_require_packages

root=$PWD
build=${KALDO_BUILD_DIR:-build-demo}
work=$root/build-consumer
prefix=$work/prefix
machine=$root/examples/machines/laptop.xml

fail() {
    echo "test-consumer: $*" >&2
    exit 1
}

# The README's order of steps: the demo, then the install.
KALDO_BUILD_DIR=$build bash scripts/demo.sh >/dev/null
rm -rf "$work"
cmake --install "$build" --prefix "$prefix"
configured_prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[[ $configured_prefix != "$prefix" ]] || fail "the install prefix must differ from the configured one"

# The UDIs of the machine description, sorted like the listings below.
expected=$(sed -n 's/.*<device udi="\([^"]*\)".*/\1/p' "$machine" | sort)
[[ -n $expected ]] || fail "no devices found in $machine"

check_listing() {
    local name=$1 listed
    listed=$(sort)
    if [[ $listed != "$expected" ]]; then
        echo "test-consumer ($name): the listing differs from $machine:" >&2
        diff <(echo "$expected") <(echo "$listed") >&2 || true
        exit 1
    fi
    echo "test-consumer ($name): listed $(wc -l <<<"$listed") devices as expected"
}

# A German system locale for one command, whatever the caller's.
german() {
    env -u LANGUAGE -u LC_MESSAGES LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$@"
}

# The installed tool finds its library and its catalogs from its own place.
tool=$prefix/bin/kaldo-hardware
env -u LD_LIBRARY_PATH "$tool" --version | grep -qx "kaldo-hardware [0-9.]*" || fail "$tool --version does not run"
env -u LD_LIBRARY_PATH "$tool" --machine "$machine" list | grep '^/' | check_listing "installed kaldo-hardware"
german env -u LD_LIBRARY_PATH "$tool" --machine "$machine" details acpi_BAT0 | grep -q "^  Akku \[Battery\]$" ||
    fail "the installed kaldo-hardware shows no German under a German locale"
# The installed library finds the Linux backend's plug-in beside itself. It
# runs in an empty umockdev test bed, so that it reads none of this machine's
# devices; the root device is there whatever else the machine has.
env -u LD_LIBRARY_PATH -u QT_PLUGIN_PATH umockdev-run -- "$tool" --backend linux list | grep -qx "/org/zorv/kaldo/linux" ||
    fail "the installed kaldo-hardware does not find the Linux backend in $prefix/lib/kaldo/backends"

# A distributor's default: a build with KALDO_DEFAULT_BACKENDS=platform
# loads the Linux backend when KALDO_BACKENDS is not set, and none when it is
# set but empty. Only what the check needs is built.
default_build=$work/default-backends
cmake -S "$root" -B "$default_build" -DCMAKE_BUILD_TYPE=Release -DKALDO_BUILD_TESTS=OFF -DKALDO_DEFAULT_BACKENDS=platform >/dev/null
cmake --build "$default_build" -j"$KALDO_JOBS" --target kaldo-hardware kaldo_backend_linux >/dev/null
default_tool=$default_build/bin/kaldo-hardware
listed=$(env -u KALDO_BACKENDS -u KALDO_FAKEHW umockdev-run -- "$default_tool" list 2>"$work/default.err")
grep -qx "/org/zorv/kaldo/linux" <<<"$listed" || fail "a build whose default is 'platform' does not load the Linux backend without KALDO_BACKENDS"
[[ ! -s $work/default.err ]] || fail "a build whose default is 'platform' writes: $(cat "$work/default.err")"
listed=$(env -u KALDO_FAKEHW KALDO_BACKENDS= umockdev-run -- "$default_tool" list 2>"$work/default.err")
[[ -z $listed ]] || fail "KALDO_BACKENDS set but empty still loads the build's default backend"
grep -q "no machine description and no backend" "$work/default.err" || fail "KALDO_BACKENDS set but empty: no note that there are no devices"
echo "test-consumer: the build's default backends load when KALDO_BACKENDS is not set, and not when it is empty"

# A catalog below the configured prefix would be found as well and prove
# nothing about the lookup relative to the library.
configured_catalog=$configured_prefix/share/locale/de/LC_MESSAGES/kaldo5_qt.qm
if [[ -e $configured_catalog ]]; then
    fail "$configured_catalog exists: remove it, or configure $build for another prefix"
fi

run_consumer() {
    local name=$1 dir=$work/$1
    shift
    echo "test-consumer: building against the install through $name"
    cmake -S "$root/tests/consumer" -B "$dir" "$@"
    cmake --build "$dir" -j"$KALDO_JOBS"
    KALDO_FAKEHW=$machine "$dir/kaldo-consumer" | check_listing "$name"
    local battery
    battery=$(german "$dir/kaldo-consumer" description Battery)
    [[ $battery == Akku ]] || fail "$name: the battery's description under a German locale is '$battery', not 'Akku'"
}

# Each build is given nothing but the install prefix, and the QML folder
# below it: the module is installed where Qt looks (KALDO_INSTALL_QMLDIR),
# which is not below this prefix.
qml_dir=$prefix/$(sed -n 's/^KALDO_INSTALL_QMLDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
run_consumer find_package -DCMAKE_PREFIX_PATH="$prefix" -DKALDO_CONSUMER_QML_DIR="$qml_dir"
PKG_CONFIG_PATH=$prefix/lib/pkgconfig run_consumer pkg-config -DKALDO_CONSUMER_PKGCONFIG=ON -DKALDO_CONSUMER_QML_DIR="$qml_dir"

# The README's command line, word for word but for the prefix.
echo "test-consumer: building firstprogram.cpp with the README's compiler command"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# shellcheck disable=SC2046 # pkg-config's flags are words of their own
c++ -std=c++17 "$root/tests/consumer/firstprogram.cpp" -o "$work/firstprogram" $(pkg-config --cflags --libs kaldocore) -Wl,-rpath,"$prefix/lib"
KALDO_FAKEHW=$machine "$work/firstprogram" | check_listing "README's compiler command"

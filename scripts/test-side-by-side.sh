#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a Qt 5 and a Qt 6 build of Kaldo into one prefix and uses each
# from outside it. Exits non-zero on any failure.
#
#   bash scripts/test-side-by-side.sh      (from the repository root)
#
# 1. Both are built (everything that `cmake --install` installs) in
#    build-side-by-side/qt5 and qt6 and installed, Qt 5 first, into
#    build-side-by-side/prefix.
# 2. No file is installed by both, and the Qt 6 install leaves every file of
#    the Qt 5 one as it was; each install has its own library, CMake
#    package, pkg-config file, backend plug-in folder, QML module (in its
#    Qt's QML folder) and catalogs; kaldo-hardware is the Qt 5 build's.
# 3. For each Qt, tests/consumer is built through find_package() (Kaldo,
#    Kaldo6) and through pkg-config (kaldocore.pc, kaldocore6.pc); each
#    program lists the example machine, shows the German catalog's text
#    under a German locale, imports org.zorv.kaldo 1.0 from its Qt's QML
#    folder and finds its Linux backend's plug-in; and the README's compiler
#    command, with kaldocore6 for Qt 6, builds tests/consumer/firstprogram.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
KALDO_QT_MAJOR_VERSION=5 kaldo_require_group build
KALDO_QT_MAJOR_VERSION=6 kaldo_require_group build
kaldo_require_packages umockdev

root=$PWD
work=$root/build-side-by-side
prefix=$work/prefix
machine=$root/examples/machines/laptop.xml
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

fail() {
    echo "test-side-by-side: $*" >&2
    exit 1
}

rm -rf "$prefix" "$work/consumer"
mkdir -p "$work/consumer"
for qt in 5 6; do
    build=$work/qt$qt
    echo "test-side-by-side: building for Qt $qt in $build"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALDO_BUILD_TESTS=OFF -DKALDO_BUILD_BENCHMARKS=OFF \
        -DKALDO_QT_MAJOR_VERSION=$qt >"$build.log" 2>&1 || { cat "$build.log" >&2; fail "Qt $qt: cmake failed"; }
    cmake --build "$build" -j"$KALDO_JOBS" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; fail "Qt $qt: the build failed"; }
done

# 1. and 2. Qt 5 first; what it installed must still be there, unchanged,
# once Qt 6 is installed beside it.
cmake --install "$work/qt5" --prefix "$prefix" >/dev/null
sort "$work/qt5/install_manifest.txt" >"$work/qt5.files"
(cd / && xargs -a "$work/qt5.files" -d '\n' sha256sum) >"$work/qt5.sums"
cmake --install "$work/qt6" --prefix "$prefix" >/dev/null
sort "$work/qt6/install_manifest.txt" >"$work/qt6.files"
both=$(comm -12 "$work/qt5.files" "$work/qt6.files")
[[ -z $both ]] || fail "installed by both builds: $both"
(cd / && sha256sum --quiet -c "$work/qt5.sums") || fail "the Qt 6 install changed files of the Qt 5 install"
echo "test-side-by-side: $(wc -l <"$work/qt5.files") files of Qt 5 and $(wc -l <"$work/qt6.files") of Qt 6 in one prefix, none of them twice"

qml_dir() { # QT
    echo "$prefix/$(sed -n 's/^KALDO_INSTALL_QMLDIR:[A-Z]*=//p' "$work/qt$1/CMakeCache.txt")"
}
for file in lib/libkaldocore.so.0.1 lib/libkaldocore6.so.0.1 lib/cmake/Kaldo/KaldoConfig.cmake lib/cmake/Kaldo6/Kaldo6Config.cmake \
    lib/pkgconfig/kaldocore.pc lib/pkgconfig/kaldocore6.pc lib/kaldo/backends/libkaldo_backend_linux.so \
    lib/kaldo6/backends/libkaldo_backend_linux.so include/Kaldo/device.h include/Kaldo6/Kaldo/device.h \
    share/locale/de/LC_MESSAGES/kaldo5_qt.qm share/locale/de/LC_MESSAGES/kaldo6_qt.qm bin/kaldo-hardware; do
    [[ -e $prefix/$file ]] || fail "no $file in the prefix"
done
[[ $(qml_dir 5) == "$prefix/lib/$multiarch/qt5/qml" && $(qml_dir 6) == "$prefix/lib/$multiarch/qt6/qml" ]] ||
    fail "the QML modules are not in the Qt versions' own QML folders: $(qml_dir 5), $(qml_dir 6)"
for qt in 5 6; do
    [[ -e $(qml_dir $qt)/org/zorv/kaldo/qmldir && -e $(qml_dir $qt)/org/zorv/kaldo/plugins.qmltypes ]] || fail "no QML module for Qt $qt"
done
readelf -d "$prefix/bin/kaldo-hardware" | grep -q 'NEEDED.*\[libkaldocore\.so\.0\.1\]' || fail "bin/kaldo-hardware is not the Qt 5 build's"
[[ $(grep -c '/bin/' "$work/qt6.files") -eq 0 ]] || fail "the Qt 6 build installs a program"

expected=$(sed -n 's/.*<device udi="\([^"]*\)".*/\1/p' "$machine" | sort)
listed=$(env -u LD_LIBRARY_PATH "$prefix/bin/kaldo-hardware" --machine "$machine" list | grep '^/' | sort)
[[ $listed == "$expected" ]] || fail "the installed kaldo-hardware does not list $machine"

# 3. Each Qt's application, given nothing but the prefix and its QML folder.
german() {
    env -u LANGUAGE -u LC_MESSAGES LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$@"
}
for qt in 5 6; do
    for way in find_package pkg-config; do
        dir=$work/consumer/qt$qt-$way
        options=(-DKALDO_CONSUMER_QT_MAJOR_VERSION=$qt -DKALDO_CONSUMER_QML_DIR="$(qml_dir $qt)")
        if [[ $way == find_package ]]; then
            options+=(-DCMAKE_PREFIX_PATH="$prefix")
        else
            options+=(-DKALDO_CONSUMER_PKGCONFIG=ON)
        fi
        PKG_CONFIG_PATH=$prefix/lib/pkgconfig cmake -S "$root/tests/consumer" -B "$dir" "${options[@]}" >"$dir.log" 2>&1 ||
            { cat "$dir.log" >&2; fail "Qt $qt: tests/consumer does not configure ($way)"; }
        cmake --build "$dir" -j"$KALDO_JOBS" >>"$dir.log" 2>&1 || { cat "$dir.log" >&2; fail "Qt $qt: tests/consumer does not build ($way)"; }
        library=$(readelf -d "$dir/kaldo-consumer" | sed -n 's/.*NEEDED.*\[\(libkaldocore[^]]*\)\]/\1/p')
        [[ $library == libkaldocore${qt#5}.so.0.1 ]] || fail "Qt $qt: tests/consumer links $library ($way)"
        listed=$(KALDO_FAKEHW=$machine "$dir/kaldo-consumer" 2>"$dir.err" | sort)
        [[ $listed == "$expected" ]] || { cat "$dir.err" >&2; fail "Qt $qt: tests/consumer does not list $machine, or cannot import the QML module ($way)"; }
        battery=$(german "$dir/kaldo-consumer" description Battery)
        [[ $battery == Akku ]] || fail "Qt $qt: the battery's description under a German locale is '$battery', not 'Akku' ($way)"
        env -u KALDO_FAKEHW KALDO_BACKENDS=linux umockdev-run -- "$dir/kaldo-consumer" 2>"$dir.err" | grep -qx "/org/zorv/kaldo/linux" ||
            { cat "$dir.err" >&2; fail "Qt $qt: tests/consumer does not find its Linux backend ($way)"; }
        echo "test-side-by-side: Qt $qt, through $way: $library lists the example laptop, speaks German, imports org.zorv.kaldo 1.0 and loads its Linux backend"
    done
    # The README's one-line command, for this Qt's pkg-config file.
    pkgconfig=kaldocore${qt#5}
    # shellcheck disable=SC2046 # pkg-config's flags are words of their own
    PKG_CONFIG_PATH=$prefix/lib/pkgconfig c++ -std=c++17 "$root/tests/consumer/firstprogram.cpp" -o "$work/consumer/firstprogram-qt$qt" \
        $(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs $pkgconfig) -Wl,-rpath,"$prefix/lib" || fail "Qt $qt: the README's command does not build firstprogram.cpp"
    listed=$(KALDO_FAKEHW=$machine "$work/consumer/firstprogram-qt$qt" | sort)
    [[ $listed == "$expected" ]] || fail "Qt $qt: firstprogram.cpp, built with $pkgconfig.pc, does not list $machine"
    echo "test-side-by-side: Qt $qt, the README's compiler command with $pkgconfig.pc builds a program that lists the example laptop"
done

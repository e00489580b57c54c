#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Everything that states Kaldo's version states the one of the top
# CMakeLists.txt, as a test:
#
#   version.sh VERSION SOVERSION BUILD_DIR SOURCE_DIR PACKAGE LIBRARY TOOL...
#
# kaldo-hardware --version, the CMake package PACKAGE (Kaldo, or Kaldo6 for
# Qt 6), LIBRARY.pc (kaldocore.pc, kaldocore6.pc), the man page
# and debian/changelog name VERSION; the Debian library package is named
# after the SONAME (libkaldocore.so.SOVERSION: libkaldocore0.1), as are its
# install and symbols files. Each one that differs is named.
set -euo pipefail
version=$1 soversion=$2 build=$3 source=$4 package=$5 pkgconfig=$6
shift 6
status=0
differs() { # WHAT FOUND
    echo "version: $1 says '$2', not '$version'" >&2
    status=1
}

found=$("$@" --version)
[[ $found == "kaldo-hardware $version" ]] || differs "kaldo-hardware --version" "$found"

found=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/${package}ConfigVersion.cmake")
[[ $found == "$version" ]] || differs "${package}ConfigVersion.cmake" "$found"

found=$(sed -n 's/^Version: //p' "$build/$pkgconfig.pc")
[[ $found == "$version" ]] || differs "$pkgconfig.pc" "$found"

found=$(sed -n 's/^\.TH .*"Kaldo \([^"]*\)".*/\1/p' "$build/tools/kaldo-hardware/kaldo-hardware.1")
[[ $found == "$version" ]] || differs "the man page" "$found"

# The upstream part of the newest entry's version: no epoch, no revision.
found=$(sed -n '1s/^kaldo (\(.*\)).*/\1/p' "$source/debian/changelog")
found=${found#*:}
found=${found%-*}
[[ $found == "$version" ]] || differs "debian/changelog" "$found"

# Debian names a library package after the library's SONAME, with a hyphen
# between a name and a version that both end and start with a digit.
library=libkaldocore$soversion
symbols="$source/debian/$library.symbols"
if ! grep -qx "Package: $library" "$source/debian/control"; then
    echo "version: debian/control has no package $library for libkaldocore.so.$soversion" >&2
    status=1
fi
for file in "$source/debian/$library.install" "$symbols"; do
    [[ -e $file ]] || { echo "version: $file is missing" >&2; status=1; }
done
if [[ -e $symbols ]]; then
    found=$(head -n 1 "$symbols")
    [[ $found == "libkaldocore.so.$soversion $library #MINVER#" ]] ||
        { echo "version: $symbols begins with '$found'" >&2; status=1; }
    grep -q "@KALDO_$soversion\"" "$symbols" ||
        { echo "version: $symbols lists no symbol of version KALDO_$soversion" >&2; status=1; }
fi

[[ $status -ne 0 ]] || echo "version: all say $version, the library package is $library"
exit "$status"

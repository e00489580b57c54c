# SPDX-License-Identifier: MIT
# Cross-compiling Kaldo for 64-bit ARM Linux on a Debian host.
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake
#
# Needs Debian's cross compiler (crossbuild-essential-arm64), the arm64 Qt
# development packages installed side by side with the host's (multiarch:
# qtbase5-dev:arm64, qtdeclarative5-dev:arm64, ...) and qemu-user-static;
# scripts/test-aarch64.sh installs them.
#
# Libraries and CMake packages come from the multiarch directories
# /usr/lib/aarch64-linux-gnu, which CMake searches first because it takes
# CMAKE_LIBRARY_ARCHITECTURE from the compiler. Programs are always the
# host's: moc, rcc, lrelease and the like are amd64 binaries that the arm64
# Qt packages point to (/usr/lib/qt5/bin), and flex, bison and doxygen are
# found on the host's PATH.
#
# Built programs run under qemu: CTest starts every test through
# CMAKE_CROSSCOMPILING_EMULATOR, and so does a custom command whose COMMAND
# names an executable target of this project.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The cross toolchain's own root is searched first, then the host's file
# system (no root path mode ONLY), where the arm64 libraries sit in
# /usr/lib/aarch64-linux-gnu; the host's own, in /usr/lib/x86_64-linux-gnu,
# are not on the search path of an aarch64 build.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config of the target: the .pc files of the arm64 -dev packages
# (libudev, libmount, GLib), with their library directories.
find_program(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config REQUIRED)

find_program(KALDO_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
# No -L prefix: the guest's dynamic loader /lib/ld-linux-aarch64.so.1 and its
# C library both come from libc6:arm64 (which the arm64 Qt packages depend
# on), so they always match; the cross toolchain's copy of the C library
# under /usr/aarch64-linux-gnu is for linking only and may be of a different
# Debian revision.
set(CMAKE_CROSSCOMPILING_EMULATOR ${KALDO_QEMU_AARCH64})

# SPDX-License-Identifier: MIT
# Tests of the Linux backend and of the tool on it run on umockdev test beds,
# which stand in for sysfs, udev and /proc: no hardware, nothing of the
# machine's own. A test links libumockdev to make its test bed, and runs
# with umockdev's preload library, which diverts /sys, /dev, /proc and the
# uevent socket into the test bed (and is inherited by the programs it
# starts). For a build of another architecture, KALDO_UMOCKDEV_ROOT names a
# directory where that architecture's libumockdev0 and umockdev packages are
# unpacked (they cannot be installed beside the host's; the header is the
# same).
find_package(PkgConfig REQUIRED)
if(KALDO_UMOCKDEV_ROOT)
    set(umockdev_libdir ${KALDO_UMOCKDEV_ROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    find_library(KALDO_UMOCKDEV_LIBRARY NAMES libumockdev.so.0 PATHS ${umockdev_libdir} NO_DEFAULT_PATH REQUIRED)
    find_path(KALDO_UMOCKDEV_INCLUDE_DIR umockdev.h PATH_SUFFIXES umockdev-1.0 REQUIRED)
    pkg_check_modules(UMOCKDEV_GLIB REQUIRED IMPORTED_TARGET glib-2.0 gobject-2.0)
    add_library(kaldo_umockdev INTERFACE)
    target_include_directories(kaldo_umockdev INTERFACE ${KALDO_UMOCKDEV_INCLUDE_DIR})
    target_link_libraries(kaldo_umockdev INTERFACE ${KALDO_UMOCKDEV_LIBRARY} PkgConfig::UMOCKDEV_GLIB)
else()
    pkg_check_modules(UMOCKDEV REQUIRED IMPORTED_TARGET umockdev-1.0)
    pkg_get_variable(umockdev_libdir umockdev-1.0 libdir)
    add_library(kaldo_umockdev INTERFACE)
    target_link_libraries(kaldo_umockdev INTERFACE PkgConfig::UMOCKDEV)
endif()
if(NOT KALDO_UMOCKDEV_PRELOAD)
    set(KALDO_UMOCKDEV_PRELOAD ${umockdev_libdir}/libumockdev-preload.so.0)
endif()
if(NOT EXISTS ${KALDO_UMOCKDEV_PRELOAD})
    message(FATAL_ERROR "umockdev's preload library ${KALDO_UMOCKDEV_PRELOAD} is missing")
endif()

# A sanitizer's run-time must come first among the libraries a program
# starts with, before any preloaded one: where the build is instrumented, it
# is preloaded ahead of umockdev's.
set(preload ${KALDO_UMOCKDEV_PRELOAD})
foreach(sanitizer address thread)
    if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*${sanitizer}")
        string(REPLACE "address" "asan" runtime_name ${sanitizer})
        string(REPLACE "thread" "tsan" runtime_name ${runtime_name})
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${runtime_name}.so
                        OUTPUT_VARIABLE sanitizer_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
        set(preload "${sanitizer_runtime}:${preload}")
    endif()
endforeach()

# kaldo_add_umockdev_test(<name> SOURCES <files...> [LIBRARIES <targets...>])
#
# A test on umockdev test beds (tests/linuxtestbed.h), with the Linux backend built.
function(kaldo_add_umockdev_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    kaldo_add_test(${name} SOURCES ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/linuxtestbed.h LIBRARIES kaldo_umockdev ${ARG_LIBRARIES})
    # GLib names members "signals", which Qt would take for its keyword.
    target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS
        KALDO_LINUX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/devices/backends/linux/data")
    add_dependencies(${name} kaldo_backend_linux)
    get_test_property(${name} ENVIRONMENT environment)
    if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
        # The emulator passes LD_PRELOAD to the program only through QEMU_SET_ENV.
        list(FILTER environment EXCLUDE REGEX "^QEMU_SET_ENV=")
        list(APPEND environment "QEMU_SET_ENV=LD_PRELOAD=$<TARGET_FILE:kaldo_qemu_spawn_shim>:${preload}")
    else()
        list(APPEND environment "LD_PRELOAD=${preload}")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()


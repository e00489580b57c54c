# SPDX-License-Identifier: MIT
# Tests and benchmarks of the services on the system bus (UPower, UDisks2)
# run on a bus of their own (tests/privatebus.h) with mocks
# (tests/support), or a real service on a test bed, in place of the
# machine's. The programs they start are the machine's (also for a build of
# another architecture, whose tests run under the emulator): dbus-daemon, a
# Python with python3-dbusmock, umockdev-run and upowerd. A test that lacks
# one skips, and says so.
kaldo_find_qt(DBus)
find_program(KALDO_TEST_DBUS_DAEMON_PROGRAM dbus-daemon)
find_program(KALDO_TEST_UMOCKDEV_RUN_PROGRAM umockdev-run)
find_program(KALDO_TEST_UPOWERD_PROGRAM upowerd PATHS /usr/libexec /usr/lib/upower /usr/libexec/upower NO_DEFAULT_PATH)
# Debian's python3-dbusmock is for Debian's Python, which may not be the
# first on the PATH.
find_program(KALDO_TEST_PYTHON_PROGRAM python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(KALDO_TEST_PYTHON_PROGRAM python3)
set(kaldo_test_python "")
if(KALDO_TEST_PYTHON_PROGRAM)
    execute_process(COMMAND ${KALDO_TEST_PYTHON_PROGRAM} -c "import dbusmock, dbus, gi" RESULT_VARIABLE python_result OUTPUT_QUIET ERROR_QUIET)
    if(python_result EQUAL 0)
        set(kaldo_test_python ${KALDO_TEST_PYTHON_PROGRAM})
    endif()
endif()
foreach(program KALDO_TEST_DBUS_DAEMON_PROGRAM KALDO_TEST_UMOCKDEV_RUN_PROGRAM KALDO_TEST_UPOWERD_PROGRAM)
    if(NOT ${program})
        set(${program} "")
    endif()
endforeach()

# kaldo_use_private_bus(<target>): the program starts a bus of its own.
function(kaldo_use_private_bus target)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/privatebus.h)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE Qt::DBus)
    target_compile_definitions(${target} PRIVATE
        KALDO_TEST_DBUS_DAEMON="${KALDO_TEST_DBUS_DAEMON_PROGRAM}"
        KALDO_TEST_PYTHON="${kaldo_test_python}"
        KALDO_TEST_UMOCKDEV_RUN="${KALDO_TEST_UMOCKDEV_RUN_PROGRAM}"
        KALDO_TEST_UPOWERD="${KALDO_TEST_UPOWERD_PROGRAM}"
        KALDO_TEST_SUPPORT_DIR="${PROJECT_SOURCE_DIR}/tests/support")
endfunction()

# SPDX-License-Identifier: MIT
# Where the install puts what GNUInstallDirs has no folder for, and whether
# installed programs and plug-ins need a run path. Included by the top
# CMakeLists.txt once Qt Core is found. Every folder is relative to the
# install prefix, so that `cmake --install --prefix` moves all of it (they
# are STRING entries of the cache: a PATH entry given relative on the
# command line would be made absolute, below the build tree).
#
#   KALDO_INSTALL_QMLDIR             Qt's own QML folder: QT_INSTALL_QML
#                                    made relative to QT_INSTALL_PREFIX
#                                    (lib/x86_64-linux-gnu/qt5/qml on Debian)
#   KALDO_INSTALL_BASHCOMPLETIONDIR  share/bash-completion/completions
#   KALDO_INSTALL_ZSHCOMPLETIONDIR   share/zsh/site-functions
#   KALDO_INSTALL_RUN_PATHS          ON unless the library folder is one the
#                                    dynamic loader searches by itself

# Qt's answer for the machine the build is for: a cross build asks the
# target's qmake (Debian's <triplet>-qmake), which knows the target's
# folders; the host's qmake would name its own.
function(kaldo_query_qmake variable result)
    set(qmake "")
    if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
        find_program(KALDO_TARGET_QMAKE ${CMAKE_LIBRARY_ARCHITECTURE}-qmake)
        if(KALDO_TARGET_QMAKE)
            set(qmake ${KALDO_TARGET_QMAKE})
        endif()
    endif()
    if(NOT qmake)
        get_target_property(qmake ${KALDO_QT}::qmake IMPORTED_LOCATION)
    endif()
    execute_process(COMMAND ${qmake} -query ${variable}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR value STREQUAL "")
        message(FATAL_ERROR "${qmake} -query ${variable} gave no answer: set KALDO_INSTALL_QMLDIR")
    endif()
    set(${result} ${value} PARENT_SCOPE)
endfunction()

if(NOT DEFINED KALDO_INSTALL_QMLDIR)
    kaldo_query_qmake(QT_INSTALL_QML qt_qml_dir)
    kaldo_query_qmake(QT_INSTALL_PREFIX qt_prefix)
    file(RELATIVE_PATH qt_qml_dir ${qt_prefix} ${qt_qml_dir})
    if(qt_qml_dir MATCHES "^\\.\\./")
        message(FATAL_ERROR "Qt's QML folder is not below Qt's prefix ${qt_prefix}: set KALDO_INSTALL_QMLDIR")
    endif()
    set(KALDO_INSTALL_QMLDIR ${qt_qml_dir})
endif()
set(KALDO_INSTALL_QMLDIR ${KALDO_INSTALL_QMLDIR} CACHE STRING
    "QML modules, below the install prefix (default: Qt's QML folder relative to Qt's prefix)")
set(KALDO_INSTALL_BASHCOMPLETIONDIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions CACHE STRING
    "Bash completions, below the install prefix")
set(KALDO_INSTALL_ZSHCOMPLETIONDIR ${CMAKE_INSTALL_DATADIR}/zsh/site-functions CACHE STRING
    "Zsh completions, below the install prefix (Debian's zsh reads share/zsh/vendor-completions)")

# kaldo_install_full_path(<variable> <folder>): the folder below the install
# prefix as an absolute path, as GNUInstallDirs makes CMAKE_INSTALL_FULL_*.
function(kaldo_install_full_path variable folder)
    if(IS_ABSOLUTE ${folder})
        set(${variable} ${folder} PARENT_SCOPE)
    else()
        set(${variable} ${CMAKE_INSTALL_PREFIX}/${folder} PARENT_SCOPE)
    endif()
endfunction()

# kaldo_run_path_to_libdir(<variable> <install folder>): the run path by which
# a binary installed in the folder finds the library ($ORIGIN/...), or
# nothing when the library folder is a system one.
function(kaldo_run_path_to_libdir variable folder)
    set(run_path "")
    if(KALDO_INSTALL_RUN_PATHS)
        kaldo_install_full_path(full ${folder})
        file(RELATIVE_PATH to_libdir ${full} ${CMAKE_INSTALL_FULL_LIBDIR})
        string(REGEX REPLACE "/$" "" to_libdir "${to_libdir}")
        set(run_path "$ORIGIN")
        if(NOT to_libdir STREQUAL "")
            string(APPEND run_path "/${to_libdir}")
        endif()
    endif()
    set(${variable} "${run_path}" PARENT_SCOPE)
endfunction()

# Installed into a folder that the dynamic loader searches by itself (/usr
# on Debian: /usr/lib/x86_64-linux-gnu), the library needs no run path to be
# found, and a distribution forbids one. Below any other prefix programs and
# plug-ins find it relative to their own place, which keeps the install
# relocatable.
set(kaldo_system_libdirs ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
if(CMAKE_INSTALL_FULL_LIBDIR IN_LIST kaldo_system_libdirs)
    set(KALDO_INSTALL_RUN_PATHS OFF)
else()
    set(KALDO_INSTALL_RUN_PATHS ON)
endif()

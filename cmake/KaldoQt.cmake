# SPDX-License-Identifier: MIT
# The Qt a build is for (KALDO_QT_MAJOR_VERSION, 5 or 6), and the names that
# follow from it. Both builds install into one prefix without overwriting
# each other: the Qt 6 build's files carry a 6 where Qt's own do, the
# Qt 5 build's keep the names they have always had.
#
#   KALDO_QT                   Qt5 or Qt6: the package, and the prefix of
#                              its targets (the code links the versionless
#                              Qt::Core, which both provide)
#   KALDO_QT_MINIMUM_VERSION   5.15 or 6.4
#   KALDO_LIBRARY_NAME         kaldocore or kaldocore6: libkaldocore6.so.0.1,
#                              kaldocore6.pc
#   KALDO_PACKAGE              Kaldo or Kaldo6: the CMake package, and the
#                              namespace of its target (Kaldo6::Core)
#   KALDO_INSTALL_INCLUDEDIR   the folder that holds Kaldo/ of the headers:
#                              include (include/Kaldo/device.h) or
#                              include/Kaldo6 (include/Kaldo6/Kaldo/device.h)
#   KALDO_BACKEND_PLUGIN_DIR   the backend plug-ins' folder below the
#                              library's own: kaldo/backends or kaldo6/backends
#   KALDO_CATALOG              the message catalogs' name: kaldo5_qt or
#                              kaldo6_qt
#   KALDO_INSTALL_DOCDIR       the API reference's folder: share/doc/Kaldo or
#                              share/doc/Kaldo6
#   KALDO_INSTALL_TOOL         whether the build installs kaldo-hardware,
#                              its manual and completions: only the Qt 5
#                              build does, so that one tool is installed
#
# kaldo_find_qt(<component>...) finds the components of the build's Qt.

if(KALDO_QT_MAJOR_VERSION STREQUAL "5")
    set(KALDO_QT_MINIMUM_VERSION 5.15)
    set(KALDO_LIBRARY_NAME kaldocore)
    set(KALDO_PACKAGE Kaldo)
    set(KALDO_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
    set(KALDO_BACKEND_PLUGIN_DIR kaldo/backends)
    set(KALDO_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
    set(KALDO_INSTALL_TOOL ON)
elseif(KALDO_QT_MAJOR_VERSION STREQUAL "6")
    set(KALDO_QT_MINIMUM_VERSION 6.4)
    set(KALDO_LIBRARY_NAME kaldocore6)
    set(KALDO_PACKAGE Kaldo6)
    set(KALDO_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/Kaldo6)
    set(KALDO_BACKEND_PLUGIN_DIR kaldo6/backends)
    set(KALDO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/Kaldo6)
    set(KALDO_INSTALL_TOOL OFF)
else()
    message(FATAL_ERROR "KALDO_QT_MAJOR_VERSION is 5 or 6, not '${KALDO_QT_MAJOR_VERSION}'")
endif()
set(KALDO_QT Qt${KALDO_QT_MAJOR_VERSION})
set(KALDO_CATALOG kaldo${KALDO_QT_MAJOR_VERSION}_qt)

macro(kaldo_find_qt)
    find_package(${KALDO_QT} ${KALDO_QT_MINIMUM_VERSION} REQUIRED COMPONENTS ${ARGN})
endmacro()

# SPDX-License-Identifier: MIT
# kaldo_public_headers(SUBDIR <dir below Kaldo/ or empty> FILES <headers...>)
#
# Installs the headers to include/Kaldo/<dir> (include/Kaldo6/Kaldo/<dir> for Qt 6) and writes, for each of them, a
# forwarding header at the same place below the build tree's include
# directory, so that sources, tests and tools include them as <Kaldo/...>.
# The headers are also copied, as an install would lay them out, below
# ${KALDO_STAGED_INCLUDE_DIR}, where the build checks that each compiles on
# its own; their paths relative to it are collected in the global property
# KALDO_PUBLIC_HEADERS.
function(kaldo_public_headers)
    cmake_parse_arguments(ARG "" "SUBDIR" "FILES" ${ARGN})
    set(dest Kaldo)
    if(ARG_SUBDIR)
        set(dest Kaldo/${ARG_SUBDIR})
    endif()
    foreach(header IN LISTS ARG_FILES)
        get_filename_component(abs ${header} ABSOLUTE)
        get_filename_component(name ${header} NAME)
        set(forward ${KALDO_INCLUDE_DIR}/${dest}/${name})
        set(content "#include \"${abs}\"\n")
        if(EXISTS ${forward})
            file(READ ${forward} old)
        else()
            set(old "")
        endif()
        if(NOT old STREQUAL content)
            file(WRITE ${forward} "${content}")
        endif()
        configure_file(${abs} ${KALDO_STAGED_INCLUDE_DIR}/${dest}/${name} COPYONLY)
        set_property(GLOBAL APPEND PROPERTY KALDO_PUBLIC_HEADERS ${dest}/${name})
    endforeach()
    install(FILES ${ARG_FILES} DESTINATION ${KALDO_INSTALL_INCLUDEDIR}/${dest})
endfunction()

# SPDX-License-Identifier: MIT
# The layers of the sources include one another as README.md ("Source
# layout") says: a layer's own headers only from within it, the other
# layers only through their installed headers (<Kaldo/...>), and no
# frontend reaches a backend, not even through a backend's installed
# headers. The internal modules (common, predicate, the contracts, the
# backends' shared code and the machine-description format) are included
# by whoever links them. Run as a test:
#
#   cmake -DSOURCE_DIR=<tree> -P layers.cmake
#
# fails with each include that crosses a layer, and the file it is in.

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -P layers.cmake")
endif()

# Layers whose headers are their own, and the layers that must not reach a
# backend's installed headers.
set(layers
    src/devices/frontend
    src/devices/backends/fake
    src/devices/backends/linux
    src/qml
    src/translations
    tools/kaldo-hardware)
set(frontends src/devices/frontend src/devices/ifaces src/predicate src/qml src/translations tools/kaldo-hardware)

# The layer a file belongs to (a folder of `layers`, or empty); the format
# module below the fake backend is a module of its own.
function(layer_of file result)
    set(found "")
    foreach(layer IN LISTS layers)
        if(file MATCHES "^${layer}/" AND NOT file MATCHES "^src/devices/backends/fake/format/")
            set(found ${layer})
        endif()
    endforeach()
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/* ${SOURCE_DIR}/tools/*)
list(FILTER sources INCLUDE REGEX "\\.(cpp|h|y|l|in)$")

# Where each header lives, by its file name.
set(homes)
foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
        get_filename_component(name ${source} NAME)
        string(MAKE_C_IDENTIFIER ${name} key)
        if(DEFINED home_${key})
            set(home_${key} "")
        else()
            set(home_${key} ${source})
        endif()
    endif()
endforeach()

set(crossings)
foreach(source IN LISTS sources)
    layer_of(${source} own)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include [<\"]")
    foreach(line IN LISTS includes)
        if(line MATCHES "^#include \"([^\"]+)\"")
            get_filename_component(name ${CMAKE_MATCH_1} NAME)
            string(MAKE_C_IDENTIFIER ${name} key)
            if(DEFINED home_${key} AND home_${key})
                layer_of(${home_${key}} theirs)
                if(theirs AND NOT theirs STREQUAL own)
                    list(APPEND crossings "${source}: \"${CMAKE_MATCH_1}\" is a header of ${theirs}")
                endif()
            endif()
        elseif(line MATCHES "^#include <Kaldo/backends/([a-z]+)/")
            set(backend ${CMAKE_MATCH_1})
            foreach(frontend IN LISTS frontends)
                if(source MATCHES "^${frontend}/")
                    list(APPEND crossings "${source}: <Kaldo/backends/${backend}/...> is a backend's header")
                endif()
            endforeach()
            if(source MATCHES "^src/devices/backends/([a-z]+)/" AND NOT backend STREQUAL "shared" AND NOT backend STREQUAL CMAKE_MATCH_1)
                list(APPEND crossings "${source}: <Kaldo/backends/${backend}/...> is another backend's header")
            endif()
        endif()
    endforeach()
endforeach()

if(crossings)
    list(JOIN crossings "\n  " text)
    message(FATAL_ERROR "Includes that cross a layer:\n  ${text}")
endif()
message(STATUS "No include crosses a layer")

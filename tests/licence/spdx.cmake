# SPDX-License-Identifier: MIT
# Every source, script, CMake and QML file of the tree names its licence in
# its first lines. Run as a test: cmake -DSOURCE_DIR=<tree> -P spdx.cmake
# fails with the name of each file that does not.
#
# The files are those git knows (tracked, or new and not ignored); outside a
# git checkout (an unpacked release), every file but the build trees: those
# named build*, the Debian package build's debian/<package>/ and BINARY_DIR,
# the build tree of the test, whatever its name.
# Test data and generated files are not sources: the files below a data/ or
# corpus/ folder and the example machine descriptions carry no licence line.

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -P spdx.cmake")
endif()

find_program(GIT git)
set(files)
if(GIT AND EXISTS ${SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT} ls-files --cached --others --exclude-standard
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
    endif()
    string(REPLACE "\n" ";" files "${listing}")
else()
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
    list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git|debian/[^/]*/)/")
    if(BINARY_DIR)
        file(RELATIVE_PATH binary ${SOURCE_DIR} ${BINARY_DIR})
        set(outside)
        foreach(file IN LISTS files)
            string(FIND "${file}" "${binary}/" at)
            if(NOT at EQUAL 0)
                list(APPEND outside ${file})
            endif()
        endforeach()
        set(files ${outside})
    endif()
endif()

set(sources ${files})
list(FILTER sources INCLUDE REGEX
    "(\\.(cpp|h|cpp\\.in|y|l|qml|sh|bash|zsh|py|cmake|cmake\\.in|map\\.in)|(^|/)CMakeLists\\.txt|^\\.ci/run|^debian/rules)$")
list(FILTER sources EXCLUDE REGEX "(^|/)(data|corpus)/|^examples/machines/")

set(missing)
foreach(file IN LISTS sources)
    if(NOT EXISTS ${SOURCE_DIR}/${file})
        continue()  # deleted in the work tree, still in git's index
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} head LIMIT_COUNT 5)
    if(NOT head MATCHES "SPDX-License-Identifier: MIT")
        list(APPEND missing ${file})
    endif()
endforeach()

list(LENGTH sources checked)
if(missing)
    list(JOIN missing "\n  " names)
    message(FATAL_ERROR "These files have no \"SPDX-License-Identifier: MIT\" line in their first five lines:\n  ${names}")
endif()
message(STATUS "${checked} files name their licence")

# SPDX-License-Identifier: MIT
# The message catalogs hold every translatable text of the sources, each
# translated, and nothing else: lupdate, run over the sources as docs/api-guide.md
# says, must leave every translations/<language>/kaldo5_qt.ts as it is.
#
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repository> -DINCLUDE_DIR=<build>/include
#         -DWORK_DIR=<scratch directory> -P catalogsuptodate.cmake
file(GLOB catalogs RELATIVE ${SOURCE_DIR}/translations ${SOURCE_DIR}/translations/*/kaldo5_qt.ts)
if(NOT catalogs)
    message(FATAL_ERROR "no catalogs below ${SOURCE_DIR}/translations")
endif()
set(stale)
foreach(catalog IN LISTS catalogs)
    get_filename_component(language ${catalog} DIRECTORY)
    set(copy ${WORK_DIR}/${language}/kaldo5_qt.ts)
    file(MAKE_DIRECTORY ${WORK_DIR}/${language})
    configure_file(${SOURCE_DIR}/translations/${catalog} ${copy} COPYONLY)
    # English needs only the plural forms.
    set(plural_only)
    if(language STREQUAL "en")
        set(plural_only -pluralonly)
    endif()
    execute_process(
        COMMAND ${LUPDATE} -silent -no-obsolete -locations none ${plural_only} -source-language en -target-language ${language}
                -I ${INCLUDE_DIR} src tools -ts ${copy}
        WORKING_DIRECTORY ${SOURCE_DIR}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${catalog}")
    endif()
    file(READ ${SOURCE_DIR}/translations/${catalog} before)
    file(READ ${copy} after)
    string(FIND "${after}" "type=\"unfinished\"" unfinished)
    if(NOT before STREQUAL after OR NOT unfinished EQUAL -1)
        list(APPEND stale ${catalog})
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "These catalogs do not match the sources: ${stale}. Run the lupdate command of docs/api-guide.md (Translations) for them "
                        "(see ${WORK_DIR} for what it makes of them) and translate every message it marks unfinished.")
endif()
message(STATUS "Every catalog matches the sources: ${catalogs}")

# Layering rules the build enforces, so a dependency against the direction fails here and not
# in review.
#
# kovani_forbid_links(TARGET FORBIDDEN...)
#   Fails the configuration when TARGET links, directly or through another target, a target
#   whose name starts with one of the FORBIDDEN names (Qt6::Quick also forbids
#   Qt6::QuickControls2). Judged once every target is defined.
# kovani_forbid_includes(TARGET PATTERN...)
#   Fails the build of TARGET when one of its own sources includes a header whose name starts
#   with one of the PATTERNs (e.g. "ui/", "QtQuick"). Checked again whenever a source changes.

set(KOVANI_LAYERING_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)

function(kovani_forbid_links target)
    # A deferred call reads its variables when it runs: the names go in as text.
    list(JOIN ARGN " " forbidden)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
                                             CALL _kovani_check_links ${target} ${forbidden})")
endfunction()

# Every name TARGET links, through the LINK_LIBRARIES of TARGET and the
# INTERFACE_LINK_LIBRARIES of the targets below it. Targets imported in another folder are not
# known here: their names count, what they link does not.
function(_kovani_linked target out)
    set(seen)
    get_target_property(pending ${target} LINK_LIBRARIES)
    if(NOT pending)
        set(pending)
    endif()
    while(pending)
        list(POP_FRONT pending item)
        # $<LINK_ONLY:x> and similar wrappers still link x.
        string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" item "${item}")
        if(TARGET "${item}")
            get_target_property(aliased ${item} ALIASED_TARGET)
            if(aliased)
                set(item ${aliased})
            endif()
        endif()
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        if(TARGET "${item}")
            get_target_property(below ${item} INTERFACE_LINK_LIBRARIES)
            if(below)
                list(APPEND pending ${below})
            endif()
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_kovani_check_links target)
    _kovani_linked(${target} linked)
    foreach(name IN LISTS linked)
        foreach(forbidden IN LISTS ARGN)
            string(FIND "${name}" "${forbidden}" at)
            if(at EQUAL 0)
                message(FATAL_ERROR "${target} must not link ${name}")
            endif()
        endforeach()
    endforeach()
endfunction()

function(kovani_forbid_includes target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(files)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
        list(APPEND files ${source})
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
    string(REPLACE ";" "|" patterns "${ARGN}")
    string(REPLACE ";" "|" joined "${files}")
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DTARGET=${target}" "-DPATTERNS=${patterns}"
                "-DFILES=${joined}" "-DSTAMP=${stamp}" -P ${KOVANI_LAYERING_SCRIPT}
        DEPENDS ${files} ${KOVANI_LAYERING_SCRIPT}
        COMMENT "Checking what ${target} includes"
        VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
endfunction()

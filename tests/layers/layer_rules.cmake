# Fails when a source file in src/ includes a header of a layer above its own, when a layer below
# the shell includes Qt, when a window kind reaches the stack of open windows, or when anything
# but that stack sets the active view. The linker's layer checks see only calls; this sees every
# include, inline code and templates as well.
#   cmake -DSOURCE_DIR=<src folder> -P layer_rules.cmake
cmake_minimum_required(VERSION 3.25)

# The layers from the bottom up; a file may include its own layer and those below it. Files
# outside the layer folders (main.cpp) stand above them all.
set(layers data core app windows program cli)
# The layers that know nothing of Qt.
set(qtFreeLayers data core)
# The layers whose windows reach the others only through command ids, never through the stack of
# open windows.
set(stackFreeLayers windows)
# The one file that sets the active view: the stack of open windows.
set(activeViewSetter app/window_stack.cpp)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "no source folder \"${SOURCE_DIR}\"")
endif()
list(LENGTH layers topRank)

# The rank of the layer that `path` (relative to the source folder) lies in, and its name.
function(layer_of path rankOut nameOut)
    set(rank ${topRank})
    set(name "the top")
    if(path MATCHES "^([^/]+)/")
        list(FIND layers "${CMAKE_MATCH_1}" found)
        if(found GREATER_EQUAL 0)
            set(rank ${found})
            set(name "${CMAKE_MATCH_1}")
        endif()
    endif()
    set(${rankOut} ${rank} PARENT_SCOPE)
    set(${nameOut} "${name}" PARENT_SCOPE)
endfunction()

# Adds to `faults` each line of `source` that matches `pattern`, with `why`.
function(fault_lines source pattern why)
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        string(APPEND faults "\n  src/${source}: ${line}: ${why}")
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

function(check_includes source)
    layer_of("${source}" rank name)
    list(FIND qtFreeLayers "${name}" qtFree)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        string(STRIP "${line}" line)
        if(line MATCHES "include[ \t]*\"([^\"/]+)/")
            layer_of("${CMAKE_MATCH_1}/" includedRank includedName)
            if(includedRank LESS topRank AND includedRank GREATER rank)
                string(APPEND faults "\n  src/${source}: ${line}: ${name} may not include "
                    "${includedName}, a layer above it")
            endif()
        elseif(qtFree GREATER_EQUAL 0 AND line MATCHES "include[ \t]*<(Q|qt)")
            string(APPEND faults "\n  src/${source}: ${line}: ${name} stays free of Qt")
        endif()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp"
    "${SOURCE_DIR}/*.in")
list(SORT sources)
set(faults "")
foreach(source IN LISTS sources)
    check_includes("${source}")
    layer_of("${source}" rank name)
    if(name IN_LIST stackFreeLayers)
        fault_lines("${source}" "openWindows"
            "a window kind reaches the stack of open windows, where it may only deliver command ids")
    endif()
    if(NOT source STREQUAL activeViewSetter)
        fault_lines("${source}" "(\\.|->)activeView[ \t]*=([^=]|$)"
            "only the stack of open windows (src/${activeViewSetter}) sets the active view")
    endif()
endforeach()

if(faults)
    list(JOIN layers " <- " order)
    message(FATAL_ERROR "Sources that reach up or across, against ${order}:${faults}")
endif()
list(LENGTH sources count)
message(STATUS "The ${count} files keep to their layers")

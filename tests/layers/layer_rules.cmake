# Fails when a source file in src/ includes a header of a layer above its own, when a layer below
# the shell includes Qt, or when a window kind reaches the stack of open windows. The linker's
# layer checks see only calls; this sees every include, inline code and templates as well.
#   cmake -DSOURCE_DIR=<src folder> -P layer_rules.cmake
#
# The layers from the bottom up; a file may include its own layer and those below it. Files
# outside the layer folders (main.cpp) stand above them all.
set(layers data core app windows program cli)
# The layers that know nothing of Qt.
set(qtFreeLayers data core)
# The layers whose windows reach the others only through command ids, never through the stack of
# open windows.
set(stackFreeLayers windows)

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

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp"
    "${SOURCE_DIR}/*.in")
list(SORT sources)
set(faults "")
foreach(source IN LISTS sources)
    layer_of("${source}" rank name)
    list(FIND qtFreeLayers "${name}" qtFree)
    list(FIND stackFreeLayers "${name}" stackFree)
    if(stackFree GREATER_EQUAL 0)
        file(STRINGS "${SOURCE_DIR}/${source}" reaches REGEX "openWindows")
        foreach(line IN LISTS reaches)
            string(STRIP "${line}" line)
            string(APPEND faults "\n  src/${source}: ${line}: a window kind reaches the stack of "
                "open windows, where it may only deliver command ids")
        endforeach()
    endif()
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
endforeach()

if(faults)
    list(JOIN layers " <- " order)
    message(FATAL_ERROR "Sources that reach up or across, against ${order}:${faults}")
endif()
list(LENGTH sources count)
message(STATUS "The ${count} files keep to their layers")

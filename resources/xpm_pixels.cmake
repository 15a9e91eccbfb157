# The artwork as ready pixels: lotto_xpm_pixels(<xpm file> <output header>) turns an XPM of one
# character per pixel and #RRGGBB or None colours into a C++ header with the pixels as 32-bit
# 0xAARRGGBB words, row by row, which a QImage shows without parsing or copying anything. The
# header is written at configure time and again whenever the XPM changes.
function(lotto_xpm_pixels xpm header)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${xpm})
    file(STRINGS ${xpm} lines REGEX "^\"")
    get_filename_component(name ${xpm} NAME_WE)
    list(POP_FRONT lines values)
    string(REGEX REPLACE "^\"([0-9]+) ([0-9]+) ([0-9]+) 1\".*" "\\1;\\2;\\3" values "${values}")
    list(LENGTH values count)
    if(NOT count EQUAL 3)
        message(FATAL_ERROR "${xpm}: not an XPM of one character per pixel")
    endif()
    list(GET values 0 width)
    list(GET values 1 height)
    list(GET values 2 colours)
    set(transparent false)
    foreach(i RANGE 1 ${colours})
        list(POP_FRONT lines line)
        if(line MATCHES "^\"(.) c #([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])\"")
            string(HEX "${CMAKE_MATCH_1}" key)
            string(TOUPPER "${CMAKE_MATCH_2}" rgb)
            set(colour_${key} "0xFF${rgb}")
        elseif(line MATCHES "^\"(.) c None\"")
            string(HEX "${CMAKE_MATCH_1}" key)
            set(colour_${key} "0x00000000")
            set(transparent true)
        else()
            message(FATAL_ERROR "${xpm}: colour line ${line} is neither #RRGGBB nor None")
        endif()
    endforeach()
    set(rows "")
    set(rowCount 0)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^\"([^\"]*)\"")
            continue()
        endif()
        set(row "${CMAKE_MATCH_1}")
        string(LENGTH "${row}" length)
        if(NOT length EQUAL width)
            message(FATAL_ERROR "${xpm}: row ${rowCount} has ${length} pixels, not ${width}")
        endif()
        string(HEX "${row}" hexRow)
        string(REGEX MATCHALL ".." keys "${hexRow}")
        set(words "")
        foreach(key IN LISTS keys)
            if(NOT DEFINED colour_${key})
                message(FATAL_ERROR "${xpm}: row ${rowCount} has a pixel of no colour")
            endif()
            string(APPEND words "${colour_${key}},")
        endforeach()
        string(APPEND rows "    ${words}\n")
        math(EXPR rowCount "${rowCount} + 1")
    endforeach()
    if(NOT rowCount EQUAL height)
        message(FATAL_ERROR "${xpm}: ${rowCount} rows, not ${height}")
    endif()
    set(text "// Written from ${name}.xpm by resources/xpm_pixels.cmake: its pixels as 0xAARRGGBB.
#pragma once

#include <cstdint>

namespace lotto::pixels::${name} {

inline constexpr int width = ${width};
inline constexpr int height = ${height};
// Whether any pixel is transparent (the others are opaque).
inline constexpr bool transparent = ${transparent};
alignas(16) inline constexpr std::uint32_t data[] = {
${rows}};

} // namespace lotto::pixels::${name}
")
    file(CONFIGURE OUTPUT ${header} CONTENT "${text}" @ONLY)
endfunction()

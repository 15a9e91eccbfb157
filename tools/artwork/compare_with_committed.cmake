# Paints the artwork into the build tree and compares it byte for byte with the files in
# resources/. Expects PAINTER (make_artwork), OUTPUT (a scratch folder) and RESOURCES.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${PAINTER} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_artwork failed (${status})")
endif()
# Every painted file is compared, and no committed icon may be left over that is no longer painted.
file(GLOB_RECURSE painted RELATIVE ${OUTPUT} ${OUTPUT}/*)
file(GLOB committedIcons RELATIVE ${RESOURCES} ${RESOURCES}/icons/*)
foreach(name ${committedIcons})
    if(NOT EXISTS ${OUTPUT}/${name})
        message(FATAL_ERROR "${RESOURCES}/${name} is not painted by make_artwork; remove it")
    endif()
endforeach()
foreach(name ${painted})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${RESOURCES}/${name}
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${RESOURCES}/${name} differs from what make_artwork paints "
            "(${OUTPUT}/${name}); repaint with: cmake --build <build folder> --target artwork")
    endif()
endforeach()

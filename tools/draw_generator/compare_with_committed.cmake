# Runs the draw generator into the build tree and compares its output byte for byte with the
# committed history. Expects GENERATOR, GENERATED and COMMITTED.
file(REMOVE ${GENERATED})
execute_process(COMMAND ${GENERATOR} ${GENERATED} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "draw_generator failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GENERATED} ${COMMITTED}
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} differs from the generator's output ${GENERATED}; "
        "rerun draw_generator with the committed file as its argument")
endif()

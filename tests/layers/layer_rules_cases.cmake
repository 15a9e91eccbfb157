# The layer check over small source trees of one file each: which lines it lets pass and which
# it stops, with the file and the line named in its message.
#   cmake -DCHECK=<layer_rules.cmake> -DWORK_DIR=<scratch folder> -P layer_rules_cases.cmake
#
# Each case: the file, its one line (without semicolons, which would split it), and "passes" or
# "fails".
cmake_minimum_required(VERSION 3.25)
set(cases
    [[core/a.cpp|#include "app/b.h"|fails]]
    [[core/a.h|#  include "windows/b.h"|fails]]
    [[data/a.cpp|#include "core/b.h"|fails]]
    [[app/a.cpp|#include "windows/b.h"|fails]]
    [[windows/a.cpp|#include "program/b.h"|fails]]
    [[windows/a.cpp|#include "cli/b.h"|fails]]
    [[program/a.cpp|#include "cli/b.h"|fails]]
    [[data/a.h|#include <QString>|fails]]
    [[core/a.cpp|#include <QtCore/qglobal.h>|fails]]
    [[data/a.cpp.in|#include "app/b.h"|fails]]
    [[core/a.cpp|#include "data/b.h"|passes]]
    [[core/a.cpp|#include "core/b.h"|passes]]
    [[app/a.cpp|#include "core/b.h"|passes]]
    [[app/a.cpp|#include <QWidget>|passes]]
    [[windows/a.cpp|#include "app/b.h"|passes]]
    [[cli/a.cpp|#include "program/b.h"|passes]]
    [[main.cpp|#include "cli/b.h"|passes]]
    [[data/a.cpp|#include "draw.h"|passes]]
    [[data/a.cpp|#include <sqlite3.h>|passes]]
    [[core/a.cpp|// #include "app/b.h" is what this file must not do|passes]]
    [[core/a.cpp|#include "pixels/b.h"|passes]]
    [[windows/a.cpp|state.openWindows.front()->command(1)|fails]]
    [[windows/a.h|    if (!state.openWindows.empty())|fails]]
    [[app/a.cpp|state.openWindows.innermost()->command(1)|passes]]
    [[cli/a.cpp|state.openWindows.innermost()->command(1)|passes]]
    [[windows/a.cpp|state.session.activeView = ViewKind::none|fails]]
    [[core/a.cpp|session.activeView=kind|fails]]
    [[cli/a.cpp|state->session.activeView =|fails]]
    [[app/window_stack.cpp|state_->session.activeView = kind|passes]]
    [[core/session_state.h|    ViewKind activeView = ViewKind::none|passes]]
    [[windows/a.cpp|if (state.session.activeView == ViewKind::patterns)|passes]])

set(failures "")
set(index 0)
foreach(entry IN LISTS cases)
    math(EXPR index "${index} + 1")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 line)
    list(GET parts 2 expected)
    set(tree "${WORK_DIR}/case${index}")
    file(REMOVE_RECURSE "${tree}")
    file(WRITE "${tree}/${file}" "${line}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        set(outcome passes)
    else()
        set(outcome fails)
    endif()
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  ${file}: ${line}: ${outcome}, should have ${expected}:\n${output}")
    elseif(outcome STREQUAL "fails")
        string(STRIP "${line}" shown)
        string(FIND "${output}" "src/${file}: ${shown}" named)
        if(named LESS 0)
            string(APPEND failures "\n  ${file}: ${line}: the message does not name it:\n${output}")
        endif()
    endif()
    file(REMOVE_RECURSE "${tree}")
endforeach()

if(failures)
    message(FATAL_ERROR "The layer check went wrong:${failures}")
endif()

# Fails the build when the program would load SQLite at start: every SQLite function the store
# calls must have its forwarder in sqlite_on_demand.cpp, or the linker keeps the library in the
# program's needed list and every start pays for it again.
#
# cmake -DREADELF=... -DPROGRAM=... -P loads_sqlite_on_demand.cmake
execute_process(COMMAND "${READELF}" --wide --dynamic --dyn-syms "${PROGRAM}"
    OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${READELF} could not read ${PROGRAM}")
endif()
if(dynamic MATCHES "NEEDED[^\n]*libsqlite3")
    # The SQLite functions the program leaves undefined, for the library to provide.
    string(REGEX MATCHALL "UND sqlite3_[a-z0-9_]+" missing "${dynamic}")
    string(REPLACE "UND " "" missing "${missing}")
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${PROGRAM} would load SQLite at start: forward ${missing} in "
        "src/program/sqlite_on_demand.cpp")
endif()

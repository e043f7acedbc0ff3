# The headless runner's script reader, fed arbitrary text, fuzzed briefly in CTest over the seeds
# in seeds/script/ and the game's own scripts.
# NOTE: the reader's source is compiled into the target rather than only linked from the
# runner's library, so that libFuzzer's coverage instrumentation reaches it.
if(TARGET engine_core)
    brimwell_fuzz(script_fuzz
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/script_fuzz.cpp ${CMAKE_SOURCE_DIR}/app/src/script_command.cpp
        LIBS engine_core
        SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/seeds/script;${CMAKE_SOURCE_DIR}/app/scripts"
        RUNS 20000)
    target_include_directories(script_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/app/include)
endif()

# The skeleton runtime's two readers, fed arbitrary bytes; whatever reads is also posed and drawn.
# NOTE: the runtime's sources are compiled into each target rather than linked from the
# library, so that libFuzzer's coverage instrumentation reaches the readers.
if(TARGET skeleton)
    get_target_property(skeleton_sources skeleton SOURCES)
    get_target_property(skeleton_includes skeleton INCLUDE_DIRECTORIES)
    set(runs_atlas 20000)
    set(runs_json 10000)
    foreach(reader atlas json)
        brimwell_fuzz(skeleton_${reader}_fuzz
            SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/skeleton_${reader}_fuzz.cpp ${skeleton_sources}
            LIBS engine_core engine_services nlohmann_json::nlohmann_json
            SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/seeds/skeleton/${reader}
            RUNS ${runs_${reader}})
        target_include_directories(skeleton_${reader}_fuzz PRIVATE ${skeleton_includes})
    endforeach()
endif()

# The property-list reader, fuzzed briefly in CTest over the seeds in seeds/plist/.
# NOTE: the reader's source is compiled into the target rather than only linked from the
# library, so that libFuzzer's coverage instrumentation reaches it.
if(TARGET engine_services)
    brimwell_fuzz(plist_fuzz
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/plist_fuzz.cpp
                ${CMAKE_SOURCE_DIR}/engine/src/services/property_list.cpp
        LIBS engine_services pugixml::pugixml
        SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/seeds/plist
        RUNS 20000)
endif()

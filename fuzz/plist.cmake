# The property-list reader, fuzzed briefly in CTest over the seeds in seeds/plist/.
if(TARGET engine_services)
    brimwell_fuzz(plist_fuzz
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/plist_fuzz.cpp
        LIBS engine_services
        SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/seeds/plist
        RUNS 20000)
endif()

# The four layout readers, one target each, fed arbitrary bytes as their list file; seeded
# with the game's own lists (copied from assets/ into the build folder at configure time).
# NOTE: the readers' sources are compiled into each target, as in plist.cmake, for the coverage.
if(TARGET game)
    set(layout_readers HairSalonViewConfig SpaViewConfig gameConfigMakeup gameConfigDressup2)
    set(layout_lists HairSalonConfig SpaConfig MakeUpConfig DressUpConfig)
    set(layout_runs 1000 3000 3000 3000) # the hair salon's list is five times the others
    # The fuzzed program asks all four (one is picked at compile time), so all four are here.
    file(GLOB layout_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Classes/readers/*.cpp)
    foreach(index RANGE 3)
        list(GET layout_readers ${index} reader)
        list(GET layout_lists ${index} list)
        list(GET layout_runs ${index} runs)
        set(seeds ${CMAKE_CURRENT_BINARY_DIR}/layout_${reader}-seeds)
        configure_file(${CMAKE_SOURCE_DIR}/assets/${list}.plist ${seeds}/${list}.plist COPYONLY)
        brimwell_fuzz(layout_${reader}_fuzz
            SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/layout_fuzz.cpp ${layout_sources}
            LIBS game
            SEEDS ${seeds}
            RUNS ${runs})
        target_compile_definitions(layout_${reader}_fuzz PRIVATE BRIMWELL_LAYOUT_READER=${index})
    endforeach()
endif()

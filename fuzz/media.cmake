# The PNG decoder and the MP3 check, fed arbitrary bytes over the seeds in seeds/png/ and
# seeds/mp3/ (small pictures and sounds of the game's own, and a few hand-made variants).
# NOTE: the sources are compiled into the targets, as in plist.cmake, for the coverage.
if(TARGET engine_services)
    brimwell_fuzz(png_fuzz
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/png_fuzz.cpp ${CMAKE_SOURCE_DIR}/engine/src/services/image.cpp
        LIBS engine_services PNG::PNG
        SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/seeds/png
        RUNS 20000)
    brimwell_fuzz(mp3_check_fuzz
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mp3_check_fuzz.cpp ${CMAKE_SOURCE_DIR}/engine/src/services/mp3_check.cpp
        LIBS engine_services
        SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/seeds/mp3
        RUNS 50000)
    target_include_directories(mp3_check_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/engine/src/services)
endif()

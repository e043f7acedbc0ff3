# Runs the headless walk through the level select and every activity, then checks that each
# scene dump shows the screen the walk should have reached at that point.
#   cmake -DRUNNER=<brimwell-headless> -DSCRIPT=<level_walk.txt> -DASSETS=<dir> -DOUT=<dir> -P level_walk.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(
    COMMAND "${RUNNER}" --script "${SCRIPT}" --assets "${ASSETS}" --out "${OUT}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "brimwell-headless ended with ${result}:\n${output}\n${errors}")
endif()

set(expected
    walk-01-title MainScreen
    walk-02-level-select LevelScreen
    walk-03-hair-salon HairSalon
    walk-05-spa SpaView
    walk-06-makeup MakeUpView
    walk-07-dress-up DressupView
    walk-08-level-select-page-4 LevelScreen
    walk-09-card-4 DressupView
    walk-11-card-3 MakeUpView
    walk-12-card-2 SpaView
    walk-13-card-1 HairSalon
    walk-14-title-again MainScreen)
list(LENGTH expected count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET expected ${i} name)
    list(GET expected ${j} screen)
    if(NOT EXISTS "${OUT}/${name}.png")
        message(FATAL_ERROR "no screenshot ${name}.png")
    endif()
    # The screen is the scene's first child: the first line indented one level. Children of
    # the screen with a negative z are drawn, and dumped, before it.
    file(STRINGS "${OUT}/${name}.txt" lines REGEX "^  [^ ]" LIMIT_COUNT 1)
    list(GET lines 0 top)
    string(STRIP "${top}" top)
    if(NOT top MATCHES "^${screen} ")
        message(FATAL_ERROR "${name}: the running screen is \"${top}\", not ${screen}")
    endif()
endforeach()
message(STATUS "the walk reached every screen; screenshots in ${OUT}")

# Keeps the floors of Classes/: no include runs back up and no area names another's screen.
#   cmake -DCLASSES=<Classes folder> -P include_floors.cmake
# - shell/ (the ground floor) includes nothing of Classes/ but shell/;
# - nothing in Classes/ includes navigation/ (the top floor) but navigation/ itself;
# - a screen's header (a scene or the title and level-select screens) is included only by its
#   own folder and by navigation/.
cmake_policy(VERSION 3.20)
set(screens title/MainScreen.h level/LevelScreen.h hair_salon/HairSalon.h spa/SpaView.h
    wardrobe/MakeUpView.h wardrobe/DressupView.h)
file(GLOB areas RELATIVE "${CLASSES}" "${CLASSES}/*")
set(faults "")
file(GLOB_RECURSE sources RELATIVE "${CLASSES}" "${CLASSES}/*.h" "${CLASSES}/*.cpp")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" area "${source}")
    file(STRINGS "${CLASSES}/${source}" includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        string(REGEX MATCH "^[^/]+" folder "${included}")
        if(NOT folder IN_LIST areas OR folder STREQUAL area)
            continue()
        endif()
        if(area STREQUAL "shell")
            list(APPEND faults "${source}: the ground floor includes ${included}")
        elseif(folder STREQUAL "navigation")
            list(APPEND faults "${source}: includes the top floor, ${included}")
        elseif(included IN_LIST screens AND NOT area STREQUAL "navigation")
            list(APPEND faults "${source}: includes another area's screen, ${included}")
        endif()
    endforeach()
endforeach()
if(faults)
    string(REPLACE ";" "\n" faults "${faults}")
    message(FATAL_ERROR "${faults}")
endif()
list(LENGTH sources count)
message(STATUS "the floors hold in ${count} files")

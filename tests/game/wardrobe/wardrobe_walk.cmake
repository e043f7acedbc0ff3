# Plays one of the wardrobe scripts headless, then checks its dumps: the screen each shows, and
# lines each must hold or must not hold; with PICTURE, the saved picture's size.
#   cmake -DRUNNER=<brimwell-headless> -DSCRIPT=<script> -DASSETS=<dir> -DOUT=<dir>
#         -DCHECKS=<dump|screen|must|must-not, ...> [-DPICTURE=WIDTHxHEIGHT] -P wardrobe_walk.cmake
# CHECKS is a list of groups "dump;MakeUpView;text that must appear;!text that must not".
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/writable")
execute_process(
    COMMAND "${RUNNER}" --script "${SCRIPT}" --assets "${ASSETS}" --out "${OUT}" --writable "${OUT}/writable"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "brimwell-headless ended with ${result}:\n${output}\n${errors}")
endif()

string(REPLACE "|" ";" groups "${CHECKS}")
foreach(group ${groups})
    string(REPLACE "," ";" parts "${group}")
    list(POP_FRONT parts name screen)
    if(NOT EXISTS "${OUT}/${name}.txt")
        message(FATAL_ERROR "no dump ${name}.txt")
    endif()
    file(READ "${OUT}/${name}.txt" dump)
    # The screen is the scene's first child: the first line indented one level.
    file(STRINGS "${OUT}/${name}.txt" lines REGEX "^  [^ ]" LIMIT_COUNT 1)
    list(GET lines 0 top)
    string(STRIP "${top}" top)
    if(NOT top MATCHES "^${screen} ")
        message(FATAL_ERROR "${name}: the running screen is \"${top}\", not ${screen}")
    endif()
    foreach(text ${parts})
        if(text MATCHES "^!(.*)$")
            string(FIND "${dump}" "${CMAKE_MATCH_1}" at)
            if(NOT at EQUAL -1)
                message(FATAL_ERROR "${name}: holds \"${CMAKE_MATCH_1}\"")
            endif()
        else()
            string(FIND "${dump}" "${text}" at)
            if(at EQUAL -1)
                message(FATAL_ERROR "${name}: lacks \"${text}\"")
            endif()
        endif()
    endforeach()
endforeach()

if(PICTURE)
    set(picture "${OUT}/writable/Image_Save.png")
    if(NOT EXISTS "${picture}")
        message(FATAL_ERROR "no saved picture")
    endif()
    # The PNG header's width and height: 4 bytes each, from byte 16.
    file(READ "${picture}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT "${width}x${height}" STREQUAL "${PICTURE}")
        message(FATAL_ERROR "the saved picture is ${width}x${height}, not ${PICTURE}")
    endif()
endif()
message(STATUS "${SCRIPT}: every dump holds what it should; screenshots in ${OUT}")

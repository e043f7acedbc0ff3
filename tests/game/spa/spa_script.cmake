# Runs one of the spa's headless scripts and checks its dumps and log lines.
#   cmake -DRUNNER=<brimwell-headless> -DSCRIPT=<script> -DASSETS=<dir> -DOUT=<dir>
#         -DCHECKS=<file> -P spa_script.cmake
# The checks file holds one check a line:
#   NAME REGEX     the dump NAME.txt (with its NAME.png beside it) holds a line matching REGEX
#   NAME !REGEX    no line of it matches REGEX
#   NAME @SCREEN   its running screen (the scene's first child) is SCREEN
#   NAME #REGEX    every line of it that names a Layer matches REGEX
#   log TEXT       the runner's output holds TEXT
cmake_policy(VERSION 3.20)
file(REMOVE_RECURSE "${OUT}")
execute_process(
    COMMAND "${RUNNER}" --script "${SCRIPT}" --assets "${ASSETS}" --out "${OUT}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "brimwell-headless ended with ${result}:\n${output}\n${errors}")
endif()
set(runLog "${output}${errors}")

file(STRINGS "${CHECKS}" checks REGEX "^[^#]")
foreach(check IN LISTS checks)
    string(FIND "${check}" " " space)
    string(SUBSTRING "${check}" 0 ${space} name)
    math(EXPR rest "${space} + 1")
    string(SUBSTRING "${check}" ${rest} -1 what)
    if(name STREQUAL "log")
        string(FIND "${runLog}" "${what}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the run logged no \"${what}\"")
        endif()
        continue()
    endif()
    if(NOT EXISTS "${OUT}/${name}.png" OR NOT EXISTS "${OUT}/${name}.txt")
        message(FATAL_ERROR "no shot or dump ${name}")
    endif()
    string(SUBSTRING "${what}" 0 1 kind)
    string(SUBSTRING "${what}" 1 -1 pattern)
    if(kind STREQUAL "@")
        file(STRINGS "${OUT}/${name}.txt" top REGEX "^  [^ ]" LIMIT_COUNT 1)
        string(STRIP "${top}" top)
        if(NOT top MATCHES "^${pattern} ")
            message(FATAL_ERROR "${name}: the running screen is \"${top}\", not ${pattern}")
        endif()
    elseif(kind STREQUAL "!")
        file(STRINGS "${OUT}/${name}.txt" found REGEX "${pattern}")
        if(found)
            message(FATAL_ERROR "${name}: a line matches \"${pattern}\": ${found}")
        endif()
    elseif(kind STREQUAL "#")
        file(STRINGS "${OUT}/${name}.txt" layers REGEX "^ *Layer ")
        foreach(line IN LISTS layers)
            if(NOT line MATCHES "${pattern}")
                message(FATAL_ERROR "${name}: \"${line}\" does not match \"${pattern}\"")
            endif()
        endforeach()
    else()
        file(STRINGS "${OUT}/${name}.txt" found REGEX "${what}")
        if(NOT found)
            message(FATAL_ERROR "${name}: no line matches \"${what}\"")
        endif()
    endif()
endforeach()
message(STATUS "every check of ${CHECKS} held; shots and dumps in ${OUT}")

# Plays a headless script and checks what it left behind.
#   cmake -DRUNNER=<brimwell-headless> -DSCRIPT=<script.txt> -DASSETS=<dir> -DOUT=<dir>
#         [-DRUNS=2] [-DPICTURE=WIDTHxHEIGHT] [-DNOTHING_MISSING=ON] -P script_run.cmake
# - RUNS: the script is played that many times, each in a fresh process with its own writable
#   folder (OUT/run-N/writable); every shot and dump must be the same, byte for byte.
# - The script's "# expect DUMP REGEX" lines: some line of DUMP.txt matches REGEX;
#   "# expect-none DUMP REGEX": no line does.
# - PICTURE: the saved picture (Image_Save.png in the writable folder) exists at that size.
# - NOTHING_MISSING: no "not found" line for a picture, sound or list in the runner's output.
if(NOT RUNS)
    set(RUNS 1)
endif()
file(REMOVE_RECURSE "${OUT}")

foreach(run RANGE 1 ${RUNS})
    set(folder "${OUT}/run-${run}")
    file(MAKE_DIRECTORY "${folder}/writable")
    execute_process(
        COMMAND "${RUNNER}" --script "${SCRIPT}" --assets "${ASSETS}" --out "${folder}" --writable "${folder}/writable"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors)
    file(WRITE "${folder}/runner.log" "${output}${errors}")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "run ${run}: brimwell-headless ended with ${result}:\n${output}\n${errors}")
    endif()
    if(NOTHING_MISSING)
        string(REGEX MATCHALL "[^\n]*not found[^\n]*" missing "${output}${errors}")
        if(missing)
            list(REMOVE_DUPLICATES missing)
            string(REPLACE ";" "\n" missing "${missing}")
            message(FATAL_ERROR "run ${run}: something the game asked for is missing:\n${missing}")
        endif()
    endif()
endforeach()

# The runs agree on every shot and dump.
set(first "${OUT}/run-1")
file(GLOB outputs RELATIVE "${first}" "${first}/*.png" "${first}/*.txt")
list(LENGTH outputs count)
if(count EQUAL 0)
    message(FATAL_ERROR "the script wrote no shot or dump")
endif()
if(RUNS GREATER 1)
    foreach(run RANGE 2 ${RUNS})
        foreach(name IN LISTS outputs)
            execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${first}/${name}" "${OUT}/run-${run}/${name}"
                RESULT_VARIABLE differ)
            if(NOT differ EQUAL 0)
                message(FATAL_ERROR "${name} differs between run 1 and run ${run}")
            endif()
        endforeach()
    endforeach()
endif()

# The script's own expectations, on the first run's dumps.
function(dump_matches dump regex found)
    if(NOT EXISTS "${first}/${dump}.txt")
        message(FATAL_ERROR "no dump ${dump}.txt")
    endif()
    file(STRINGS "${first}/${dump}.txt" lines REGEX "${regex}" LIMIT_COUNT 1)
    if(lines)
        set(${found} TRUE PARENT_SCOPE)
    else()
        set(${found} FALSE PARENT_SCOPE)
    endif()
endfunction()
file(STRINGS "${SCRIPT}" checks REGEX "^# expect")
set(held 0)
foreach(check IN LISTS checks)
    if(check MATCHES "^# expect-none ([^ ]+) (.+)$")
        dump_matches("${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" found)
        if(found)
            message(FATAL_ERROR "${CMAKE_MATCH_1}: a line matches ${CMAKE_MATCH_2}")
        endif()
    elseif(check MATCHES "^# expect ([^ ]+) (.+)$")
        dump_matches("${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" found)
        if(NOT found)
            message(FATAL_ERROR "${CMAKE_MATCH_1}: no line matches ${CMAKE_MATCH_2}")
        endif()
    else()
        continue()
    endif()
    math(EXPR held "${held} + 1")
endforeach()

if(PICTURE)
    set(picture "${first}/writable/Image_Save.png")
    if(NOT EXISTS "${picture}")
        message(FATAL_ERROR "no saved picture ${picture}")
    endif()
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    file(READ "${picture}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 widthHex)
    string(SUBSTRING "${header}" 40 8 heightHex)
    math(EXPR width "0x${widthHex}")
    math(EXPR height "0x${heightHex}")
    if(NOT "${width}x${height}" STREQUAL "${PICTURE}")
        message(FATAL_ERROR "the saved picture is ${width}x${height}, not ${PICTURE}")
    endif()
endif()
message(STATUS "${RUNS} run(s) agree on ${count} shots and dumps; ${held} expectations held; output in ${OUT}")

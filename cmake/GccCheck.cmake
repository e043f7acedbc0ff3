# Run by the gcc_build test (cmake -P): builds the game's libraries once with GCC, optimised
# and with warnings as errors, so that code written against clang stays warning-free with the
# machine's default compiler too. The folder is kept, so later runs only build what changed.
#   -DSOURCE=<repository> -DBINARY=<folder> -DCOMPILER=<g++> -DTARGETS=<a;b;...>
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_C_COMPILER=${C_COMPILER} -DBRIMWELL_WERROR=ON
            -DBRIMWELL_SANITIZE=OFF
    RESULT_VARIABLE configured OUTPUT_QUIET)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "configuring with ${COMPILER} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --parallel 4 --target ${TARGETS} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "building with ${COMPILER} failed (warnings are errors here)")
endif()

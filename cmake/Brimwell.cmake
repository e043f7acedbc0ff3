# Shared build settings for our own targets.

if(BRIMWELL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Warnings (as errors in CI) for code we write; third-party headers come in as system includes.
function(brimwell_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
    # NOTE: GCC 12 at -O2 reports -Wrestrict overlaps inside libstdc++'s own string code
    # wherever a short literal meets a std::string (GCC bug 105651, fixed in 13); they are false.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    # NOTE: GCC's -Wextra counts a member left out of a designated initialiser as a missing
    # field initialiser even when the member has a default of its own; the tables of spa tools
    # and item columns name only what differs from those defaults, as clang reads them.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
    endif()
    if(BRIMWELL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# brimwell_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [INCLUDE dir])
function(brimwell_library name)
    cmake_parse_arguments(A "" "INCLUDE" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    brimwell_defaults(${name})
    if(A_INCLUDE)
        target_include_directories(${name} PUBLIC ${A_INCLUDE})
    endif()
    target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# brimwell_test(name SOURCES ... LIBS ... [ENV VAR=value ...])
# A GoogleTest executable whose tests CTest discovers one by one. Every test sees where the
# generated assets are (BRIMWELL_ASSETS) and gets a scratch writable folder of its own making.
function(brimwell_test name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    brimwell_defaults(${name})
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    # NOTE: gtest_discover_tests splits a multi-item ENVIRONMENT into separate words and drops
    # all but the first, so the extra variables reach the test through `cmake -E env` instead
    # (where they win over the caller's environment).
    if(A_ENV)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${A_ENV}")
    endif()
    include(GoogleTest)
    # NOTE: NO_PRETTY_VALUES keeps the printed parameter out of the CTest name: a struct without
    # a printer prints as its bytes (pointers and padding among them), which change from build
    # to build. Every parameterised suite names its cases instead (a name generator).
    gtest_discover_tests(${name}
        NO_PRETTY_VALUES
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "BRIMWELL_ASSETS=${BRIMWELL_ASSET_DIR}")
endfunction()

# The fuzz build (scripts/fuzz): clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer over every target, so the parsers are fuzzed with the code they
# call instrumented too. Off by default: the normal build replays the targets' seeds instead.
option(QUORVEL_FUZZ "Build the fuzz targets of fuzz/ (clang with libFuzzer)" OFF)
if(QUORVEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUORVEL_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

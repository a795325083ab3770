# quorvel_add_test(<name> LABEL unit|ui|e2e SOURCES ... [LIBS ...] [TIMEOUT s] [ENVIRONMENT k=v ...])
# One executable per test file group, run as one CTest test. UI tests run offscreen. Every test
# also gets QUORVEL_TEST_ENVIRONMENT and requires QUORVEL_TEST_FIXTURES, which a build that runs
# its tests under an emulator sets (see cmake/QuorvelWineTests.cmake).
function(quorvel_add_test name)
    cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    if(NOT T_LABEL)
        set(T_LABEL unit)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Threads::Threads)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set(env QT_QPA_PLATFORM=offscreen QUORVEL_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output ${T_ENVIRONMENT}
            ${QUORVEL_TEST_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}"
        FIXTURES_REQUIRED "${QUORVEL_TEST_FIXTURES}")
endfunction()

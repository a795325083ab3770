# Tests of the Windows build run under the toolchain's wine64 in a prefix inside this build
# folder. The fixture "wine" brackets every test: its first step creates the prefix and starts
# the one wineserver of the run, its last step stops that server.
find_program(WINESERVER wineserver HINTS /usr/lib/wine REQUIRED)
set(QUORVEL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(QUORVEL_TEST_ENVIRONMENT WINEPREFIX=${QUORVEL_WINEPREFIX} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
set(QUORVEL_TEST_FIXTURES wine)

add_test(NAME wine_session_start
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session start ${CMAKE_CROSSCOMPILING_EMULATOR} ${WINESERVER})
add_test(NAME wine_session_stop COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session stop ${WINESERVER})
set_tests_properties(wine_session_start PROPERTIES
    FIXTURES_SETUP wine LABELS unit TIMEOUT 120 ENVIRONMENT "${QUORVEL_TEST_ENVIRONMENT}")
set_tests_properties(wine_session_stop PROPERTIES
    FIXTURES_CLEANUP wine LABELS unit TIMEOUT 60 ENVIRONMENT "${QUORVEL_TEST_ENVIRONMENT}")

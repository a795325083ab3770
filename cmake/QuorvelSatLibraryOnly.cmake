# The SAT library on its own: its dependencies, its platform layer, the library, and its tests.
# Natively everything comes from Debian's packages. Cross-compiled for Windows, the packages'
# libraries do not fit, so pugixml and GoogleTest are compiled here from Debian's sources and
# utfcpp is used from Debian's headers (it is nothing but headers).

# Third-party code is compiled with its own warnings, never failing our build on them.
function(quorvel_third_party target)
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    target_compile_options(${target} PRIVATE -w)
endfunction()

if(CMAKE_CROSSCOMPILING)
    set(QUORVEL_PUGIXML_SOURCE_DIR "" CACHE PATH
        "Unpacked Debian source package of pugixml (scripts/windows-sat fetches it)")
    if(NOT EXISTS "${QUORVEL_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
        message(FATAL_ERROR "QUORVEL_PUGIXML_SOURCE_DIR must name pugixml's unpacked sources")
    endif()
    add_library(pugixml STATIC ${QUORVEL_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
    target_include_directories(pugixml SYSTEM PUBLIC ${QUORVEL_PUGIXML_SOURCE_DIR}/src)
    quorvel_third_party(pugixml)
    add_library(pugixml::pugixml ALIAS pugixml)

    find_path(UTF8CPP_INCLUDE_DIR utf8.h PATHS /usr/include/utf8cpp NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT UTF8CPP_INCLUDE_DIR)
        message(FATAL_ERROR "utfcpp's headers are missing (Debian package libutfcpp-dev)")
    endif()
    add_library(utf8cpp INTERFACE)
    target_include_directories(utf8cpp SYSTEM INTERFACE ${UTF8CPP_INCLUDE_DIR})

    set(googletest_sources /usr/src/googletest)
    if(NOT EXISTS ${googletest_sources}/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest's sources are missing (Debian package googletest)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${googletest_sources} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    foreach(target gtest gtest_main gmock gmock_main) # also named GTest::<target>
        quorvel_third_party(${target})
    endforeach()
else()
    find_package(pugixml REQUIRED)
    find_package(utf8cpp REQUIRED)
    find_package(GTest REQUIRED)
endif()

add_subdirectory(platform)
add_subdirectory(satlib)
if(NOT WIN32)
    add_subdirectory(tools/satsim)
endif()
if(CMAKE_CROSSCOMPILING_EMULATOR)
    include(QuorvelWineTests)
endif()
add_subdirectory(tests/support)
add_subdirectory(tests/satlib)

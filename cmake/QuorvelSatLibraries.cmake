# quorvel_lay_sat_library(<program> <library> <model> [FOLDER <folder>])
# The application loads the SAT library of a model from its own installation, never from the
# working folder: <folder of the program>/<folder, "dlls" by default>/SAT_<model>.so. This lays
# the library target <library> there for the program target <program> (the application, or a
# test that binds a SAT library through it), as a link to the built file: the program always
# finds the latest build, and a test that loads the built file itself reaches the very library
# the program loaded.
function(quorvel_lay_sat_library program library model)
    cmake_parse_arguments(L "" "FOLDER" "" ${ARGN})
    if(NOT L_FOLDER)
        set(L_FOLDER dlls)
    endif()
    set(folder $<TARGET_FILE_DIR:${program}>/${L_FOLDER})
    add_custom_command(TARGET ${program} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${library}>
                ${folder}/SAT_${model}${CMAKE_SHARED_LIBRARY_SUFFIX}
        VERBATIM)
    add_dependencies(${program} ${library})
endfunction()

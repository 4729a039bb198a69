# vn_add_artwork(name [FOLDER folder] [TARGET target]): turns each art/NAME.bmp.txt, NAME.cur.txt and NAME.ico.txt below
# this folder (or `folder`) into the file that the resource scripts of library `name` (or of `target`) know as
# "NAME.bmp" and so on. cmake/artwork.py describes the grids.
function(vn_add_artwork name)
    cmake_parse_arguments(arg "" "FOLDER;TARGET" "" ${ARGN})
    # Pictures of another folder get a folder of their own, since several targets here may draw the same ones.
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}_art)
    if(NOT arg_FOLDER)
        set(arg_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
        set(output ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    if(NOT arg_TARGET)
        set(arg_TARGET ${name}_dll)
    endif()
    file(GLOB grids CONFIGURE_DEPENDS ${arg_FOLDER}/art/*.txt)
    set(converter ${PROJECT_SOURCE_DIR}/cmake/artwork.py)
    foreach(grid IN LISTS grids)
        cmake_path(GET grid STEM LAST_ONLY picture)
        add_custom_command(OUTPUT ${output}/${picture} COMMAND ${CMAKE_COMMAND} -E make_directory ${output}
            COMMAND ${VN_PYTHON} ${converter} ${grid} ${output}/${picture} DEPENDS ${converter} ${grid} VERBATIM)
        list(APPEND pictures ${output}/${picture})
    endforeach()

    file(GLOB_RECURSE scripts ${arg_FOLDER}/*.rc)
    set_source_files_properties(${scripts} PROPERTIES OBJECT_DEPENDS "${pictures}")
    target_include_directories(${arg_TARGET} PRIVATE ${output})
endfunction()

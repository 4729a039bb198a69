# vn_add_artwork(name): turns each art/NAME.bmp.txt, NAME.cur.txt and NAME.ico.txt below this folder into the file
# that the resource scripts of library `name` know as "NAME.bmp" and so on. cmake/artwork.py describes the grids.
function(vn_add_artwork name)
    file(GLOB grids CONFIGURE_DEPENDS art/*.txt)
    set(converter ${PROJECT_SOURCE_DIR}/cmake/artwork.py)
    foreach(grid IN LISTS grids)
        cmake_path(GET grid STEM LAST_ONLY picture)
        add_custom_command(OUTPUT ${picture} COMMAND ${VN_PYTHON} ${converter} ${grid} ${picture}
            DEPENDS ${converter} ${grid} VERBATIM)
        list(APPEND pictures ${CMAKE_CURRENT_BINARY_DIR}/${picture})
    endforeach()

    file(GLOB_RECURSE scripts *.rc)
    set_source_files_properties(${scripts} PROPERTIES OBJECT_DEPENDS "${pictures}")
    target_include_directories(${name}_dll PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

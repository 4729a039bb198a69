# The functions that declare this project's targets. docs/building.md describes them.

# Tests and benchmarks belong to the default build only in `checked`; elsewhere ask for these.
add_custom_target(tests)
add_custom_target(benchmarks)

# Adds every folder below this one that has a CMakeLists.txt.
function(vn_add_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Parses the arguments of the functions below. Without SOURCES, a target is all the code below its folder.
macro(_vn_parse_arguments)
    cmake_parse_arguments(arg "WINDOWED;EXCLUSIVE" "FILE;EXPORTS;TIMEOUT" "SOURCES;LIBRARIES;EXPORTS_FROM;NEEDS" ${ARGN})
    if(NOT arg_SOURCES)
        file(GLOB_RECURSE arg_SOURCES CONFIGURE_DEPENDS *.cpp *.rc)
    endif()
    set(code ${arg_SOURCES})
    list(FILTER code INCLUDE REGEX "\\.cpp$")
    set(resources ${arg_SOURCES})
    list(FILTER resources EXCLUDE REGEX "\\.cpp$")
    # The resource compiler does not report the files that it embeds.
    file(GLOB_RECURSE class_definitions *.cls)
    if(resources AND class_definitions)
        set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${class_definitions}")
    endif()
endmacro()

function(_vn_name_file target file)
    cmake_path(GET file STEM LAST_ONLY stem)
    cmake_path(GET file EXTENSION LAST_ONLY extension)
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${extension})
endfunction()

function(_vn_guard_heap target)
    if(VN_CHECKED)
        target_link_libraries(${target} PRIVATE vn_checked_heap)
    endif()
endfunction()

# Builds the export table of `binary` from the export list, and the two import libraries of `name`.
function(_vn_export name binary file list archives)
    set(stem ${CMAKE_CURRENT_BINARY_DIR}/${name})
    cmake_path(ABSOLUTE_PATH list)
    list(TRANSFORM archives REPLACE ".+" "$<TARGET_FILE:\\0>" OUTPUT_VARIABLE archive_files)
    add_custom_command(
        OUTPUT ${stem}.def ${stem}.by_name.a ${stem}.by_ordinal.a
        COMMAND ${VN_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/exports.py
                ${VN_TOOL_PREFIX} ${file} ${list} ${stem} ${archive_files}
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/exports.py ${list} ${archives}
        COMMENT "Resolving the exports of ${file}"
        VERBATIM)
    target_sources(${binary} PRIVATE ${stem}.def)
endfunction()

# vn_add_static(name [SOURCES ...] [LIBRARIES ...])
function(vn_add_static name)
    _vn_parse_arguments(${ARGN})
    add_library(${name} STATIC ${code})
    target_link_libraries(${name} PUBLIC ${arg_LIBRARIES})
    target_precompile_headers(${name} REUSE_FROM vn_precompiled)
endfunction()

# vn_add_library(name FILE NAME.DLL [EXPORTS list] [EXPORTS_FROM static...] [SOURCES ...] [LIBRARIES ...] [NEEDS ...])
function(vn_add_library name)
    _vn_parse_arguments(${ARGN})
    add_library(${name}_dll MODULE ${PROJECT_BINARY_DIR}/empty.cpp ${resources})
    _vn_name_file(${name}_dll ${arg_FILE})
    if(code)
        vn_add_static(${name}_code SOURCES ${code} LIBRARIES vn_support ${arg_LIBRARIES})
        # The whole archive goes in: nothing refers to DllMain but the run time's default.
        target_link_libraries(${name}_dll PRIVATE
            -Wl,--whole-archive $<TARGET_FILE:${name}_code> -Wl,--no-whole-archive ${name}_code vn_thread_slot)
        _vn_guard_heap(${name}_dll)
    endif()
    target_link_options(${name}_dll PRIVATE -Wl,--exclude-all-symbols)

    add_library(${name} INTERFACE)
    add_dependencies(${name} ${name}_dll ${arg_NEEDS})
    if(arg_EXPORTS)
        _vn_export(${name} ${name}_dll ${arg_FILE} ${arg_EXPORTS} "${name}_code;${arg_EXPORTS_FROM}")
        target_link_libraries(${name} INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/${name}.by_name.a)
        add_library(${name}_by_ordinal INTERFACE)
        add_dependencies(${name}_by_ordinal ${name}_dll ${arg_NEEDS})
        target_link_libraries(${name}_by_ordinal INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/${name}.by_ordinal.a)
    endif()
endfunction()

# vn_add_program(name FILE NAME.EXE [WINDOWED] [EXPORTS list EXPORTS_FROM static...] [SOURCES ...] [LIBRARIES ...]
#                [NEEDS ...])
function(vn_add_program name)
    _vn_parse_arguments(${ARGN})
    add_executable(${name} ${arg_SOURCES})
    _vn_name_file(${name} ${arg_FILE})
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ${arg_WINDOWED})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} vn_support)
    target_precompile_headers(${name} REUSE_FROM vn_precompiled)
    _vn_guard_heap(${name})
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()
    if(arg_EXPORTS)
        # Without this CMake leaves the module definition out of a program's link.
        set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
        _vn_export(${name} ${name} ${arg_FILE} ${arg_EXPORTS} "${arg_EXPORTS_FROM}")
    endif()
endfunction()

function(_vn_build_on_request target group)
    add_dependencies(${group} ${target})
    if(NOT VN_CHECKED)
        set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
endfunction()

# vn_add_fixture(name [SOURCES ...] [LIBRARIES ...]): code that several test programs share.
function(vn_add_fixture name)
    _vn_parse_arguments(${ARGN})
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${code})
    target_link_libraries(${name} PUBLIC ${arg_LIBRARIES} vn_harness)
    target_precompile_headers(${name} REUSE_FROM vn_precompiled_tests)
endfunction()

# vn_add_test(name [EXCLUSIVE] [TIMEOUT seconds] [SOURCES ...] [LIBRARIES ...] [NEEDS ...])
function(vn_add_test name)
    _vn_parse_arguments(${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} vn_test_main vn_harness)
    # What a test program exports for the stand-in spreadsheet goes by its plain name on both widths.
    target_link_options(${name} PRIVATE -Wl,--kill-at)
    target_precompile_headers(${name} REUSE_FROM vn_precompiled_tests)
    _vn_guard_heap(${name})
    _vn_build_on_request(${name} tests)
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()

    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX MATCH "^[^/]+" label ${folder})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 300)
    endif()
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine $<TARGET_FILE:${name}> --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT ${arg_TIMEOUT} RUN_SERIAL ${arg_EXCLUSIVE})
endfunction()

# vn_add_benchmark(name SOURCES ... [LIBRARIES ...] [NEEDS ...]) makes name_bench.exe.
function(vn_add_benchmark name)
    vn_add_program(${name}_bench FILE ${name}_bench.exe ${ARGN})
    _vn_build_on_request(${name}_bench benchmarks)
endfunction()

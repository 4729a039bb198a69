# Compiler and linker settings that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# Response files would hide the include folders from ccache and clang-tidy.
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
set(CMAKE_CXX_STANDARD_LIBRARIES
    "-lkernel32 -luser32 -lgdi32 -ladvapi32 -lshell32 -lole32 -loleaut32 -luuid -lcomctl32 -lcomdlg32 -lversion")

find_program(VN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VN_PYTHON python3 REQUIRED)

find_program(VN_CCACHE ccache)
if(VN_CCACHE)
    # Paths are made relative, so that several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VN_CCACHE})
endif()

include_directories(${PROJECT_SOURCE_DIR})
add_compile_definitions(_WIN32_WINNT=0x0601 STRICT)

set(options -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-cast-function-type)
if(VN_CHECKED)
    add_compile_definitions(VN_CHECKED _GLIBCXX_ASSERTIONS)
    # Wine's debugger reads DWARF 4; line tables are enough for a backtrace.
    list(APPEND options -Og -gdwarf-4 -g1 -Wa,-mbig-obj -fstack-protector-strong
        -fsanitize=undefined -fsanitize-undefined-trap-on-error)
    add_link_options(-fstack-protector-strong)
else()
    # At -O2, GCC 12 reports overlaps and overruns inside std::string that cannot happen.
    list(APPEND options -O2 -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow)
    add_link_options(-s)
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The x87 unit would round doubles differently and alter the NaNs that carry data values.
    list(APPEND options -msse2 -mfpmath=sse -mstackrealign)
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${options}>")
add_link_options(-static)

# One precompiled header for all code; the test programs have a second one that adds GoogleTest.
set(VN_COMMON_HEADERS <windows.h> <ole2.h> <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory>
    <optional> <span> <string> <string_view> <unordered_map> <utility> <vector>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
add_library(vn_precompiled OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_precompile_headers(vn_precompiled PRIVATE ${VN_COMMON_HEADERS})

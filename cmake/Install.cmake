# `cmake --install build/<preset> --prefix HOME` lays the suite out as the product directories expect it:
#
#   HOME/bin                  the libraries and programs; goes on the PATH
#   HOME/zovi/ZUK503          the personal server
#   HOME/zovi/YTH602          the network layer
#   HOME/zovi/JWM204          the connection settings
#
# A file belongs to the suite when it has a list in tests/system/exports, or is one of the programs without exports
# named below; the other files in bin serve the tests. scripts/run adds the settings that an installer would write.

set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

file(GLOB files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests/system/exports tests/system/exports/*.txt)
list(TRANSFORM files REPLACE "\\.txt$" "")
list(REMOVE_ITEM files PVNWIN.EXE VNWIRE16.DLL)
list(APPEND files SPREADSHEET.EXE)
list(TRANSFORM files PREPEND ${bin}/)

install(PROGRAMS ${files} DESTINATION bin)
install(PROGRAMS ${bin}/PVNWIN.EXE DESTINATION zovi/ZUK503)
install(PROGRAMS ${bin}/VNWIRE32.DLL ${bin}/VNWIRE16.DLL DESTINATION zovi/YTH602)
install(DIRECTORY DESTINATION zovi/JWM204)

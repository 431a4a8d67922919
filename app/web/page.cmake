# The browser build's program and page (included by the root CMakeLists.txt when cross-compiling
# for WebAssembly): the web backend's library, lanebound.wasm from app/web_main.cpp, and the page
# folder LANEBOUND_WEB_OUT (build/web by scripts/web) with everything the game needs beside it.
set(LANEBOUND_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the browser build's page is assembled")
set(LANEBOUND_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "DejaVu Sans (fonts-dejavu-core)")

# The backend's parts that call the page; its plain parts are lanebound_web_services.
lanebound_layer_view(web engine/platform/web)
lanebound_sources(WEB_SOURCES engine/platform/web)
get_target_property(_web_plain lanebound_web_services SOURCES)
list(REMOVE_ITEM WEB_SOURCES ${_web_plain})
add_library(lanebound_web STATIC ${WEB_SOURCES})
target_include_directories(lanebound_web PUBLIC ${LANEBOUND_VIEW_web})
target_link_libraries(lanebound_web PUBLIC lanebound_web_services)

add_executable(lanebound-web ${CMAKE_SOURCE_DIR}/app/web_main.cpp ${CMAKE_SOURCE_DIR}/app/game_session.cpp)
set_target_properties(lanebound-web PROPERTIES OUTPUT_NAME lanebound)
target_link_libraries(lanebound-web PRIVATE lanebound_command_line lanebound_tools lanebound_web)
# The game's deepest calls (scene loads building whole screens) want more than wasm-ld's 64 KB
# of stack; symbols are only names the browser never shows, kept for a profile (the browser's
# profiler names wasm functions from them) with -DLANEBOUND_WEB_NAMES=ON.
option(LANEBOUND_WEB_NAMES "Keep the function names in lanebound.wasm, for profiling" OFF)
target_link_options(lanebound-web PRIVATE -Wl,-z,stack-size=1048576
  $<$<AND:$<CONFIG:Release>,$<NOT:$<BOOL:${LANEBOUND_WEB_NAMES}>>>:-Wl,--strip-all>)

# Assembled at every build (a copy and a digest, well under a second) so that an edit of the
# page or its JavaScript alone reaches the folder too.
add_custom_target(lanebound-page ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DWASM=$<TARGET_FILE:lanebound-web>
          -DFONTS=${LANEBOUND_FONT_DIR} -DOUT=${LANEBOUND_WEB_OUT}
          -P ${CMAKE_SOURCE_DIR}/app/web/assemble_page.cmake
  DEPENDS lanebound-web
  COMMENT "Assembling the page in ${LANEBOUND_WEB_OUT}"
  VERBATIM)

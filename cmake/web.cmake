# The browser build: what differs when the tree is cross-compiled for WebAssembly
# (cmake/wasm32-wasip1.cmake). The game, content and engine are the same code as on the desktop;
# only what needs threads or files stays out, and the packages found on the desktop are
# stood in for by what the wasm sysroot offers.
if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
  set(LANEBOUND_WASM ON)
else()
  set(LANEBOUND_WASM OFF)
endif()

# Desktop-only sources, dropped from every library of the wasm build by lanebound_sources: the
# file-backed preferences store, its profile lock and its default folder, image files and unit
# definitions read from a folder (the browser has no file system; the shipped definitions are
# built in), the chaos runner (a desktop tool that spawns processes), the simulator's jobs (child
# processes), its career plot (a PNG file) and its stop signals, and the start-up's worker threads.
set(LANEBOUND_DESKTOP_ONLY_SOURCES
  content/art/picture_jobs_threads.cpp
  content/scenes/startup_work_threads.cpp
  engine/prefs/default_data_dir.cpp
  engine/prefs/file_prefs_storage.cpp
  engine/prefs/profile_lock.cpp
  engine/render/image_files.cpp
  game/battle/units/unit_data_directory.cpp
  tools/sim/career_plot.cpp
  tools/sim/input_chaos_run.cpp
  tools/sim/job_pool.cpp
  tools/sim/sim_store.cpp
  tools/sim/stop_signals.cpp)

# Their stand-ins in the browser build, dropped from the desktop's libraries.
set(LANEBOUND_WEB_ONLY_SOURCES
  content/art/picture_jobs_one_thread.cpp
  tools/sim/sim_store_in_memory.cpp)

function(lanebound_keep_platform_sources list_var)
  if(LANEBOUND_WASM)
    set(dropped ${LANEBOUND_DESKTOP_ONLY_SOURCES})
  else()
    set(dropped ${LANEBOUND_WEB_ONLY_SOURCES})
  endif()
  set(kept)
  foreach(src ${${list_var}})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(NOT rel IN_LIST dropped)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()

if(NOT LANEBOUND_WASM)
  return()
endif()

# Nothing here draws, plays sound through SDL, or runs GoogleTest: the tests run on the desktop,
# and the browser's own checks drive the page.
set(LANEBOUND_BUILD_SDL OFF CACHE BOOL "" FORCE)
set(LANEBOUND_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(LANEBOUND_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(LANEBOUND_BUILD_FUZZERS OFF CACHE BOOL "" FORCE)
set(LANEBOUND_SANITIZE OFF CACHE BOOL "" FORCE)

# libc++ for wasm32 has no threads: the stand-in target links nothing, and nothing the wasm
# build compiles may start a thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# nlohmann-json is header-only, but its package points at /usr/include, which would put the
# host's C headers on the wasm include path. Only its own folder is offered, through a link.
set(_json_include ${CMAKE_BINARY_DIR}/wasm-include)
file(MAKE_DIRECTORY ${_json_include})
find_path(LANEBOUND_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  NO_DEFAULT_PATH REQUIRED)
file(CREATE_LINK ${LANEBOUND_NLOHMANN_DIR}/nlohmann ${_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${_json_include}
  INTERFACE_INCLUDE_DIRECTORIES ${_json_include}
  # Without exceptions a parse error is a discarded value, never a throw.
  INTERFACE_COMPILE_DEFINITIONS JSON_NOEXCEPTION)

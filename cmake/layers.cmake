# The layers run one way: app -> tools -> content -> game -> engine. Each layer's library sees
# only its own folder and the folders of the layers below it, so a wrong-way include is a
# compile error rather than a habit to watch for in review.
#
# Code includes from the top of the tree ("engine/core/scene.h"), so the tree's root can't be an
# include folder: it would show every layer to every other. Instead each layer gets a view, a
# folder in the build tree holding links to just the folders it exposes, and that view is its
# public include folder. A library linking another sees its view too, nothing more.

# lanebound_layer_view(<view> <path>...): makes build/layers/<view>/<path> a link to each source
# <path> and returns the view's folder in LANEBOUND_VIEW_<view>.
function(lanebound_layer_view view)
  set(root ${CMAKE_BINARY_DIR}/layers/${view})
  # Made afresh at each configure so a folder dropped from a view can't linger in it.
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  set(LANEBOUND_VIEW_${view} ${root} PARENT_SCOPE)
endfunction()

# lanebound_children(<out> <folder> [<child> ...]): the entries of a source folder, relative to
# the tree's root, leaving out the children named.
function(lanebound_children out folder)
  file(GLOB entries RELATIVE ${CMAKE_SOURCE_DIR} LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${folder}/*)
  foreach(skip ${ARGN})
    list(REMOVE_ITEM entries ${folder}/${skip})
  endforeach()
  set(${out} ${entries} PARENT_SCOPE)
endfunction()

# The engine's view is the engine without its platform backends other than the headless one:
# a backend is seen only by whoever links it.
lanebound_children(engine_entries engine platform)
lanebound_children(platform_entries engine/platform sdl web)
lanebound_layer_view(engine ${engine_entries} ${platform_entries})
lanebound_layer_view(sdl engine/platform/sdl)
lanebound_layer_view(game game)
lanebound_layer_view(content content)
lanebound_layer_view(tools tools)
lanebound_layer_view(app app)

# lanebound_layer_rules(): one test per rule below, each compiling a one-line file that includes
# a header with exactly the include folders and definitions of a layer's library. "forbidden"
# passes only when the compiler can't find the header; "allowed" only when the file compiles.
# The allowed rules keep the forbidden ones honest: a layer that saw nothing would pass those.
set(LANEBOUND_LAYER_RULES
  "lanebound_engine   forbidden  game/data/global_data.h"
  "lanebound_engine   forbidden  engine/platform/sdl/sdl_platform.h"
  "lanebound_engine   allowed    engine/platform/headless/headless_platform.h"
  "lanebound_sdl      forbidden  game/data/global_data.h"
  "lanebound_sdl      allowed    engine/platform/sdl/sdl_platform.h"
  "lanebound_game     forbidden  content/scenes/scene_registry.h"
  "lanebound_game     forbidden  tools/sim/battle_bot.h"
  "lanebound_game     forbidden  engine/platform/sdl/sdl_platform.h"
  "lanebound_game     allowed    engine/core/game_object.h"
  "lanebound_content  forbidden  tools/sim/battle_runner.h"
  "lanebound_content  allowed    game/data/global_data.h"
  "lanebound_tools    forbidden  app/command_line.h"
  "lanebound_tools    forbidden  engine/platform/sdl/sdl_platform.h"
  "lanebound_tools    allowed    content/scenes/scene_registry.h")

function(lanebound_layer_rules)
  set(probes ${CMAKE_BINARY_DIR}/layer_probes)
  foreach(rule ${LANEBOUND_LAYER_RULES})
    string(REGEX REPLACE " +" ";" fields "${rule}")
    list(GET fields 0 library)
    list(GET fields 1 verdict)
    list(GET fields 2 header)
    # A build without a backend (-DLANEBOUND_BUILD_SDL=OFF) has no library for its rules to try.
    if(NOT TARGET ${library})
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${library}_${header}" name)
    file(WRITE ${probes}/${name}.cpp "#include \"${header}\"\n")
    set(includes $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    set(definitions $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    add_test(NAME layer_rule.${library}.${verdict}.${header}
      COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
        "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
        "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
        ${probes}/${name}.cpp
      COMMAND_EXPAND_LISTS)
    if(verdict STREQUAL "forbidden")
      # g++ says "name: No such file or directory", clang "'name' file not found".
      string(REPLACE "." "\\." pattern "${header}")
      set_tests_properties(layer_rule.${library}.${verdict}.${header} PROPERTIES
        PASS_REGULAR_EXPRESSION "${pattern}'? ?:? ?(No such file or directory|file not found)")
    endif()
  endforeach()
endfunction()

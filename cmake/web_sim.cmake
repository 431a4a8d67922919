# The simulator's battles as a WebAssembly module (lanebound-sim.wasm), for the check that a seed
# plays the same battle in the browser as on the desktop (tests/web/determinism.mjs).
add_executable(lanebound-sim-web ${CMAKE_SOURCE_DIR}/app/web_sim_main.cpp)
set_target_properties(lanebound-sim-web PROPERTIES OUTPUT_NAME lanebound-sim)
target_link_libraries(lanebound-sim-web PRIVATE lanebound_tools)
# Scene loads want more than wasm-ld's 64 KB of stack.
target_link_options(lanebound-sim-web PRIVATE -Wl,-z,stack-size=1048576 $<$<CONFIG:Release>:-Wl,--strip-all>)

# The crowd benchmarks as WebAssembly for node, over the same crowd battle as the native ones.
lanebound_layer_view(bench bench)

# The engine step with a crowd fighting, as WebAssembly for node (bench/wasm_crowd_step.mjs).
add_executable(crowd-step-web ${CMAKE_SOURCE_DIR}/bench/wasm/crowd_step.cpp)
set_target_properties(crowd-step-web PROPERTIES OUTPUT_NAME crowd_step)
target_link_libraries(crowd-step-web PRIVATE lanebound_tools)
target_include_directories(crowd-step-web PRIVATE ${LANEBOUND_VIEW_bench})
target_link_options(crowd-step-web PRIVATE -Wl,-z,stack-size=1048576)

# The draw list's build of a crowded battle, timed inside the module (bench/wasm_render_build.mjs).
add_executable(lanebound-render-bench ${CMAKE_SOURCE_DIR}/bench/wasm/render_build.cpp)
target_link_libraries(lanebound-render-bench PRIVATE lanebound_tools)
target_include_directories(lanebound-render-bench PRIVATE ${LANEBOUND_VIEW_bench})
target_link_options(lanebound-render-bench PRIVATE -Wl,-z,stack-size=1048576 $<$<CONFIG:Release>:-Wl,--strip-all>)

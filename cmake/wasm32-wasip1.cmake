# Cross-compiles for the browser: WebAssembly (wasm32-wasip1) with Debian's clang-22 and lld-22,
# wasi-libc and libc++ for wasm32. No emscripten: the page's own JavaScript is the platform.
#
#   cmake -S . -B build/wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasip1.cmake \
#         -DCMAKE_BUILD_TYPE=Release
set(CMAKE_SYSTEM_NAME WASI)
# cmake/Platform/WASI.cmake describes the system to CMake.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(LANEBOUND_WASM_TRIPLE wasm32-wasip1)
set(LANEBOUND_WASI_SYSROOT /usr CACHE PATH "Where wasi-libc and libc++ for wasm32 are installed")
set(LANEBOUND_LLVM_VERSION 22 CACHE STRING "Major version of the clang, lld and libc++ used")

set(CMAKE_C_COMPILER clang-${LANEBOUND_LLVM_VERSION})
set(CMAKE_CXX_COMPILER clang++-${LANEBOUND_LLVM_VERSION})
# GNU ar writes archives wasm-ld reads; clang picks wasm-ld-22 itself for this target.
set(CMAKE_C_COMPILER_TARGET ${LANEBOUND_WASM_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${LANEBOUND_WASM_TRIPLE})

# The host's headers must never leak in: only wasi-libc's, libc++'s for wasm32 and clang's own.
set(_wasi_include ${LANEBOUND_WASI_SYSROOT}/include/wasm32-wasi)
set(_wasi_lib ${LANEBOUND_WASI_SYSROOT}/lib/wasm32-wasi)
set(_clang_include /usr/lib/llvm-${LANEBOUND_LLVM_VERSION}/lib/clang/${LANEBOUND_LLVM_VERSION}/include)
string(JOIN " " _wasi_cxx_flags
  -nostdlibinc
  -isystem ${_wasi_include}/c++/v1
  -isystem ${_clang_include}
  -isystem ${_wasi_include}
  # libc++ for wasm32 has an exception runtime built without exceptions (no __cxa_throw).
  -fno-exceptions)
set(CMAKE_CXX_FLAGS_INIT "${_wasi_cxx_flags}")
set(CMAKE_C_FLAGS_INIT "-nostdlibinc -isystem ${_clang_include} -isystem ${_wasi_include}")

# A reactor: no main; the page calls the exported entry points (start-up, one frame, input).
string(JOIN " " _wasi_link_flags
  -L${_wasi_lib} -B${_wasi_lib}/
  -mexec-model=reactor)
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_wasi_link_flags}")

# Look for headers and libraries in the wasm sysroot only; header-only packages (nlohmann-json)
# are found by their CMake files on the host.
set(CMAKE_FIND_ROOT_PATH ${LANEBOUND_WASI_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

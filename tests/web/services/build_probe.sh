#!/usr/bin/env bash
# Builds the services probe into OUT/probe.wasm from the browser build's own libraries (the web
# backend and the engine, as the game links them), making the browser build first if it is
# missing (scripts/web; WEB_BUILD as there).
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$1"
build="${WEB_BUILD:-$root/build/wasm}"
mkdir -p "$out"
if [ ! -f "$build/liblanebound_web.a" ]; then
  "$root/scripts/web" >/dev/null
fi
# Brings the libraries up to date with the tree (nothing to do right after scripts/web).
cmake --build "$build" --target lanebound_web >/dev/null
llvm=22
clang++-$llvm --target=wasm32-wasip1 -nostdlibinc -isystem /usr/include/wasm32-wasi/c++/v1 \
  -isystem /usr/lib/llvm-$llvm/lib/clang/$llvm/include -isystem /usr/include/wasm32-wasi \
  -L/usr/lib/wasm32-wasi -B/usr/lib/wasm32-wasi/ -std=c++20 -O2 -fno-exceptions \
  -Wall -Wextra -Wpedantic -Werror -I"$build/layers/engine" -I"$build/layers/web" \
  -mexec-model=reactor -Wl,--strip-all -o "$out/probe.wasm" "$root/tests/web/services/probe.cpp" \
  "$build/liblanebound_web.a" "$build/liblanebound_web_services.a" "$build/liblanebound_engine.a"

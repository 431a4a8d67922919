#!/usr/bin/env bash
# Builds the services probe into OUT/probe.wasm with Debian's clang-22 for wasm32-wasip1.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$1"
mkdir -p "$out"
sources=(tests/web/services/probe.cpp
  engine/platform/web/web_mixer.cpp engine/platform/web/web_mixer_browser.cpp
  engine/platform/web/web_prefs_storage.cpp engine/platform/web/web_prefs_browser.cpp
  engine/audio/null_mixer.cpp engine/audio/audio_clip.cpp engine/time/time.cpp
  engine/prefs/prefs_store.cpp engine/prefs/prefs_file_format.cpp engine/prefs/current_prefs.cpp)
cd "$root"
clang++-22 --target=wasm32-wasip1 -nostdlibinc -isystem /usr/include/wasm32-wasi/c++/v1 \
  -isystem /usr/lib/llvm-22/lib/clang/22/include -isystem /usr/include/wasm32-wasi \
  -L/usr/lib/wasm32-wasi -B/usr/lib/wasm32-wasi/ -std=c++20 -O2 -fno-exceptions \
  -Wall -Wextra -Wpedantic -Werror -I"$root" -mexec-model=reactor -Wl,--strip-all \
  -o "$out/probe.wasm" "${sources[@]}"

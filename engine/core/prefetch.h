#pragma once
// Asks the processor to start loading a cache line that a loop will read a few steps later.
// Frame passes over thousands of units wait on one scattered object after another; asking for
// the next ones ahead lets those waits overlap. A hint only: any address is allowed, nothing is
// read, and nothing a frame does changes.
namespace engine {

// WebAssembly has no such hint (the builtin compiles to nothing there): a pass that walks ahead
// only to ask, reading pointers and calling hooks on the way, skips the walk on that target.
#if defined(__wasm__)
inline constexpr bool kPrefetchHints = false;
#else
inline constexpr bool kPrefetchHints = true;
#endif

inline void Prefetch(const void* address) { __builtin_prefetch(address, 0, 3); }
inline void PrefetchForWrite(const void* address) { __builtin_prefetch(address, 1, 3); }

}  // namespace engine

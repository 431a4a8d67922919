#include "engine/core/instance_arena.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LANEBOUND_ARENA_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LANEBOUND_ARENA_OFF 1
#endif
#endif

namespace engine {

struct Block {
    std::size_t live;  // members not yet freed
};

#ifndef LANEBOUND_ARENA_OFF
namespace {

// An allocation of `size` takes its own bytes and the word in front, rounded so that every
// object starts on 16 bytes, as it would from the general heap (which spends the same).
constexpr std::size_t kWord = 8;
constexpr std::size_t kAlign = 16;
constexpr std::size_t Footprint(std::size_t size) { return (size + kWord + kAlign - 1) & ~(kAlign - 1); }

// Per thread: a worker making objects of its own never takes from the block of a copy the main
// thread is making.
thread_local InstanceArena::Scope* g_open = nullptr;

}  // namespace

void* InstanceArena::Allocate(std::size_t size) {
    if (Scope* s = g_open) {
        const std::size_t need = Footprint(size);
        s->measured_ += need;
        // next_ is where the next object would start; its word sits just in front.
        if (s->block_ && static_cast<std::size_t>(s->end_ - (s->next_ - kWord)) >= need) {
            char* p = s->next_;
            s->next_ += need;
            *reinterpret_cast<Block**>(p - kWord) = s->block_;
            ++s->block_->live;
            return p;
        }
    }
    char* raw = static_cast<char*>(::operator new(size + kAlign));
    *reinterpret_cast<Block**>(raw + kAlign - kWord) = nullptr;
    return raw + kAlign;
}

void InstanceArena::Free(void* p) noexcept {
    if (!p) return;
    char* at = static_cast<char*>(p);
    Block* block = *reinterpret_cast<Block**>(at - kWord);
    if (!block) {
        ::operator delete(at - kAlign);
        return;
    }
    if (--block->live == 0) ::operator delete(block);
}

InstanceArena::Scope::Scope(std::size_t expected) : outer_(g_open) {
    g_open = this;
    if (expected == 0) return;
    // The block's first kAlign bytes hold its count and the first member's word. The scope
    // counts as a member until it closes, so a member freed meanwhile cannot free the block.
    char* raw = static_cast<char*>(::operator new(kWord + expected));
    block_ = new (raw) Block{1};
    next_ = raw + kAlign;
    end_ = raw + kWord + expected;
}

InstanceArena::Scope::~Scope() {
    g_open = outer_;
    if (block_ && --block_->live == 0) ::operator delete(block_);
}

#else  // AddressSanitizer: the general heap, so every freed object is checked on its own.

void* InstanceArena::Allocate(std::size_t size) { return ::operator new(size); }
void InstanceArena::Free(void* p) noexcept { ::operator delete(p); }
InstanceArena::Scope::Scope(std::size_t) {}
InstanceArena::Scope::~Scope() = default;

#endif

}  // namespace engine

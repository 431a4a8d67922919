#pragma once
// Where the objects and behaviours of one copied tree live. Instantiate copies a unit's dozen
// objects and score of behaviours one after another; from the general heap they would land
// wherever a freed block of their size happens to be (after a few thousand deaths, megabytes
// apart), and every frame pass over the unit would fetch each from a page of its own. Inside an
// InstanceArena::Scope they are carved, in the order they are made, out of one block sized by the
// last copy of the same original, so a unit is a few kilobytes of consecutive memory.
//
// Each allocation carries a word in front naming its block (none for the general heap). A block
// counts its live members and goes back to the heap with the last one, so a tree that loses a
// member early keeps the rest where they are and frees the block when the rest go. Under
// AddressSanitizer everything comes from the general heap, so every freed object is checked.
#include <cstddef>
#include <cstdint>

namespace engine {

class InstanceArena {
public:
    // Used by GameObject's and Behaviour's operator new and delete.
    static void* Allocate(std::size_t size);
    static void Free(void* p) noexcept;

    // Allocations made while a scope is open come from its block while it has room. `expected`
    // is the byte count a scope measured for the same tree before (0: measure only).
    class Scope {
    public:
        explicit Scope(std::size_t expected);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // What this scope's allocations took (block or not): the size to ask for next time.
        std::size_t measured() const { return measured_; }

    private:
        friend class InstanceArena;
        // Unused where the arena is off (AddressSanitizer builds).
        [[maybe_unused]] struct Block* block_ = nullptr;
        [[maybe_unused]] char* next_ = nullptr;
        [[maybe_unused]] char* end_ = nullptr;
        std::size_t measured_ = 0;
        [[maybe_unused]] Scope* outer_ = nullptr;
    };
};

// For the lists an object keeps of its own, so a copied object's list lies beside it too.
template <class T>
struct InstanceAllocator {
    using value_type = T;
    InstanceAllocator() = default;
    template <class U>
    InstanceAllocator(const InstanceAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(InstanceArena::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { InstanceArena::Free(p); }
    template <class U>
    bool operator==(const InstanceAllocator<U>&) const { return true; }
};

}  // namespace engine

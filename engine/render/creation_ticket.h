#pragma once
// A number drawn when a component is made, fresh again for every copy, so that things drawn at
// the same depth keep the order in which they were created.
#include <cstdint>

namespace engine {

class CreationTicket {
public:
    CreationTicket() : value_(Next()) {}
    CreationTicket(const CreationTicket&) : value_(Next()) {}
    CreationTicket& operator=(const CreationTicket&) { return *this; }
    uint64_t value() const { return value_; }

private:
    static uint64_t Next() {
        static uint64_t counter = 0;
        return ++counter;
    }
    uint64_t value_;
};

}  // namespace engine
